#include "core/format/thickness_format.h"

#include "core/format/decimal_text.h"
#include "core/format/number_parser.h"
#include "core/format/unit_constants.h"

#include <QRegularExpression>

#include <cmath>

namespace calvora {

namespace {

bool isPositiveThickness(std::optional<double> value) {
    // NaN and the infinities are no thickness: they would otherwise read "NaNcm".
    return value && std::isfinite(*value) && *value > 0;
}

}  // namespace

QString trimmedDecimal(double value) {
    static const QRegularExpression trailingZeros(QStringLiteral(R"(\.?0+$)"));
    QString text = formatFixed(value, 2);
    const auto match = trailingZeros.match(text);
    if (match.hasMatch())
        text.remove(match.capturedStart(), match.capturedLength());
    return text;
}

QString thicknessLabelCm(std::optional<double> centimetres) {
    if (!isPositiveThickness(centimetres))
        return {};
    if (*centimetres < 2)
        return trimmedDecimal(*centimetres * unit_factors::kMillimetresPerCentimetre) + QStringLiteral("mm");
    return trimmedDecimal(*centimetres) + QStringLiteral("cm");
}

QString thicknessFieldValue(std::optional<double> centimetres, bool inMillimetres) {
    if (!isPositiveThickness(centimetres))
        return {};
    return trimmedDecimal(inMillimetres ? *centimetres * unit_factors::kMillimetresPerCentimetre : *centimetres);
}

std::optional<double> thicknessToCm(const QString& text, bool inMillimetres) {
    const auto value = parseLocalizedDouble(text.trimmed());
    if (!value)
        return std::nullopt;
    return inMillimetres ? *value / unit_factors::kMillimetresPerCentimetre : *value;
}

bool brandSellsInMm(const QString& categoryKey) {
    return categoryKey == u"porcelain" || categoryKey == u"ultra_compact";
}

QStringList specsMissingFromName(const QString& name, const QStringList& specifications) {
    const QString lowerName = name.toLower();
    QStringList missing;
    for (const QString& specification : specifications) {
        const QString trimmed = specification.trimmed();
        if (trimmed.isEmpty())
            continue;
        const QRegularExpression wholeWord(QStringLiteral("(^|[^a-z0-9])") +
                                           QRegularExpression::escape(trimmed.toLower()) +
                                           QStringLiteral("($|[^a-z0-9])"));
        if (!wholeWord.match(lowerName).hasMatch())
            missing << specification;
    }
    return missing;
}

}  // namespace calvora
