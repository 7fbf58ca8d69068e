#include "core/format/app_locale.h"

namespace calvora {

namespace {

struct AppLocaleRow {
    AppLocale::Value value;
    const char16_t* code;
    const char16_t* language;
};

constexpr AppLocaleRow kAppLocales[] = {
    {AppLocale::ptBR, u"pt-BR", u"pt"},
    {AppLocale::enUS, u"en-US", u"en"},
    {AppLocale::esES, u"es-ES", u"es"},
    {AppLocale::itIT, u"it-IT", u"it"},
};

}  // namespace

AppLocale AppLocale::fromCode(QStringView text) {
    for (const auto& row : kAppLocales) {
        if (text == QStringView(row.code))
            return row.value;
    }
    QString normalized = text.toString();
    normalized.replace(u'_', u'-');
    const QString language = normalized.section(u'-', 0, 0).toLower();
    for (const auto& row : kAppLocales) {
        if (language == QStringView(row.language))
            return row.value;
    }
    return enUS;
}

QString AppLocale::code() const {
    for (const auto& row : kAppLocales) {
        if (row.value == value_)
            return QString::fromUtf16(row.code);
    }
    return QStringLiteral("en-US");
}

}  // namespace calvora
