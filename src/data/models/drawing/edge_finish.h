#pragma once

// One entry of the edge finish catalogue that the editor offers, built from price items;
// written to JSON, never read from it.
#include "core/json/record.h"

#include <QString>

#include <optional>

namespace calvora {

struct EdgeFinish {
    QString id;
    std::optional<QString> companyId;
    QString name;
    QString code;
    std::optional<QString> description;
    double pricePerFt = 0.0;
    double flatRate = 0.0;
    // "per_ft", "flat" (a service price in another unit) or "fixed" (a price-list profile).
    QString priceType;
    QString currency = QStringLiteral("USD");
    std::optional<QString> imageUrl;
    std::optional<QString> thumbnailUrl;
    std::optional<QString> svgPath;
    std::optional<QString> color;
    bool isSystem = false;
    bool isActive = true;
    bool isPremium = false;

    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(EdgeFinish);
    static constexpr std::string_view recordName = "EdgeFinish";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &EdgeFinish::id),
            field("companyId", &EdgeFinish::companyId),
            field("name", &EdgeFinish::name),
            field("code", &EdgeFinish::code),
            field("description", &EdgeFinish::description),
            field("price_per_ft", &EdgeFinish::pricePerFt),
            field("flat_rate", &EdgeFinish::flatRate),
            field("price_type", &EdgeFinish::priceType),
            field("currency", &EdgeFinish::currency),
            field("image_url", &EdgeFinish::imageUrl),
            field("thumbnail_url", &EdgeFinish::thumbnailUrl),
            field("svg_path", &EdgeFinish::svgPath),
            field("color", &EdgeFinish::color),
            field("is_system", &EdgeFinish::isSystem),
            field("is_active", &EdgeFinish::isActive),
            // The system never builds premium finishes, and the flag goes out as false.
            field("is_premium", &EdgeFinish::isPremium).writeWith([](bool) { return false; }),
        };
    }
};

}  // namespace calvora
