#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace calvora {

// Where crash events go, read from the DSN setting
// "<scheme>://<key>@<host>[:<port>]/[<path>/]<project>": the store endpoint
// "<scheme>://<host>[:<port>]/[<path>/]api/<project>/store/" and the key that signs each
// request. The key is a credential: it goes into the request header only, never into logs.
struct CrashDsn {
    QUrl storeEndpoint;
    QString publicKey;

    // None for an empty text; throws std::invalid_argument (without the key in its message)
    // for a text that is not a DSN.
    static std::optional<CrashDsn> parse(const QString& text);

    // The "X-Sentry-Auth" header value of a request.
    QString authHeader(const QString& clientName) const;
};

// The DSN setting: the environment variable CALVORA_CRASH_REPORT_DSN when set, else the
// value the program was built with (empty: crash reporting stays off).
QString crashReportDsnSetting();

}  // namespace calvora
