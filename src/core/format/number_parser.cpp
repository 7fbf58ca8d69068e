#include "core/format/number_parser.h"

#include "core/format/decimal_text.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <string>

namespace calvora {

namespace {

const QRegularExpression& mixedFractionRegex() {
    static const QRegularExpression regex(QStringLiteral(R"(^(\d+(?:\.\d+)?)\s*[\s\-]\s*(\d+)\s*/\s*(\d+)$)"));
    return regex;
}

const QRegularExpression& simpleFractionRegex() {
    static const QRegularExpression regex(QStringLiteral(R"(^(\d+)\s*/\s*(\d+)$)"));
    return regex;
}

const QRegularExpression& decimalNumberRegex() {
    static const QRegularExpression regex(QStringLiteral(R"(^[+-]?(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?$)"));
    return regex;
}

std::optional<qint64> wholeDigits(const QString& digits) {
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

struct ImperialFraction {
    int numerator;
    int denominator;
};

// Compared in this order: the coarser fraction wins when two lie close.
constexpr ImperialFraction kImperialFractions[] = {
    {1, 2},  {1, 4},  {3, 4},  {1, 8},  {3, 8},   {5, 8},   {7, 8},   {1, 16},
    {3, 16}, {5, 16}, {7, 16}, {9, 16}, {11, 16}, {13, 16}, {15, 16},
};

}  // namespace

std::optional<double> parseLocalizedDouble(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    QString normalized = text.trimmed();
    normalized.replace(u',', u'.');
    if (!decimalNumberRegex().match(normalized).hasMatch())
        return std::nullopt;
    std::string ascii = normalized.toStdString();
    if (!ascii.empty() && ascii.front() == '+')
        ascii.erase(0, 1);
    double value = 0.0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small to hold reads as zero; too large to hold is unreadable.
        const auto mantissaEnd = ascii.find_first_of("eE");
        const long exponent =
            mantissaEnd == std::string::npos ? 0 : std::strtol(ascii.c_str() + mantissaEnd + 1, nullptr, 10);
        if (exponent < 0)
            return ascii.front() == '-' ? -0.0 : 0.0;
        return std::nullopt;
    }
    if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> parseMeasurement(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    const QString trimmed = text.trimmed();

    const auto mixed = mixedFractionRegex().match(trimmed);
    if (mixed.hasMatch()) {
        const auto whole = parseLocalizedDouble(mixed.captured(1));
        const auto numerator = wholeDigits(mixed.captured(2));
        const auto denominator = wholeDigits(mixed.captured(3));
        if (whole && numerator && denominator && *denominator != 0)
            return *whole + double(*numerator) / double(*denominator);
    } else {
        const auto simple = simpleFractionRegex().match(trimmed);
        if (simple.hasMatch()) {
            const auto numerator = wholeDigits(simple.captured(1));
            const auto denominator = wholeDigits(simple.captured(2));
            if (numerator && denominator && *denominator != 0)
                return double(*numerator) / double(*denominator);
        }
    }
    return parseLocalizedDouble(trimmed);
}

QString formatImperialMeasurement(double inches) {
    if (!std::isfinite(inches))
        return formatFixed(inches, 1);
    if (inches < 0)
        return u'-' + formatImperialMeasurement(-inches);
    const double whole = std::floor(inches);
    if (inches == whole)
        return formatFixed(inches, 0);

    const double fraction = inches - whole;
    const QString prefix = whole < 1 ? QString() : formatFixed(whole, 0) + u'-';
    for (const auto& candidate : kImperialFractions) {
        const double value = double(candidate.numerator) / double(candidate.denominator);
        if (std::fabs(fraction - value) < 0.005)
            return prefix + QString::number(candidate.numerator) + u'/' + QString::number(candidate.denominator);
    }
    return formatFixed(inches, 1);
}

}  // namespace calvora
