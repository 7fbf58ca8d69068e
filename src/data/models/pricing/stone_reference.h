#pragma once

// The reference lists from which stone items are described: stone colours (StoneColor) and
// origins (StoneOrigin) with the bodies that create them, surface finishes (FinishType),
// standard slab sizes (StandardSlabSize) and standard thicknesses (StandardThickness). The
// two measures of a size or thickness are kept as the backend sends them.
#include "data/models/pricing/pricing_record_rules.h"

#include <QString>

#include <optional>

namespace calvora {

struct StoneColor {
    QString id = QStringLiteral("null");
    QString name;
    QString slug;
    std::optional<QString> hexCode;
    std::optional<QString> companyId;
    bool isSystem = false;
    bool isActive = true;
    qint64 order = 0;  // the place in the list
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    static StoneColor fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(StoneColor);
    static constexpr std::string_view recordName = "StoneColor";
    static constexpr auto fields() {
        using R = StoneColor;
        return std::tuple{
            field("id", &R::id, idFromJson),
            field("name", &R::name).required(),
            field("slug", &R::slug).required(),
            field("hex_code", &R::hexCode),
            field("company_id", &R::companyId, nullableIdFromJson),
            field("is_system", &R::isSystem),
            field("is_active", &R::isActive),
            field("order", &R::order),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
        };
    }
};

// The body that creates a colour; the pickers send a name alone.
struct CreateColorRequest {
    QString name;
    std::optional<QString> hexCode;

    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(CreateColorRequest);
    static constexpr std::string_view recordName = "CreateColorRequest";
    static constexpr auto fields() {
        using R = CreateColorRequest;
        return std::tuple{field("name", &R::name).required(), field("hex_code", &R::hexCode)};
    }
};

// The ids of an origin are strict text, unlike those of a colour.
struct StoneOrigin {
    QString id;
    QString name;
    QString slug;
    std::optional<QString> countryCode;
    std::optional<QString> flagEmoji;  // the country's flag
    std::optional<QString> companyId;
    bool isSystem = false;
    bool isActive = true;
    qint64 order = 0;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    static StoneOrigin fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(StoneOrigin);
    static constexpr std::string_view recordName = "StoneOrigin";
    static constexpr auto fields() {
        using R = StoneOrigin;
        return std::tuple{
            field("id", &R::id).required(),     field("name", &R::name).required(),
            field("slug", &R::slug).required(), field("country_code", &R::countryCode),
            field("flag_emoji", &R::flagEmoji), field("company_id", &R::companyId),
            field("is_system", &R::isSystem),   field("is_active", &R::isActive),
            field("order", &R::order),          field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
        };
    }
};

struct CreateOriginRequest {
    QString name;
    std::optional<QString> countryCode;
    std::optional<QString> flagEmoji;

    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(CreateOriginRequest);
    static constexpr std::string_view recordName = "CreateOriginRequest";
    static constexpr auto fields() {
        using R = CreateOriginRequest;
        return std::tuple{
            field("name", &R::name).required(),
            field("country_code", &R::countryCode),
            field("flag_emoji", &R::flagEmoji),
        };
    }
};

struct FinishType {
    QString id = QStringLiteral("null");
    QString key;    // the key by which other records name the finish
    QString label;  // the label shown for the finish
    std::optional<QString> labelEn;
    std::optional<QString> labelPt;
    std::optional<QString> labelEs;
    std::optional<QString> labelIt;
    bool isCommon = false;
    bool isActive = true;
    qint64 sortOrder = 0;
    bool isSystem = false;

    static FinishType fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(FinishType);
    static constexpr std::string_view recordName = "FinishType";
    static constexpr auto fields() {
        using R = FinishType;
        return std::tuple{
            field("id", &R::id, idFromJson),    field("key", &R::key).required(), field("label", &R::label).required(),
            field("label_en", &R::labelEn),     field("label_pt", &R::labelPt),   field("label_es", &R::labelEs),
            field("label_it", &R::labelIt),     field("is_common", &R::isCommon), field("is_active", &R::isActive),
            field("sort_order", &R::sortOrder), field("is_system", &R::isSystem),
        };
    }
};

struct StandardSlabSize {
    QString id = QStringLiteral("null");
    double lengthCm = 0.0;
    double widthCm = 0.0;
    double lengthInches = 0.0;
    double widthInches = 0.0;
    QString labelMetric;
    QString labelImperial;
    bool isCommon = false;
    bool isActive = true;
    qint64 sortOrder = 0;
    bool isSystem = false;

    static StandardSlabSize fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(StandardSlabSize);
    static constexpr std::string_view recordName = "StandardSlabSize";
    static constexpr auto fields() {
        using R = StandardSlabSize;
        return std::tuple{
            field("id", &R::id, idFromJson),
            field("length_cm", &R::lengthCm).required(),
            field("width_cm", &R::widthCm).required(),
            field("length_inches", &R::lengthInches).required(),
            field("width_inches", &R::widthInches).required(),
            field("label_metric", &R::labelMetric).required(),
            field("label_imperial", &R::labelImperial).required(),
            field("is_common", &R::isCommon),
            field("is_active", &R::isActive),
            field("sort_order", &R::sortOrder),
            field("is_system", &R::isSystem),
        };
    }
};

struct StandardThickness {
    QString id = QStringLiteral("null");
    double valueCm = 0.0;
    double valueInches = 0.0;
    QString labelMetric;
    QString labelImperial;
    bool isCommon = false;
    bool isActive = true;
    qint64 sortOrder = 0;
    bool isSystem = false;

    static StandardThickness fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(StandardThickness);
    static constexpr std::string_view recordName = "StandardThickness";
    static constexpr auto fields() {
        using R = StandardThickness;
        return std::tuple{
            field("id", &R::id, idFromJson),
            field("value_cm", &R::valueCm).required(),
            field("value_inches", &R::valueInches).required(),
            field("label_metric", &R::labelMetric).required(),
            field("label_imperial", &R::labelImperial).required(),
            field("is_common", &R::isCommon),
            field("is_active", &R::isActive),
            field("sort_order", &R::sortOrder),
            field("is_system", &R::isSystem),
        };
    }
};

}  // namespace calvora
