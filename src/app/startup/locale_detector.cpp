#include "app/startup/locale_detector.h"

#include "core/format/app_currency.h"
#include "l10n/localization_constants.h"
#include "app/startup/startup_log.h"

#include <QDateTime>
#include <QTimeZone>

#include <climits>
#include <stdexcept>

namespace calvora {

namespace {

// One row of the zone table of a country: the zone when the whole-hour offset lies in
// [low, high].
struct ZoneRow {
    const char* country;
    int low;
    int high;
    const char* zone;
};

constexpr int kAnyOffset = INT_MIN;

constexpr ZoneRow kZoneRows[] = {
    {"BR", -3, -2, "America/Sao_Paulo"},
    {"BR", -4, -4, "America/Manaus"},
    {"BR", -5, -5, "America/Rio_Branco"},
    {"BR", kAnyOffset, 0, "America/Sao_Paulo"},
    {"US", -5, -4, "America/New_York"},
    {"US", -6, -5, "America/Chicago"},
    {"US", -7, -6, "America/Denver"},
    {"US", -8, -7, "America/Los_Angeles"},
    {"US", -9, -9, "America/Anchorage"},
    {"US", -10, -10, "Pacific/Honolulu"},
    {"US", kAnyOffset, 0, "America/New_York"},
    {"CA", -5, -4, "America/Toronto"},
    {"CA", -7, -6, "America/Edmonton"},
    {"CA", -8, -7, "America/Vancouver"},
    {"CA", kAnyOffset, 0, "America/Toronto"},
    {"MX", -5, -5, "America/Cancun"},
    {"MX", -7, -6, "America/Mexico_City"},
    {"MX", -8, -8, "America/Tijuana"},
    {"MX", kAnyOffset, 0, "America/Mexico_City"},
    {"AU", 10, 11, "Australia/Sydney"},
    {"AU", 9, 10, "Australia/Brisbane"},
    {"AU", 8, 9, "Australia/Perth"},
    {"AU", kAnyOffset, 0, "Australia/Sydney"},
    {"RU", 5, 5, "Asia/Yekaterinburg"},
    {"RU", 7, 7, "Asia/Novosibirsk"},
    {"RU", 10, 10, "Asia/Vladivostok"},
    {"RU", kAnyOffset, 0, "Europe/Moscow"},
    {"GB", kAnyOffset, 0, "Europe/London"},
    {"ES", kAnyOffset, 0, "Europe/Madrid"},
    {"FR", kAnyOffset, 0, "Europe/Paris"},
    {"DE", kAnyOffset, 0, "Europe/Berlin"},
    {"IT", kAnyOffset, 0, "Europe/Rome"},
    {"PT", kAnyOffset, 0, "Europe/Lisbon"},
    {"AR", kAnyOffset, 0, "America/Buenos_Aires"},
    {"CL", kAnyOffset, 0, "America/Santiago"},
    {"CO", kAnyOffset, 0, "America/Bogota"},
    {"PE", kAnyOffset, 0, "America/Lima"},
    {"VE", kAnyOffset, 0, "America/Caracas"},
    {"EC", kAnyOffset, 0, "America/Guayaquil"},
    {"NZ", kAnyOffset, 0, "Pacific/Auckland"},
    {"JP", kAnyOffset, 0, "Asia/Tokyo"},
    {"KR", kAnyOffset, 0, "Asia/Seoul"},
    {"CN", kAnyOffset, 0, "Asia/Shanghai"},
    {"IN", kAnyOffset, 0, "Asia/Kolkata"},
    {"AE", kAnyOffset, 0, "Asia/Dubai"},
    {"SA", kAnyOffset, 0, "Asia/Riyadh"},
    {"IL", kAnyOffset, 0, "Asia/Jerusalem"},
    {"ZA", kAnyOffset, 0, "Africa/Johannesburg"},
    {"EG", kAnyOffset, 0, "Africa/Cairo"},
    {"NG", kAnyOffset, 0, "Africa/Lagos"},
};

std::optional<QString> zoneByCountry(const QString& country, int hours) {
    for (const ZoneRow& row : kZoneRows) {
        if (country != QLatin1String(row.country)) {
            continue;
        }
        if (row.low == kAnyOffset || (hours >= row.low && hours <= row.high)) {
            return QString::fromLatin1(row.zone);
        }
    }
    return std::nullopt;
}

QString zoneByLanguage(const QString& language, int hours) {
    static const QMap<QString, QString> single{
        {QStringLiteral("pt"), QStringLiteral("America/Sao_Paulo")},
        {QStringLiteral("es"), QStringLiteral("America/Mexico_City")},
        {QStringLiteral("fr"), QStringLiteral("Europe/Paris")},
        {QStringLiteral("de"), QStringLiteral("Europe/Berlin")},
        {QStringLiteral("it"), QStringLiteral("Europe/Rome")},
        {QStringLiteral("ja"), QStringLiteral("Asia/Tokyo")},
        {QStringLiteral("zh"), QStringLiteral("Asia/Shanghai")},
        {QStringLiteral("ko"), QStringLiteral("Asia/Seoul")},
        {QStringLiteral("ar"), QStringLiteral("Asia/Riyadh")},
        {QStringLiteral("hi"), QStringLiteral("Asia/Kolkata")},
        {QStringLiteral("ru"), QStringLiteral("Europe/Moscow")},
    };
    if (language == QLatin1String("en")) {
        if (hours >= -5 && hours <= -4) {
            return QStringLiteral("America/New_York");
        }
        if (hours >= 0 && hours <= 1) {
            return QStringLiteral("Europe/London");
        }
        if (hours >= 10 && hours <= 11) {
            return QStringLiteral("Australia/Sydney");
        }
        return QStringLiteral("America/New_York");
    }
    return single.value(language, QStringLiteral("UTC"));
}

const QMap<QString, QString>& currencyTable() {
    static const QMap<QString, QString> table{
        {QStringLiteral("pt_BR"), QStringLiteral("BRL")}, {QStringLiteral("pt_PT"), QStringLiteral("EUR")},
        {QStringLiteral("pt"), QStringLiteral("BRL")},    {QStringLiteral("en_US"), QStringLiteral("USD")},
        {QStringLiteral("en_GB"), QStringLiteral("GBP")}, {QStringLiteral("en_AU"), QStringLiteral("AUD")},
        {QStringLiteral("en_CA"), QStringLiteral("CAD")}, {QStringLiteral("en_NZ"), QStringLiteral("NZD")},
        {QStringLiteral("en_IE"), QStringLiteral("EUR")}, {QStringLiteral("en"), QStringLiteral("USD")},
        {QStringLiteral("es_ES"), QStringLiteral("EUR")}, {QStringLiteral("es_MX"), QStringLiteral("MXN")},
        {QStringLiteral("es_AR"), QStringLiteral("ARS")}, {QStringLiteral("es_CL"), QStringLiteral("CLP")},
        {QStringLiteral("es_CO"), QStringLiteral("COP")}, {QStringLiteral("es_PE"), QStringLiteral("PEN")},
        {QStringLiteral("es"), QStringLiteral("EUR")},    {QStringLiteral("de_DE"), QStringLiteral("EUR")},
        {QStringLiteral("de_AT"), QStringLiteral("EUR")}, {QStringLiteral("de_CH"), QStringLiteral("CHF")},
        {QStringLiteral("fr_FR"), QStringLiteral("EUR")}, {QStringLiteral("fr_CA"), QStringLiteral("CAD")},
        {QStringLiteral("fr_CH"), QStringLiteral("CHF")}, {QStringLiteral("fr"), QStringLiteral("EUR")},
        {QStringLiteral("it"), QStringLiteral("EUR")},    {QStringLiteral("ja"), QStringLiteral("JPY")},
        {QStringLiteral("zh_CN"), QStringLiteral("CNY")}, {QStringLiteral("zh_TW"), QStringLiteral("TWD")},
        {QStringLiteral("zh"), QStringLiteral("CNY")},    {QStringLiteral("ko"), QStringLiteral("KRW")},
        {QStringLiteral("ar_AE"), QStringLiteral("AED")}, {QStringLiteral("ar_SA"), QStringLiteral("SAR")},
        {QStringLiteral("ar"), QStringLiteral("SAR")},    {QStringLiteral("hi"), QStringLiteral("INR")},
        {QStringLiteral("ru"), QStringLiteral("RUB")},    {QStringLiteral("nl"), QStringLiteral("EUR")},
        {QStringLiteral("pl"), QStringLiteral("PLN")},    {QStringLiteral("tr"), QStringLiteral("TRY")},
        {QStringLiteral("he"), QStringLiteral("ILS")},    {QStringLiteral("de"), QStringLiteral("EUR")},
    };
    return table;
}

const QMap<QString, QString>& zoneCountryTable() {
    static const QMap<QString, QString> table = [] {
        const struct {
            const char* country;
            QStringList zones;
        } rows[] = {
            {"CA",
             {"America/Toronto", "America/Montreal", "America/Vancouver", "America/Edmonton", "America/Winnipeg",
              "America/Regina", "America/Halifax", "America/Moncton", "America/St_Johns"}},
            {"GB", {"Europe/London"}},
            {"PT", {"Europe/Lisbon", "Atlantic/Azores", "Atlantic/Madeira"}},
            {"ES", {"Europe/Madrid", "Atlantic/Canary"}},
            {"FR", {"Europe/Paris"}},
            {"DE", {"Europe/Berlin"}},
            {"IT", {"Europe/Rome"}},
            {"AR", {"America/Buenos_Aires"}},
            {"CL", {"America/Santiago"}},
            {"CO", {"America/Bogota"}},
            {"MX",
             {"America/Mexico_City", "America/Monterrey", "America/Tijuana", "America/Cancun", "America/Merida",
              "America/Chihuahua", "America/Hermosillo", "America/Mazatlan", "America/Matamoros",
              "America/Bahia_Banderas"}},
            {"BR",
             {"America/Sao_Paulo", "America/Fortaleza", "America/Recife", "America/Bahia", "America/Belem",
              "America/Maceio", "America/Araguaina", "America/Manaus", "America/Cuiaba", "America/Campo_Grande",
              "America/Porto_Velho", "America/Rio_Branco", "America/Boa_Vista", "America/Santarem", "America/Noronha"}},
        };
        QMap<QString, QString> map;
        for (const auto& row : rows) {
            for (const QString& zone : row.zones) {
                map.insert(zone, QString::fromLatin1(row.country));
            }
        }
        return map;
    }();
    return table;
}

QCoro::Task<QString> systemTimezoneIdentifier() {
    const QString zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    if (zone.isEmpty()) {
        throw std::runtime_error("the system names no time zone");
    }
    co_return zone;
}

}  // namespace

LocaleDetector::LocaleDetector() = default;

LocaleDetector::LocaleDetector(Options options) : options_(std::move(options)) {
}

int LocaleDetector::currentOffsetHours() const {
    const int seconds =
        options_.utcOffsetSeconds ? *options_.utcOffsetSeconds : QDateTime::currentDateTime().offsetFromUtc();
    return seconds / 3600;  // toward zero: -3:30 gives -3
}

Locale LocaleDetector::detectLocale() const {
    return options_.platformLocale ? *options_.platformLocale : Locale::fromQLocale(QLocale::system());
}

QString LocaleDetector::localeCodeFor(const Locale& locale) {
    if (locale.hasCountry()) {
        return locale.languageCode() + u'-' + locale.countryCode();
    }
    if (locale.languageCode() == QLatin1String("pt")) {
        return QStringLiteral("pt-BR");
    }
    if (locale.languageCode() == QLatin1String("es")) {
        return QStringLiteral("es-ES");
    }
    return QStringLiteral("en-US");
}

QString LocaleDetector::detectLocaleCode() const {
    return localeCodeFor(detectLocale());
}

QCoro::Task<QString> LocaleDetector::detectTimezoneIdentifierAsync() {
    if (cachedZone_) {
        QString cached = *cachedZone_;  // a copy: co_return moves from what it is given
        co_return cached;
    }
    try {
        TimezoneService service = options_.timezoneService;
        QCoro::Task<QString> asking = service ? service() : systemTimezoneIdentifier();
        QString zone = co_await asking;
        cachedZone_ = zone;
        co_return zone;
    } catch (const std::exception& error) {
        logStartupWarning(QStringLiteral("Failed to detect timezone async: ") + QString::fromUtf8(error.what()));
    } catch (...) {
        logStartupWarning(QStringLiteral("Failed to detect timezone async: unknown error"));
    }
    co_return detectTimezoneIdentifier();
}

QString LocaleDetector::timezoneEstimateFor(const Locale& locale, int offsetHours) {
    if (locale.hasCountry()) {
        if (std::optional<QString> zone = zoneByCountry(locale.countryCode(), offsetHours)) {
            return *zone;
        }
    }
    return zoneByLanguage(locale.languageCode(), offsetHours);
}

QString LocaleDetector::detectTimezoneIdentifier() const {
    if (cachedZone_) {
        return *cachedZone_;
    }
    return timezoneEstimateFor(detectLocale(), currentOffsetHours());
}

QString LocaleDetector::currencyOrUsd(const std::optional<QString>& code) {
    if (code && AppCurrency::fromCode(*code).code() == *code) {
        return *code;
    }
    return QStringLiteral("USD");
}

QString LocaleDetector::currencyFor(const Locale& locale) {
    const QMap<QString, QString>& table = currencyTable();
    std::optional<QString> code;
    if (locale.hasCountry()) {
        const QString key = locale.languageCode() + u'_' + locale.countryCode();
        if (table.contains(key)) {
            code = table.value(key);
        }
    }
    if (!code && table.contains(locale.languageCode())) {
        code = table.value(locale.languageCode());
    }
    return currencyOrUsd(code);
}

QString LocaleDetector::detectCurrency() const {
    return currencyFor(detectLocale());
}

QString LocaleDetector::measurementUnitFor(const Locale& locale) {
    QString country = locale.countryCode();
    if (country.isEmpty()) {
        const QString& language = locale.languageCode();
        if (language == QLatin1String("en")) {
            country = QStringLiteral("US");
        } else if (language == QLatin1String("pt")) {
            country = QStringLiteral("BR");
        } else if (language == QLatin1String("es")) {
            country = QStringLiteral("ES");
        }
    }
    const bool imperial =
        country == QLatin1String("US") || country == QLatin1String("LR") || country == QLatin1String("MM");
    return imperial ? QStringLiteral("imperial") : QStringLiteral("metric");
}

QString LocaleDetector::detectMeasurementUnit() const {
    return measurementUnitFor(detectLocale());
}

std::optional<QString> LocaleDetector::countryFromTimezone(const QString& zone) {
    if (zone.startsWith(QLatin1String("Australia/"))) {
        return QStringLiteral("AU");
    }
    if (zone.startsWith(QLatin1String("America/Argentina/"))) {
        return QStringLiteral("AR");
    }
    const QMap<QString, QString>& table = zoneCountryTable();
    if (table.contains(zone)) {
        return table.value(zone);
    }
    return std::nullopt;
}

std::pair<QString, QString> LocaleDetector::currencyAndUnitFor(const QString& currency, const QString& deviceCountry,
                                                               const QString& zone, const QString& unit) {
    const std::optional<QString> zoneCountry = countryFromTimezone(zone);
    if (!zoneCountry) {
        return {currency, unit};
    }
    if (!deviceCountry.isEmpty() && deviceCountry != QLatin1String("US")) {
        return {currency, unit};
    }
    const QString zoneCurrency = LocalizationConstants::getDefaultCurrency(*zoneCountry);
    return {zoneCurrency, *zoneCountry == QLatin1String("CA") ? unit : QStringLiteral("metric")};
}

QCoro::Task<QMap<QString, QString>> LocaleDetector::detectAllSettingsAsync() {
    QCoro::Task<QString> detecting = detectTimezoneIdentifierAsync();
    const QString zone = co_await detecting;
    const Locale device = detectLocale();
    const auto [currency, unit] =
        currencyAndUnitFor(currencyFor(device), device.countryCode(), zone, measurementUnitFor(device));
    QMap<QString, QString> settings;
    settings.insert(QStringLiteral("locale"), localeCodeFor(device));
    settings.insert(QStringLiteral("timezone"), zone);
    settings.insert(QStringLiteral("currency"), currency);
    settings.insert(QStringLiteral("measurement_unit"), unit);
    co_return settings;
}

QCoro::Task<Json> LocaleDetector::detectAllSettingsJson(std::shared_ptr<LocaleDetector> detector) {
    QCoro::Task<QMap<QString, QString>> detecting = detector->detectAllSettingsAsync();
    const QMap<QString, QString> settings = co_await detecting;
    Json object = Json::object();
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        object[it.key().toStdString()] = it.value().toStdString();
    }
    co_return object;
}

std::optional<QString> LocaleDetector::cachedTimezone() const {
    return cachedZone_;
}

}  // namespace calvora
