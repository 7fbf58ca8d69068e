#include "core/timezone/timezone_service.h"

#include <QDebug>

namespace calvora {

namespace {

const QString kUtc = QStringLiteral("UTC");

struct TimezoneRegistry {
    bool initialized = false;
    QTimeZone local;
};

TimezoneRegistry& registry() {
    // Process-wide on purpose: the machine's own zone is one for the process, whatever the container.
    static TimezoneRegistry instance;
    return instance;
}

QTimeZone localZone() {
    TimezoneService::initialize();
    return registry().local;
}

// Trimmed, or none when absent or blank.
std::optional<QString> presentName(const std::optional<QString>& name) {
    if (!name.has_value())
        return std::nullopt;
    QString trimmed = name->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

}  // namespace

ZonedDateTime::ZonedDateTime(DateTime instantUtc, QTimeZone zone)
    : instant_(instantUtc.toUtc()), zone_(std::move(zone)) {
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(instant_.millisecondsSinceEpoch(), QTimeZone::utc());
    offsetSeconds_ = zone_.isValid() ? zone_.offsetFromUtc(at) : 0;
    wall_ =
        DateTime::fromMicrosecondsSinceEpochUtc(instant_.microsecondsSinceEpoch() + qint64(offsetSeconds_) * 1000000);
}

bool ZonedDateTime::isDaylightTime() const {
    return zone_.isValid() &&
           zone_.isDaylightTime(QDateTime::fromMSecsSinceEpoch(instant_.millisecondsSinceEpoch(), QTimeZone::utc()));
}

QString ZonedDateTime::abbreviation() const {
    if (!zone_.isValid())
        return {};
    return zone_.abbreviation(QDateTime::fromMSecsSinceEpoch(instant_.millisecondsSinceEpoch(), QTimeZone::utc()));
}

QDateTime ZonedDateTime::toQDateTime() const {
    return QDateTime::fromMSecsSinceEpoch(instant_.millisecondsSinceEpoch(), zone_);
}

QString ZonedDateTime::toIsoString() const {
    QString text = wall_.toIsoString();
    text.chop(1);  // the "Z" of the UTC form the wall reading is kept in
    const int offset = offsetSeconds_;
    const int magnitude = offset < 0 ? -offset : offset;
    text += QString::asprintf("%c%02d:%02d", offset < 0 ? '-' : '+', magnitude / 3600, (magnitude % 3600) / 60);
    return text;
}

void TimezoneService::initialize() {
    TimezoneRegistry& state = registry();
    if (state.initialized)
        return;
    state.local = QTimeZone::systemTimeZone();
    if (!state.local.isValid())
        state.local = QTimeZone::utc();
    state.initialized = true;
}

bool TimezoneService::isInitialized() {
    return registry().initialized;
}

QTimeZone TimezoneService::getLocation(const QString& name) {
    const QByteArray id = name.toUtf8();
    if (!id.isEmpty() && QTimeZone::isTimeZoneIdAvailable(id)) {
        QTimeZone zone(id);
        if (zone.isValid())
            return zone;
    }
    qDebug().noquote() << QStringLiteral("[TimezoneService] Unknown timezone \"%1\", using local").arg(name);
    return localZone();
}

ZonedDateTime TimezoneService::convertToTimezone(const DateTime& instant, const QString& name) {
    return ZonedDateTime(instant.toUtc(), getLocation(name));
}

ZonedDateTime TimezoneService::nowIn(const QString& name) {
    return convertToTimezone(DateTime::nowUtc(), name);
}

QString TimezoneService::resolveCompanyTimezone(const std::optional<QString>& companyTimezone,
                                                const std::optional<QString>& userTimezone) {
    const std::optional<QString> company = presentName(companyTimezone);
    const std::optional<QString> user = presentName(userTimezone);
    if (!company.has_value())
        return user.value_or(kUtc);
    if (company->compare(kUtc, Qt::CaseInsensitive) == 0 && user.has_value())
        return *user;
    return *company;
}

QString TimezoneService::resolveUserTimezone(const std::optional<QString>& userTimezone) {
    return presentName(userTimezone).value_or(kUtc);
}

}  // namespace calvora
