#include "app/startup/app_info.h"

#include "core/crash/crash_dsn.h"

#include <QCoreApplication>

namespace calvora {

namespace detail {

// Lives in coroutine frames, so it may not be in an anonymous namespace.
struct AppInfoValues {
    QString version;
    QString buildNumber;
    Json device = Json::object();
    AppInfo::PackageInfoSource source;
};

}  // namespace detail

using detail::AppInfoValues;

namespace {



AppInfoValues& appInfoValues() {
    static AppInfoValues values;
    return values;
}

AppInfo::PackageInfo applicationPackageInfo() {
    const QString full = QCoreApplication::applicationVersion();
    const qsizetype plus = full.indexOf(u'+');
    if (plus < 0) {
        return {full, QString()};
    }
    return {full.left(plus), full.mid(plus + 1)};
}

}  // namespace

QString EnvConfig::crashReportDsn() {
    return crashReportDsnSetting();
}

bool EnvConfig::crashReportingEnabled() {
    return true;
}

QCoro::Task<> AppInfo::load() {
    AppInfoValues& values = appInfoValues();
    try {
        const PackageInfo info = values.source ? values.source() : applicationPackageInfo();
        values.version = info.version;
        values.buildNumber = info.buildNumber;
    } catch (...) {
        // The package information stays as it was.
    }
    values.device = Json{{"os", "linux"}};
    co_return;
}

QString AppInfo::version() {
    return appInfoValues().version;
}

QString AppInfo::buildNumber() {
    return appInfoValues().buildNumber;
}

Json AppInfo::device() {
    return appInfoValues().device;
}

QString AppInfo::fullVersion() {
    const AppInfoValues& values = appInfoValues();
    return values.buildNumber.isEmpty() ? values.version : values.version + u'+' + values.buildNumber;
}

void AppInfo::setPackageInfoSource(PackageInfoSource source) {
    appInfoValues().source = std::move(source);
}

void AppInfo::resetForTests() {
    appInfoValues() = AppInfoValues{};
}

}  // namespace calvora
