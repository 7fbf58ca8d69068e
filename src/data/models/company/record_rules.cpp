#include "data/models/company/record_rules.h"

#include "core/json/number_text.h"

#include <limits>
#include <utility>

namespace calvora {

SharedJson objectJson(const Json& value) {
    if (!value.is_object())
        json_detail::throwTypeError("an object", value);
    return SharedJson(value);
}

QList<SharedJson> objectList(const Json& value) {
    if (!value.is_array())
        json_detail::throwTypeError("an array", value);
    const auto& array = value.get_ref<const Json::array_t&>();
    QList<SharedJson> out;
    out.reserve(static_cast<qsizetype>(array.size()));
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (!array[i].is_object()) {
            try {
                json_detail::throwTypeError("an object", array[i]);
            } catch (JsonReadError& e) {
                e.prependIndex(static_cast<qsizetype>(i));
                throw;
            }
        }
        out.append(SharedJson(array[i]));
    }
    return out;
}

std::optional<DateTime> dateTimeFromTextForm(const Json& value) {
    if (value.is_null())
        return std::nullopt;
    return DateTime::parseIso(idFromJson(value));
}

std::optional<qint64> parseHexInteger(QStringView text) {
    bool negative = false;
    if (!text.isEmpty() && (text.front() == QLatin1Char('+') || text.front() == QLatin1Char('-'))) {
        negative = text.front() == QLatin1Char('-');
        text = text.mid(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (const QChar c : text) {
        int digit = -1;
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        if (digit < 0 || value > (quint64(1) << 59))
            return std::nullopt;
        value = value * 16 + static_cast<quint64>(digit);
    }
    if (value > static_cast<quint64>(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    const auto signedValue = static_cast<qint64>(value);
    return negative ? -signedValue : signedValue;
}

std::optional<quint32> argbFromHexText(QString text) {
    const qsizetype hash = text.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        text.remove(hash, 1);
    for (const QChar c : std::as_const(text)) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')))
            return std::nullopt;
    }
    if (text.size() == 3) {
        QString doubled;
        for (const QChar c : std::as_const(text))
            doubled += QString(2, c);
        text = doubled;
    }
    if (text.size() == 6)
        text.prepend(QStringLiteral("FF"));
    if (text.size() != 8)
        return std::nullopt;
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return static_cast<quint32>(value);
}

Json repairNumericText(const Json& object, std::initializer_list<std::string_view> keys, bool acceptHexIntegers) {
    if (!object.is_object())
        return object;
    Json copy = object;
    for (std::string_view key : keys) {
        const auto it = copy.find(std::string(key));
        if (it == copy.end() || !it->is_string())
            continue;
        const QString text = json_detail::textOf(it->get_ref<const std::string&>()).trimmed();
        const auto whole =
            parseIntegerText(text, acceptHexIntegers ? IntegerTextBase::DecimalOrHex : IntegerTextBase::Decimal);
        if (whole) {
            *it = *whole;
            continue;
        }
        if (const auto real = parseDecimalText(text))
            *it = *real;
        else
            *it = nullptr;
    }
    return copy;
}

}  // namespace calvora
