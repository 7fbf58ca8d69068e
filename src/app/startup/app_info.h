#pragma once

#include "core/json/json.h"
#include "core/state/providers.h"

#include <QString>

#include <functional>
#include <memory>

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
// tickets carry them. UI thread only.
class AppInfo {
public:
    struct PackageInfo {
        QString version;
        QString buildNumber;
    };
    // Where the package information comes from; empty: the application object's version
    // ("0.1.0+1" gives version 0.1.0 and build 1).
    using PackageInfoSource = std::function<PackageInfo()>;

    explicit AppInfo(PackageInfoSource source = {});

    // Reads the package information (a failure leaves version and build number as they
    // were) and the device description. Never fails.
    void load();

    QString version() const;
    QString buildNumber() const;
    // {"os": "linux"}: this desktop build.
    Json device() const;
    // The version, then "+" and the build number when there is one.
    QString fullVersion() const;

private:
    PackageInfoSource source_;
    QString version_;
    QString buildNumber_;
    Json device_ = Json::object();
};

// The program's information. Start-up overrides it with the object its preparation step
// loads, so the root view's container and the support tickets see the loaded values;
// tests override it with their own package information.
inline const Provider<std::shared_ptr<AppInfo>> appInfoProvider{"appInfoProvider",
                                                                [](Ref) { return std::make_shared<AppInfo>(); }};

}  // namespace calvora
