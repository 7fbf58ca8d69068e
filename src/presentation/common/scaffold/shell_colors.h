#pragma once

#include <QColor>

namespace calvora {

// The fixed colours of the shell's banners and markers: states that must read the same in
// every theme (offline grey, sync blue, the time clock's break orange). Everything else the
// shell draws comes from the theme.
namespace ShellColors {
inline QColor onColored() {
    return QColor::fromRgba(0xFFFFFFFF);
}
inline QColor shade() {
    return QColor::fromRgba(0xFF000000);
}
inline QColor shadeAt(double opacity) {
    QColor c = shade();
    c.setAlphaF(opacity);
    return c;
}
inline QColor onColoredAt(double opacity) {
    QColor c = onColored();
    c.setAlphaF(opacity);
    return c;
}

inline QColor timeClockBreak() {
    return QColor::fromRgba(0xFFFF9800);
}
inline QColor timeClockRunning() {
    return QColor::fromRgba(0xFF43A047);
}
inline QColor timeClockDone() {
    return QColor::fromRgba(0xFF2196F3);
}

inline QColor offline() {
    return QColor::fromRgba(0xFF616161);
}
inline QColor syncing() {
    return QColor::fromRgba(0xFF1E88E5);
}
inline QColor syncPending() {
    return QColor::fromRgba(0xFFFB8C00);
}
inline QColor syncError() {
    return QColor::fromRgba(0xFFE53935);
}

inline QColor impersonation() {
    return QColor::fromRgba(0xFFFF8F00);
}
inline QColor support() {
    return QColor::fromRgba(0xFF2196F3);
}

inline QColor notificationSuccess() {
    return QColor::fromRgba(0xFF4CAF50);
}
inline QColor notificationStage() {
    return QColor::fromRgba(0xFF009688);
}
inline QColor notificationReminder() {
    return QColor::fromRgba(0xFFFFA726);
}
inline QColor notificationAssigned() {
    return QColor::fromRgba(0xFF3F51B5);
}
inline QColor notificationChat() {
    return QColor::fromRgba(0xFF2196F3);
}
}  // namespace ShellColors

}  // namespace calvora
