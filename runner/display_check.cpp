#include "display_check.h"

#include <QByteArray>

#include <xcb/xcb.h>

#include <cstring>

namespace calvora::runner {

namespace {

QByteArray requestedPlatform(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            return QByteArray(argv[i + 1]);
        }
    }
    return qgetenv("QT_QPA_PLATFORM");
}

bool x11Reachable(QString* reason) {
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) {
        *reason = QStringLiteral("no display available (DISPLAY is not set)");
        return false;
    }
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const bool ok = connection != nullptr && xcb_connection_has_error(connection) == 0;
    if (connection != nullptr) {
        xcb_disconnect(connection);
    }
    if (!ok) {
        *reason =
            QStringLiteral("no display available (cannot connect to DISPLAY %1)").arg(QString::fromLocal8Bit(display));
    }
    return ok;
}

}  // namespace

bool displayAvailable(int argc, char** argv, QString* reason) {
    QString ignored;
    if (reason == nullptr) {
        reason = &ignored;
    }
    const QByteArray platform = requestedPlatform(argc, argv).split(':').constFirst();
    if (platform.isEmpty()) {
        if (!qgetenv("WAYLAND_DISPLAY").isEmpty()) {
            return true;
        }
        return x11Reachable(reason);
    }
    if (platform == "xcb") {
        return x11Reachable(reason);
    }
    if (platform.startsWith("wayland")) {
        if (qgetenv("WAYLAND_DISPLAY").isEmpty()) {
            *reason = QStringLiteral("no display available (WAYLAND_DISPLAY is not set)");
            return false;
        }
        return true;
    }
    return true;  // offscreen, minimal, vnc and the like need no display
}

}  // namespace calvora::runner
