#include "core/format/date_format_context.h"

#include "core/format/app_locale.h"
#include "core/format/clock_preference.h"
#include "core/format/date_pattern.h"
#include "l10n/localization_constants.h"

#include <QDate>
#include <QDateTime>
#include <QLoggingCategory>
#include <QTimeZone>

namespace calvora {

namespace {

Q_LOGGING_CATEGORY(lcDateFormat, "calvora.format.date")

QDate calendarDate(const DateTime& value) {
    return QDate(value.year(), value.month(), value.day());
}

// The words of formatRelative, chosen by the context's language as the text
// catalogue chooses (Portuguese, Spanish, Italian, else English).
struct RelativeWords {
    const char16_t* today;
    const char16_t* tomorrow;
    const char16_t* yesterday;
    const char16_t* inBefore;
    const char16_t* inAfter;
    const char16_t* agoBefore;
    const char16_t* agoAfter;
    const char16_t* at;
};

constexpr RelativeWords kRelativeEnglish{u"Today", u"Tomorrow", u"Yesterday", u"In ",
                                         u" days", u"",         u" days ago", u"at"};
constexpr RelativeWords kRelativePortuguese{u"Hoje", u"Amanhã", u"Ontem", u"Em ", u" dias", u"Há ", u" dias", u"às"};
constexpr RelativeWords kRelativeSpanish{u"Hoy", u"Mañana", u"Ayer", u"En ", u" días", u"Hace ", u" días", u"a las"};
constexpr RelativeWords kRelativeItalian{u"Oggi", u"Domani", u"Ieri", u"Tra ", u" giorni", u"", u" giorni fa", u"alle"};

const RelativeWords& relativeWordsFor(const Locale& locale) {
    const QString& language = locale.languageCode();
    if (language == u"pt")
        return kRelativePortuguese;
    if (language == u"es")
        return kRelativeSpanish;
    if (language == u"it")
        return kRelativeItalian;
    return kRelativeEnglish;
}

// A whole number, blanks around it allowed, with an optional sign.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

// Hours and minutes of a time text "H:mm" (seconds and beyond ignored).
std::optional<std::pair<int, int>> timeOfDay(const QString& timeString) {
    if (timeString.isEmpty())
        return std::nullopt;
    const QStringList parts = timeString.split(u':');
    if (parts.size() < 2)
        return std::nullopt;
    const auto hours = wholeNumber(parts.at(0));
    const auto minutes = wholeNumber(parts.at(1));
    if (!hours || !minutes)
        return std::nullopt;
    // A time outside the day would otherwise roll into another day's hours.
    if (*hours < 0 || *hours > 23 || *minutes < 0 || *minutes > 59)
        return std::nullopt;
    return std::pair{*hours, *minutes};
}

}  // namespace

DateFormatContext::DateFormatContext(Locale locale, QString timeFormat)
    : locale_(std::move(locale)), timeFormat_(std::move(timeFormat)) {
}

DateFormatContext DateFormatContext::fromLocale(const Locale& locale) {
    return DateFormatContext(locale, QStringLiteral("24h"));
}

DateFormatContext DateFormatContext::fromSettingsFields(const QString& settingsLocale, const QString& timeFormat) {
    return DateFormatContext(LocalizationConstants::getLocaleFromAppLocale(AppLocale::fromCode(settingsLocale).code()),
                             timeFormat);
}

DateFormatContext DateFormatContext::fromLocaleAndClock(const Locale& locale) {
    return DateFormatContext(locale, ClockPreference::isTwelveHour() ? QStringLiteral("12h") : QStringLiteral("24h"));
}

QString DateFormatContext::formatDate(const DateTime& value) const {
    return formatDatePattern(value, datePatternFor(DateSkeleton::yMd, locale_), locale_);
}

QString DateFormatContext::formatShortDate(const DateTime& value) const {
    return formatDatePattern(value, datePatternFor(DateSkeleton::MMMd, locale_), locale_);
}

QString DateFormatContext::formatFullDate(const DateTime& value) const {
    return formatDatePattern(value, QStringLiteral("EEEE, d MMMM yyyy"), locale_);
}

QString DateFormatContext::formatDayOfMonth(const DateTime& value) const {
    return formatDatePattern(value, datePatternFor(DateSkeleton::d, locale_), locale_);
}

QString DateFormatContext::formatWeekdayShort(const DateTime& value) const {
    return formatDatePattern(value, datePatternFor(DateSkeleton::E, locale_), locale_);
}

QString DateFormatContext::formatTime(const DateTime& value) const {
    const DateSkeleton skeleton = usesTwelveHourClock() ? DateSkeleton::jm : DateSkeleton::Hm;
    return formatDatePattern(value, datePatternFor(skeleton, locale_), locale_);
}

QString DateFormatContext::formatDateTime(const DateTime& value) const {
    return formatDate(value) + u' ' + formatTime(value);
}

QString DateFormatContext::formatShortDateWithTime(const DateTime& value) const {
    return formatShortDate(value) + u' ' + formatTime(value);
}

QString DateFormatContext::formatChatStamp(const DateTime& value, const std::optional<DateTime>& now) const {
    const DateTime local = value.toLocal();
    const DateTime today = now.value_or(DateTime::nowUtc()).toLocal();
    if (calendarDate(local) == calendarDate(today))
        return formatTime(local);
    return formatShortDate(local) + u' ' + formatTime(local);
}

QStringList DateFormatContext::weekdayShorts() const {
    QStringList names;
    for (int i = 0; i < 7; ++i) {
        // 1 January 2024 was a Monday.
        const DateTime day = DateTime::local(2024, 1, 1 + i);
        QString name = formatWeekdayShort(day);
        if (name.endsWith(u'.'))
            name.chop(1);
        names << name;
    }
    return names;
}

QString DateFormatContext::formatForApi(const DateTime& value) {
    return DateFormatter::formatForApi(value);
}

QString DateFormatter::format(const DateTime& value, const Locale& locale) {
    return formatDatePattern(value, datePatternFor(DateSkeleton::yMMMd, locale), locale);
}

QString DateFormatter::formatForApi(const DateTime& value) {
    return formatDatePattern(value, QStringLiteral("yyyy-MM-dd"), Locale());
}

DateTime convertToTimezone(const DateTime& value, const QString& zoneName) {
    QTimeZone zone(zoneName.trimmed().toUtf8());
    if (!zone.isValid()) {
        qCInfo(lcDateFormat).noquote()
            << QStringLiteral("[TimezoneService] Unknown timezone \"%1\", using local").arg(zoneName);
        zone = QTimeZone::systemTimeZone();
    }
    const qint64 micros = value.microsecondsSinceEpoch();
    const qint64 millis = micros >= 0 ? micros / 1000 : -((-micros + 999) / 1000);
    const int extraMicros = int(micros - millis * 1000);
    const QDateTime inZone = QDateTime::fromMSecsSinceEpoch(millis, zone);
    const QDate date = inZone.date();
    const QTime time = inZone.time();
    return DateTime::local(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(),
                           time.msec(), extraMicros);
}

QString formatShortDateInTz(const DateTime& value, const DateFormatContext& context, const QString& zoneName) {
    return context.formatShortDate(convertToTimezone(value, zoneName));
}

QString formatShortDateTimeInTz(const DateTime& value, const DateFormatContext& context, const QString& zoneName) {
    return context.formatShortDateWithTime(convertToTimezone(value, zoneName));
}

QString formatRelative(const DateTime& value, const DateFormatContext& context, int nearDays, const QString& timeString,
                       const std::optional<DateTime>& now) {
    const DateTime local = value.toLocal();
    const DateTime present = now.value_or(DateTime::nowUtc()).toLocal();
    const QDate today = calendarDate(present);
    const QDate day = calendarDate(local);
    // Calendar days, so a daylight-saving change on the way does not shift the count.
    const qint64 n = today.daysTo(day);
    const RelativeWords& words = relativeWordsFor(context.locale());

    QString dayText;
    if (n == 0) {
        dayText = QString::fromUtf16(words.today);
    } else if (n == 1) {
        dayText = QString::fromUtf16(words.tomorrow);
    } else if (n == -1) {
        dayText = QString::fromUtf16(words.yesterday);
    } else if (n >= 2 && n <= nearDays) {
        dayText = QString::fromUtf16(words.inBefore) + QString::number(n) + QString::fromUtf16(words.inAfter);
    } else if (n <= -2 && n >= -qint64(nearDays)) {
        dayText = QString::fromUtf16(words.agoBefore) + QString::number(-n) + QString::fromUtf16(words.agoAfter);
    } else if (local.year() == present.year()) {
        dayText = context.formatShortDate(local);
    } else {
        dayText = context.formatDate(local);
    }

    const auto time = timeOfDay(timeString);
    if (!time)
        return dayText;
    const DateTime at = DateTime::local(local.year(), local.month(), local.day(), time->first, time->second);
    return dayText + u' ' + QString::fromUtf16(words.at) + u' ' + context.formatTime(at);
}

}  // namespace calvora
