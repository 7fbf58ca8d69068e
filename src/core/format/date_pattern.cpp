#include "core/format/date_pattern.h"

#include <QDate>
#include <QHash>
#include <QLocale>

namespace calvora {

namespace {

struct SkeletonRow {
    DateSkeleton skeleton;
    const char16_t* en;
    const char16_t* pt;
    const char16_t* es;
    const char16_t* it;
};

constexpr SkeletonRow kSkeletonPatterns[] = {
    {DateSkeleton::yMd, u"M/d/y", u"dd/MM/y", u"d/M/y", u"d/M/y"},
    {DateSkeleton::MMMd, u"MMM d", u"d 'de' MMM", u"d MMM", u"d MMM"},
    {DateSkeleton::yMMMd, u"MMM d, y", u"d 'de' MMM 'de' y", u"d MMM y", u"d MMM y"},
    {DateSkeleton::Hm, u"HH:mm", u"HH:mm", u"H:mm", u"HH:mm"},
    {DateSkeleton::jm, u"h:mm a", u"HH:mm", u"H:mm", u"HH:mm"},
    {DateSkeleton::E, u"EEE", u"EEE", u"EEE", u"EEE"},
    {DateSkeleton::d, u"d", u"d", u"d", u"d"},
};

QString paddedNumber(qint64 value, int width) {
    const QString digits = QString::number(value < 0 ? -value : value);
    QString text = digits.rightJustified(width, u'0');
    return value < 0 ? u'-' + text : text;
}

QString dateField(QChar letter, int count, const DateTime& value, const QLocale& names) {
    switch (letter.unicode()) {
        case u'y':
            if (count == 2)
                return paddedNumber(((value.year() % 100) + 100) % 100, 2);
            return paddedNumber(value.year(), count);
        case u'M':
        case u'L': {
            const bool standalone = letter == u'L';
            if (count >= 4)
                return standalone ? names.standaloneMonthName(value.month(), QLocale::LongFormat)
                                  : names.monthName(value.month(), QLocale::LongFormat);
            if (count == 3)
                return standalone ? names.standaloneMonthName(value.month(), QLocale::ShortFormat)
                                  : names.monthName(value.month(), QLocale::ShortFormat);
            return paddedNumber(value.month(), count);
        }
        case u'd':
            return paddedNumber(value.day(), count);
        case u'E': {
            const int weekday = QDate(value.year(), value.month(), value.day()).dayOfWeek();
            return names.dayName(weekday, count >= 4 ? QLocale::LongFormat : QLocale::ShortFormat);
        }
        case u'H':
            return paddedNumber(value.hour(), count);
        case u'h': {
            const int hour = value.hour() % 12;
            return paddedNumber(hour == 0 ? 12 : hour, count);
        }
        case u'm':
            return paddedNumber(value.minute(), count);
        case u's':
            return paddedNumber(value.second(), count);
        case u'a':
            return value.hour() < 12 ? names.amText() : names.pmText();
        default:
            return QString(count, letter);
    }
}

}  // namespace

QString datePatternFor(DateSkeleton skeleton, const Locale& locale) {
    for (const auto& row : kSkeletonPatterns) {
        if (row.skeleton != skeleton)
            continue;
        const QString& language = locale.languageCode();
        if (language == u"pt")
            return QString::fromUtf16(row.pt);
        if (language == u"es")
            return QString::fromUtf16(row.es);
        if (language == u"it")
            return QString::fromUtf16(row.it);
        return QString::fromUtf16(row.en);
    }
    return {};
}

namespace {

// The locale's names, looked up once per locale and thread.
QLocale namesFor(const Locale& locale) {
    thread_local QHash<QString, QLocale> known;
    const QString name = locale.name();
    auto found = known.find(name);
    if (found == known.end())
        found = known.insert(name, locale.toQLocale());
    return *found;
}

}  // namespace

QString formatDatePattern(const DateTime& value, const QString& pattern, const Locale& locale) {
    const QLocale names = namesFor(locale);
    QString text;
    const qsizetype length = pattern.size();
    qsizetype at = 0;
    while (at < length) {
        const QChar c = pattern.at(at);
        if (c == u'\'') {
            // Quoted text; '' is a quote, inside or outside quotes.
            if (at + 1 < length && pattern.at(at + 1) == u'\'') {
                text += u'\'';
                at += 2;
                continue;
            }
            ++at;
            while (at < length) {
                if (pattern.at(at) == u'\'') {
                    if (at + 1 < length && pattern.at(at + 1) == u'\'') {
                        text += u'\'';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                text += pattern.at(at++);
            }
            continue;
        }
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
            int count = 0;
            while (at < length && pattern.at(at) == c) {
                ++count;
                ++at;
            }
            text += dateField(c, count, value, names);
            continue;
        }
        text += c;
        ++at;
    }
    return text;
}

}  // namespace calvora
