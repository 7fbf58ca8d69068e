#pragma once

#include "core/json/json.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace calvora {

// Values the program was built with.
class EnvConfig {
public:
    EnvConfig() = delete;

    // The environment the crash reporter files events under.
    static QString crashReportEnvironment() { return QStringLiteral("production"); }
    // The crash-reporting service's DSN (a build setting, overridable by the environment
    // variable CALVORA_CRASH_REPORT_DSN); empty: crash reporting off.
    static QString crashReportDsn();
    // Whether this build reports crashes at all (on; a DSN is still needed).
    static bool crashReportingEnabled();
};

// The program's version and the device it runs on, empty until load() has run. Support
// tickets carry them.
class AppInfo {
public:
    AppInfo() = delete;

    struct PackageInfo {
        QString version;
        QString buildNumber;
    };
    using PackageInfoSource = std::function<PackageInfo()>;

    // Reads the package information (a failure leaves version and build number as they
    // were) and the device description. Never fails.
    static QCoro::Task<> load();

    static QString version();
    static QString buildNumber();
    // {"os": "linux"}: this desktop build.
    static Json device();
    // The version, then "+" and the build number when there is one.
    static QString fullVersion();

    // Where the package information comes from; empty: the application object's version
    // ("0.1.0+1" gives version 0.1.0 and build 1).
    static void setPackageInfoSource(PackageInfoSource source);
    // Back to nothing loaded (tests).
    static void resetForTests();
};

}  // namespace calvora
