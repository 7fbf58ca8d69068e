#include "l10n/locale.h"

#include <QList>

namespace calvora {

namespace {

struct CodeReplacement {
    const char16_t* withdrawn;
    const char16_t* current;
};

// Withdrawn ISO 639 language codes still sent by older platforms and data.
constexpr CodeReplacement kWithdrawnLanguages[] = {
    {u"in", u"id"}, {u"iw", u"he"}, {u"ji", u"yi"}, {u"jw", u"jv"}, {u"mo", u"ro"},
};

// Withdrawn ISO 3166 region codes.
constexpr CodeReplacement kWithdrawnRegions[] = {
    {u"BU", u"MM"}, {u"DD", u"DE"}, {u"FX", u"FR"}, {u"TP", u"TL"}, {u"YD", u"YE"}, {u"ZR", u"CD"},
};

template <std::size_t N>
QString replaceWithdrawn(const QString& code, const CodeReplacement (&table)[N]) {
    for (const CodeReplacement& row : table) {
        if (code == QStringView(row.withdrawn)) {
            return QString::fromUtf16(row.current);
        }
    }
    return code;
}

bool isScriptSubtag(QStringView part) {
    if (part.size() != 4) {
        return false;
    }
    for (QChar c : part) {
        if (!c.isLetter()) {
            return false;
        }
    }
    return true;
}

}  // namespace

Locale::Locale() : languageCode_(QStringLiteral("en")), countryCode_(QStringLiteral("US")) {
}

Locale::Locale(const QString& languageCode, const QString& countryCode)
    : languageCode_(canonicalLanguageCode(languageCode)), countryCode_(canonicalCountryCode(countryCode)) {
}

QString Locale::canonicalLanguageCode(const QString& code) {
    return replaceWithdrawn(code, kWithdrawnLanguages);
}

QString Locale::canonicalCountryCode(const QString& code) {
    return replaceWithdrawn(code, kWithdrawnRegions);
}

Locale Locale::fromName(QStringView name) {
    QList<QStringView> parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == u'_' || name[i] == u'-') {
            parts.append(name.mid(start, i - start));
            start = i + 1;
        }
    }
    const QString language = parts.value(0).toString();
    qsizetype countryIndex = 1;
    if (parts.size() > 2 && isScriptSubtag(parts[1])) {
        countryIndex = 2;
    }
    const QString country = parts.size() > countryIndex ? parts[countryIndex].toString() : QString();
    return Locale(language, country);
}

Locale Locale::fromQLocale(const QLocale& locale) {
    const QString language = QLocale::languageToCode(locale.language());
    const QString country =
        locale.territory() == QLocale::AnyTerritory ? QString() : QLocale::territoryToCode(locale.territory());
    return Locale(language, country);
}

QString Locale::name() const {
    return hasCountry() ? languageCode_ + u'_' + countryCode_ : languageCode_;
}

QString Locale::toLanguageTag() const {
    return hasCountry() ? languageCode_ + u'-' + countryCode_ : languageCode_;
}

QLocale Locale::toQLocale() const {
    return QLocale(name());
}

}  // namespace calvora
