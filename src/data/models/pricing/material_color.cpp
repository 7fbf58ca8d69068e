#include "data/models/pricing/material_color.h"

#include <cmath>

namespace calvora {

CALVORA_PRICING_RECORD_JSON(MaterialColor)

InventoryPieceLink InventoryPieceLink::fromJson(const Json& json) {
    if (!json.is_object())
        json_detail::throwTypeError("an object", json);
    InventoryPieceLink link;
    const auto id = json.find("id");
    if (id == json.end() || id->is_null())
        json_detail::throwMissing("id");
    const auto readText = [](const char* key, const Json& value) {
        try {
            return ValueTraits<QString>::read(value);
        } catch (JsonReadError& e) {
            e.prependKey(QString::fromLatin1(key));
            throw;
        }
    };
    link.id = readText("id", *id);
    const auto title = json.find("title");
    if (title != json.end() && !title->is_null())
        link.title = readText("title", *title);
    const auto sku = json.find("sku");
    if (sku != json.end() && !sku->is_null())
        link.sku = readText("sku", *sku);
    return link;
}

Json InventoryPieceLink::toJson() const {
    Json out = Json::object();
    out["id"] = json_detail::jsonText(id);
    out["title"] = json_detail::jsonText(title);
    if (sku)
        out["sku"] = json_detail::jsonText(*sku);
    return out;
}

void ValueTraits<InventoryPieceLink>::appendText(QString& out, const InventoryPieceLink& v) {
    out += QStringLiteral("InventoryPieceLink(id: ") + v.id + QStringLiteral(", title: ") + v.title +
           QStringLiteral(", sku: ") + v.sku.value_or(QStringLiteral("null")) + QLatin1Char(')');
}

Boxed<InventoryPieceLink> inventoryPieceLinkFromJson(const Json& value) {
    if (!value.is_object())
        return {};
    return Boxed<InventoryPieceLink>(InventoryPieceLink::fromJson(value));
}

double MaterialColor::getEffectivePrice(double fallback) const {
    if (pricePerSqft)
        return *pricePerSqft;
    if (pricingModel != PricingModel::perSlab && effectivePrice)
        return *effectivePrice;
    return fallback;
}

QString MaterialColor::quoteDisplayName(const QString& materialTypeName,
                                        const std::optional<QString>& brandName) const {
    const QString described = quoteDescription.value_or(QString()).trimmed();
    if (!described.isEmpty())
        return described;
    const QString shownBrand = (brandName ? *brandName : brand.value_or(QString())).trimmed();
    if (!shownBrand.isEmpty() && shownBrand.toLower() != materialTypeName.trimmed().toLower())
        return materialTypeName + QStringLiteral(" - ") + shownBrand + QStringLiteral(" - ") + name;
    return materialTypeName + QStringLiteral(" - ") + name;
}

QString MaterialColor::slabDimensionsFormatted() const {
    // A size that is not a finite number (text such as "NaN" reads as one) has no whole
    // inch to show: it is treated like a missing size.
    if (!slabLength || !slabWidth || !std::isfinite(*slabLength) || !std::isfinite(*slabWidth))
        return QStringLiteral("Default");
    // Halves round away from zero; adding 0.0 turns a rounded -0 into 0.
    const auto inches = [](double v) { return QString::number(std::round(v) + 0.0, 'f', 0); };
    return inches(*slabLength) + QStringLiteral("\" X ") + inches(*slabWidth) + QLatin1Char('"');
}

CALVORA_DEFINE_RECORD_FUNCTIONS(MaterialColor)

}  // namespace calvora
