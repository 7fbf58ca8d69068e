#include "data/models/pricing/material_type.h"

#include "core/format/thickness_format.h"

namespace calvora {

CALVORA_PRICING_RECORD_JSON(BrandSupplier)
CALVORA_PRICING_RECORD_JSON(MaterialBrand)
CALVORA_PRICING_RECORD_JSON(MaterialType)

std::optional<BrandSupplier> MaterialBrand::preferredSupplier() const {
    for (const auto& supplier : suppliers) {
        if (supplier.isPreferred)
            return supplier;
    }
    return std::nullopt;
}

QList<MaterialColor> MaterialType::allColors() const {
    QList<MaterialColor> out = colors;
    for (const auto& brand : brands)
        out.append(brand.colors);
    return out;
}

QList<MaterialBrand> MaterialType::activeBrands() const {
    QList<MaterialBrand> out;
    for (const auto& brand : brands) {
        if (brand.isActive)
            out.append(brand);
    }
    return out;
}

std::optional<QString> MaterialType::brandNameFor(const MaterialColor& color) const {
    const QString text = color.brand.value_or(QString()).trimmed();
    if (!text.isEmpty())
        return text;
    const QString brandId = color.materialId.value_or(QString()).trimmed();
    if (brandId.isEmpty())
        return std::nullopt;
    for (const auto& brand : brands) {
        if (brand.id == brandId)
            return brand.name;
    }
    return std::nullopt;
}

QString MaterialType::quoteDisplayNameFor(const MaterialColor& color) const {
    return color.quoteDisplayName(name, brandNameFor(color));
}

QString MaterialType::quoteDisplayNameWithSpecsFor(const MaterialColor& color, const QString& finishLabel) const {
    const double thickness = color.thickness.value_or(defaultThickness);
    const QString base = quoteDisplayNameFor(color);
    const QStringList specs = specsMissingFromName(base, {thicknessLabelCm(thickness).toUpper(), finishLabel});
    if (specs.isEmpty())
        return base;
    return base + QStringLiteral(" (") + specs.join(QStringLiteral(", ")) + QLatin1Char(')');
}

CALVORA_DEFINE_RECORD_FUNCTIONS(BrandSupplier)
CALVORA_DEFINE_RECORD_FUNCTIONS(MaterialBrand)
CALVORA_DEFINE_RECORD_FUNCTIONS(MaterialType)

}  // namespace calvora
