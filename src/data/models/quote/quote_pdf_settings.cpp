#include "data/models/quote/quote_pdf_settings.h"

#include <limits>

namespace calvora {

CALVORA_QUOTE_RECORD_JSON(PdfElementStyle)
CALVORA_QUOTE_RECORD_JSON(QuotePdfSettings)

PdfElementStyles elementStylesFromJson(const Json& value) {
    PdfElementStyles styles;
    if (!value.is_object())
        return styles;
    for (const auto& [key, element] : value.get_ref<const Json::object_t&>()) {
        const QString name = json_detail::textOf(key);
        try {
            styles.insert(name, readRecord<PdfElementStyle>(element));
        } catch (JsonReadError& e) {
            e.prependKey(name);
            throw;
        }
    }
    return styles;
}

const QuotePdfSettings& QuotePdfSettings::defaults() {
    static const QuotePdfSettings builtIn;
    return builtIn;
}

namespace QuotePdfSettingsX {

std::optional<qint64> hexToInt(const QString& hex) {
    QString digits = hex;
    const qsizetype mark = digits.indexOf(QLatin1Char('#'));
    if (mark >= 0)
        digits.remove(mark, 1);
    // Trailing white space is tolerated; anything else that is not a hexadecimal digit
    // (leading blanks, a sign, a second "#") is not.
    qsizetype end = digits.size();
    while (end > 0 && digits.at(end - 1).isSpace())
        --end;
    digits.truncate(end);
    const QString text = QStringLiteral("FF") + digits;
    quint64 value = 0;
    for (const QChar c : text) {
        int digit = -1;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = c.unicode() - '0';
        else if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            digit = c.unicode() - 'a' + 10;
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
            digit = c.unicode() - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        if (value > (static_cast<quint64>(std::numeric_limits<qint64>::max()) >> 4))
            return std::nullopt;
        value = (value << 4) | static_cast<quint64>(digit);
    }
    if (value > static_cast<quint64>(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return static_cast<qint64>(value);
}

}  // namespace QuotePdfSettingsX

CALVORA_DEFINE_RECORD_FUNCTIONS(PdfElementStyle)
CALVORA_DEFINE_RECORD_FUNCTIONS(QuotePdfSettings)

}  // namespace calvora
