#include "core/json/reading_rules.h"

#include "core/json/json_value_ops.h"
#include "core/json/number_text.h"

#include <cmath>
#include <limits>

namespace calvora {

namespace {

QString rulesTextOf(const Json& value) {
    const auto& s = value.get_ref<const std::string&>();
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

double rulesNumberOf(const Json& value) {
    if (value.is_number_float())
        return value.get_ref<const double&>();
    if (value.is_number_unsigned())
        return static_cast<double>(value.get_ref<const Json::number_unsigned_t&>());
    return static_cast<double>(value.get_ref<const Json::number_integer_t&>());
}

// A real cut toward zero and held inside the 64-bit range; NaN gives 0.
qint64 rulesTruncate(double d) {
    if (std::isnan(d))
        return 0;
    const double t = std::trunc(d);
    constexpr double kTwo63 = 9223372036854775808.0;
    if (t >= kTwo63)
        return std::numeric_limits<qint64>::max();
    if (t < -kTwo63)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(t);
}

// A JSON number as a whole number: integers as they are (held at the 64-bit ends), reals
// cut toward zero.
qint64 rulesWholeNumberOf(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto u = value.get_ref<const Json::number_unsigned_t&>();
        return u > static_cast<Json::number_unsigned_t>(std::numeric_limits<qint64>::max())
                   ? std::numeric_limits<qint64>::max()
                   : static_cast<qint64>(u);
    }
    if (value.is_number_integer())
        return value.get_ref<const Json::number_integer_t&>();
    return rulesTruncate(value.get_ref<const double&>());
}

}  // namespace

double StringToDoubleConverter::fromJson(const Json& value) {
    return StringToDoubleNullableConverter::fromJson(value).value_or(0.0);
}

std::optional<double> StringToDoubleNullableConverter::fromJson(const Json& value) {
    if (value.is_number())
        return rulesNumberOf(value);
    if (value.is_string())
        return parseDecimalText(rulesTextOf(value));
    return std::nullopt;
}

bool StringToBoolConverter::fromJson(const Json& value) {
    if (value.is_boolean())
        return value.get_ref<const bool&>();
    if (value.is_string()) {
        const QString text = rulesTextOf(value);
        return text == QLatin1String("1") || text.toLower() == QLatin1String("true");
    }
    if (value.is_number())
        return rulesNumberOf(value) != 0.0;
    return false;
}

qint64 StringToIntConverter::fromJson(const Json& value) {
    if (value.is_number())
        return rulesWholeNumberOf(value);
    if (value.is_string())
        return parseIntegerText(rulesTextOf(value), IntegerTextBase::DecimalOrHex).value_or(0);
    return 0;
}

std::optional<double> doubleFromJsonNullable(const Json& value) {
    if (value.is_null())
        return std::nullopt;
    if (value.is_number())
        return rulesNumberOf(value);
    return parseDecimalText(value.is_string() ? rulesTextOf(value) : jsonTextForm(value));
}

qint64 parseIntOrZero(const Json& value) {
    return parseIntNullable(value).value_or(0);
}

std::optional<qint64> parseIntNullable(const Json& value) {
    if (value.is_number())
        return rulesWholeNumberOf(value);
    if (value.is_string())
        return parseIntegerText(rulesTextOf(value), IntegerTextBase::Decimal);
    return std::nullopt;
}

QString idFromJson(const Json& value) {
    if (value.is_string())
        return rulesTextOf(value);
    return jsonTextForm(value);  // null gives "null"
}

QString idOrEmptyFromJson(const Json& value) {
    return value.is_null() ? QString() : idFromJson(value);
}

std::optional<QString> nullableIdFromJson(const Json& value) {
    if (value.is_null())
        return std::nullopt;
    return idFromJson(value);
}

std::optional<QString> parseStringNullable(const Json& value) {
    return nullableIdFromJson(value);
}

QList<QString> parseStringList(const Json& value) {
    QList<QString> out;
    if (!value.is_array())
        return out;
    const auto& array = value.get_ref<const Json::array_t&>();
    out.reserve(static_cast<qsizetype>(array.size()));
    for (const auto& element : array)
        out.append(idFromJson(element));
    return out;
}

OrderedMap<QString, double> parseDoubleMap(const Json& value) {
    OrderedMap<QString, double> out;
    if (!value.is_object())
        return out;
    for (const auto& [key, element] : value.get_ref<const Json::object_t&>()) {
        std::optional<double> number;
        if (element.is_number())
            number = rulesNumberOf(element);
        else if (element.is_string())
            number = parseDecimalText(rulesTextOf(element));
        if (number)
            out.insert(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())), *number);
    }
    return out;
}

OrderedMap<QString, bool> parseBoolMap(const Json& value) {
    OrderedMap<QString, bool> out;
    if (!value.is_object())
        return out;
    for (const auto& [key, element] : value.get_ref<const Json::object_t&>()) {
        std::optional<bool> flag;
        if (element.is_boolean()) {
            flag = element.get_ref<const bool&>();
        } else if (element.is_number()) {
            flag = rulesNumberOf(element) != 0.0;
        } else if (element.is_string()) {
            const QString text = rulesTextOf(element).toLower().trimmed();
            if (text == QLatin1String("true") || text == QLatin1String("1"))
                flag = true;
            else if (text == QLatin1String("false") || text == QLatin1String("0"))
                flag = false;
        }
        if (flag)
            out.insert(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())), *flag);
    }
    return out;
}

Json strictObject(const Json& value) {
    if (!value.is_object())
        json_detail::throwTypeError("an object", value);
    return value;
}

}  // namespace calvora
