#pragma once

#include "support/qt_printers.h"

// Records declared with the kit for the tests: a ~15-field record using every kind of
// member and rule, and a three-level tree for key paths and sharing.
#include "core/json/record.h"

#include <QString>

#include <optional>
#include <ostream>
#include <tuple>

namespace calvora {

enum class SampleStatus { draft, sent, notStarted };

constexpr auto enumTable(SampleStatus) {
    return makeEnumTable<SampleStatus>("SampleStatus", {
                                                           {SampleStatus::draft, "draft"},
                                                           {SampleStatus::sent, "sent"},
                                                           {SampleStatus::notStarted, "not_started", "notStarted"},
                                                       });
}

struct SampleLine {
    QString id;
    QString label;
    double amount = 0.0;

    static constexpr std::string_view recordName = "SampleLine";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &SampleLine::id).required(),
            field("label", &SampleLine::label),
            field("amount", &SampleLine::amount),
        };
    }
};

inline Json sampleLogoPick(const Json& object) {
    const auto it = object.find("logo_url");
    if (it != object.end() && it->is_string() && !it->get_ref<const std::string&>().empty())
        return *it;
    const auto logo = object.find("logo");
    return logo == object.end() ? Json() : *logo;
}

struct SampleQuote {
    QString id;
    QString projectId;
    SampleStatus status = SampleStatus::draft;
    std::optional<SampleStatus> stage;
    SampleStatus kind = SampleStatus::sent;
    double total = 0.0;
    double marginPercentage = 5.0;
    std::optional<double> depositPercentage;
    bool isLocked = false;
    bool showDetails = true;
    qint64 viewCount = 0;
    std::optional<QString> note;
    std::optional<QString> logo;
    QList<QString> tags;
    QList<SampleLine> lineItems;
    OrderedMap<QString, double> priceOverrides;
    std::optional<DateTime> createdAt;
    Json metadata;
    SharedJson snapshot;
    Boxed<SampleLine> featuredLine;
    QString token;
    int localMark = 0;

    static constexpr std::string_view recordName = "SampleQuote";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &SampleQuote::id).required(),
            field("project_id", &SampleQuote::projectId, idOrEmptyFromJson),
            field("status", &SampleQuote::status),
            field("stage", &SampleQuote::stage),
            field("kind", &SampleQuote::kind, enumOr(SampleStatus::draft)),
            field("total", &SampleQuote::total, StringToDoubleConverter{}),
            field("margin_percentage", &SampleQuote::marginPercentage, StringToDoubleConverter{}),
            field("deposit_percentage", &SampleQuote::depositPercentage, StringToDoubleNullableConverter{}),
            field("is_locked", &SampleQuote::isLocked, StringToBoolConverter{}).orKey("isLocked"),
            field("show_details", &SampleQuote::showDetails),
            field("view_count", &SampleQuote::viewCount),
            field("note", &SampleQuote::note),
            field("logo", &SampleQuote::logo).pick(sampleLogoPick),
            field("tags", &SampleQuote::tags),
            field("line_items", &SampleQuote::lineItems),
            field("price_overrides", &SampleQuote::priceOverrides, parseDoubleMap).arrayAsAbsent(),
            field("created_at", &SampleQuote::createdAt).orKey("createdAt").writeKey("createdAt"),
            field("metadata", &SampleQuote::metadata),
            field("snapshot", &SampleQuote::snapshot),
            field("featured_line", &SampleQuote::featuredLine),
            field("token", &SampleQuote::token).omitFromText(),
            localField("localMark", &SampleQuote::localMark),
        };
    }
};

// A drawing-like tree for key paths and copy sharing.
struct SampleShape {
    QString id;
    double width = 0.0;
    double depth = 0.0;
    QList<double> xs;

    static constexpr std::string_view recordName = "SampleShape";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &SampleShape::id).required(),
            field("width", &SampleShape::width),
            field("depth", &SampleShape::depth, StringToDoubleConverter{}),
            field("xs", &SampleShape::xs),
        };
    }
};

struct SampleArea {
    QString id;
    QList<SampleShape> shapes;
    Boxed<SampleArea> snapshot;  // an area may keep a whole earlier area

    static constexpr std::string_view recordName = "SampleArea";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &SampleArea::id).required(),
            field("shapes", &SampleArea::shapes),
            field("snapshot", &SampleArea::snapshot),
        };
    }
};

struct SampleDrawing {
    QString id;
    QList<SampleArea> areas;

    static constexpr std::string_view recordName = "SampleDrawing";
    // Older documents name the areas "rooms"; copy them over before reading.
    static Json prepareJson(const Json& object) {
        if (!object.is_object() || object.contains("areas") || !object.contains("rooms"))
            return object;
        Json copy = object;
        copy["areas"] = object["rooms"];
        return copy;
    }
    static constexpr auto fields() {
        return std::tuple{
            field("id", &SampleDrawing::id).required(),
            field("areas", &SampleDrawing::areas),
        };
    }
};

}  // namespace calvora
