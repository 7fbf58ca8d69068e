#include "core/format/decimal_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace calvora {

namespace {

// The shortest fixed-notation text of a finite non-negative double that reads back
// as the same double ("2.675", "1e21" as "1000000000000000000000").
std::string shortestFixedText(double magnitude) {
    // A double below 1.8e308 has at most 309 integer digits; the shortest fixed
    // form of a tiny value has at most about 330 fraction digits.
    std::array<char, 800> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::fixed);
    if (result.ec != std::errc())
        return "0";
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::optional<DecimalParts> roundedDecimalParts(double value, int decimals) {
    if (!std::isfinite(value))
        return std::nullopt;
    decimals = std::clamp(decimals, 0, 20);

    const std::string text = shortestFixedText(std::fabs(value));
    const auto point = text.find('.');
    std::string integer = point == std::string::npos ? text : text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);

    bool roundUp = false;
    if (fraction.size() > std::size_t(decimals)) {
        // The first dropped digit decides: 5 or more is at least half a unit.
        roundUp = fraction[std::size_t(decimals)] >= '5';
        fraction.resize(std::size_t(decimals));
    }
    fraction.append(std::size_t(decimals) - fraction.size(), '0');

    if (roundUp) {
        // Carry through the kept fraction digits, then through the integer digits.
        bool carry = true;
        for (auto it = fraction.rbegin(); carry && it != fraction.rend(); ++it) {
            if (*it == '9') {
                *it = '0';
            } else {
                ++*it;
                carry = false;
            }
        }
        for (auto it = integer.rbegin(); carry && it != integer.rend(); ++it) {
            if (*it == '9') {
                *it = '0';
            } else {
                ++*it;
                carry = false;
            }
        }
        if (carry)
            integer.insert(integer.begin(), '1');
    }

    const auto firstNonZero = integer.find_first_not_of('0');
    integer = firstNonZero == std::string::npos ? std::string("0") : integer.substr(firstNonZero);

    const bool isZero = integer == "0" && fraction.find_first_not_of('0') == std::string::npos;
    DecimalParts parts;
    parts.negative = std::signbit(value) && !isZero;
    parts.integerDigits = QString::fromLatin1(integer.data(), qsizetype(integer.size()));
    parts.fractionDigits = QString::fromLatin1(fraction.data(), qsizetype(fraction.size()));
    return parts;
}

QString formatFixed(double value, int decimals) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    const auto parts = roundedDecimalParts(value, decimals);
    QString text;
    if (parts->negative)
        text += u'-';
    text += parts->integerDigits;
    if (!parts->fractionDigits.isEmpty()) {
        text += u'.';
        text += parts->fractionDigits;
    }
    return text;
}

double roundToDecimals(double value, int decimals) {
    if (!std::isfinite(value))
        return value;
    const std::string text = formatFixed(value, decimals).toStdString();
    double result = 0.0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), result);
    if (parsed.ec != std::errc())
        return value;
    return result;
}

}  // namespace calvora
