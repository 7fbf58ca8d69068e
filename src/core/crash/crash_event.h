#pragma once

// One event of the crash reporter: what went wrong, where, and what the program was doing.
// The reporter's filter reads it (crash_noise_rules.h) and the transport sends its JSON form.

#include "core/json/json.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace calvora {

struct CrashFrame {
    QString fileName;
    QString absolutePath;
    QString function;
    bool inApp = false;

    bool operator==(const CrashFrame&) const = default;
};

struct CrashException {
    QString type;
    QString value;
    QList<CrashFrame> frames;

    bool operator==(const CrashException&) const = default;
};

struct CrashBreadcrumb {
    QString message;
    QDateTime timestamp;

    bool operator==(const CrashBreadcrumb&) const = default;
};

// The toolkit's own error details ("library", "context", "information").
struct ToolkitErrorDetails {
    QString library;
    QString context;
    QString information;

    bool operator==(const ToolkitErrorDetails&) const = default;
};

struct CrashEvent {
    QList<CrashException> exceptions;
    std::optional<QString> message;      // the formatted message
    std::optional<QString> transaction;  // the transaction name
    QString platform = QStringLiteral("native");
    QString level = QStringLiteral("error");
    QDateTime timestamp;
    QList<CrashBreadcrumb> breadcrumbs;
    // The toolkit's lifecycle state ("resumed", "inactive", ...), when known.
    std::optional<QString> toolkitLifecycleState;
    std::optional<ToolkitErrorDetails> toolkitErrorDetails;
    // The app context's in-foreground flag; none when the context does not say.
    std::optional<bool> inForeground;
    QMap<QString, QString> tags;
    // Free text that goes with the event (the router's error message of a route miss).
    std::optional<QString> context;

    // Filled by the reporter when it sends.
    QString eventId;
    QString environment;
    QString release;

    bool operator==(const CrashEvent&) const = default;

    // The body sent to the reporting service.
    Json toJson() const;
};

}  // namespace calvora
