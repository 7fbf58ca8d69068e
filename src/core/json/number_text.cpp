#include "core/json/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace calvora {

QString doubleToText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (value == 0.0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    // Shortest round-trip digits in scientific form: "d[.ddd]e[+-]xx".
    std::array<char, 64> buf{};
    const auto res =
        std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value), std::chars_format::scientific);
    const std::string sci(buf.data(), res.ptr);
    const auto ePos = sci.find('e');
    std::string digits;
    for (std::size_t i = 0; i < ePos; ++i) {
        if (sci[i] != '.')
            digits.push_back(sci[i]);
    }
    const int exponent = std::atoi(sci.c_str() + ePos + 1);
    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1;  // position of the decimal point relative to the digits

    std::string out = value < 0 ? "-" : "";
    if (k <= n && n <= 21) {
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
        out += ".0";
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, static_cast<std::size_t>(n));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        out += digits[0];
        if (k > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'e';
        out += (n - 1 >= 0) ? '+' : '-';
        out += std::to_string(std::abs(n - 1));
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

namespace {

bool numberTextIsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Copies an ASCII-only view into a std::string; non-ASCII gives false.
bool numberTextToAscii(QStringView text, std::string& out) {
    out.clear();
    out.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text) {
        if (c.unicode() > 0x7f)
            return false;
        out.push_back(static_cast<char>(c.unicode()));
    }
    return true;
}

}  // namespace

std::optional<double> parseDecimalText(QStringView text) {
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;

    qsizetype i = 0;
    bool negative = false;
    if (text[0] == QLatin1Char('+') || text[0] == QLatin1Char('-')) {
        negative = text[0] == QLatin1Char('-');
        ++i;
    }
    const QStringView rest = text.mid(i);
    if (rest == QLatin1String("NaN"))
        return std::numeric_limits<double>::quiet_NaN();
    if (rest == QLatin1String("Infinity"))
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();

    // Validate the decimal grammar before converting, so that "inf", "0x1p3" and the like
    // (which the converter would take) stay rejected.
    qsizetype intDigits = 0;
    qsizetype fracDigits = 0;
    qsizetype j = i;
    while (j < text.size() && numberTextIsDigit(text[j])) {
        ++j;
        ++intDigits;
    }
    if (j < text.size() && text[j] == QLatin1Char('.')) {
        ++j;
        while (j < text.size() && numberTextIsDigit(text[j])) {
            ++j;
            ++fracDigits;
        }
    }
    if (intDigits + fracDigits == 0)
        return std::nullopt;
    if (j < text.size() && (text[j] == QLatin1Char('e') || text[j] == QLatin1Char('E'))) {
        ++j;
        if (j < text.size() && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-')))
            ++j;
        qsizetype expDigits = 0;
        while (j < text.size() && numberTextIsDigit(text[j])) {
            ++j;
            ++expDigits;
        }
        if (expDigits == 0)
            return std::nullopt;
    }
    if (j != text.size())
        return std::nullopt;

    std::string ascii;
    if (!numberTextToAscii(text.mid(i), ascii))
        return std::nullopt;
    double value = 0.0;
    const auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (res.ptr != ascii.data() + ascii.size())
        return std::nullopt;
    if (res.ec == std::errc::result_out_of_range) {
        // Overflow reads as infinity and underflow as zero, as a decimal reader would.
        value = std::strtod(ascii.c_str(), nullptr);
    } else if (res.ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<qint64> parseIntegerText(QStringView text, IntegerTextBase base) {
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (text[0] == QLatin1Char('+') || text[0] == QLatin1Char('-')) {
        negative = text[0] == QLatin1Char('-');
        ++i;
    }
    int radix = 10;
    if (base == IntegerTextBase::DecimalOrHex && text.size() - i > 2 && text[i] == QLatin1Char('0') &&
        (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        radix = 16;
        i += 2;
    }
    std::string ascii = negative ? "-" : "";
    std::string digits;
    if (!numberTextToAscii(text.mid(i), digits) || digits.empty())
        return std::nullopt;
    // from_chars would accept a second sign after ours; digits must be digits only.
    for (char c : digits) {
        const bool ok = radix == 10 ? (c >= '0' && c <= '9')
                                    : ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
        if (!ok)
            return std::nullopt;
    }
    ascii += digits;
    long long value = 0;
    const auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value, radix);
    if (res.ec != std::errc() || res.ptr != ascii.data() + ascii.size())
        return std::nullopt;
    return static_cast<qint64>(value);
}

}  // namespace calvora
