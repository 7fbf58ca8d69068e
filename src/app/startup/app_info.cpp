#include "app/startup/app_info.h"

#include "core/crash/crash_dsn.h"

#include <QCoreApplication>

namespace calvora {

namespace {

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

AppInfo::AppInfo(PackageInfoSource source) : source_(std::move(source)) {
}

void AppInfo::load() {
    try {
        const PackageInfo info = source_ ? source_() : applicationPackageInfo();
        version_ = info.version;
        buildNumber_ = info.buildNumber;
    } catch (...) {
        // The package information stays as it was.
    }
    device_ = Json{{"os", "linux"}};
}

QString AppInfo::version() const {
    return version_;
}

QString AppInfo::buildNumber() const {
    return buildNumber_;
}

Json AppInfo::device() const {
    return device_;
}

QString AppInfo::fullVersion() const {
    return buildNumber_.isEmpty() ? version_ : version_ + u'+' + buildNumber_;
}

}  // namespace calvora
