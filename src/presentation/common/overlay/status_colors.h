#pragma once

#include <QColor>

namespace calvora {

// The fixed status colours the shared views agree on; they mean the same in every theme.
namespace StatusColors {
// Pending, awaiting.
inline QColor pending() {
    return QColor::fromRgba(0xFFF57C00);
}
// Paid, synced, success.
inline QColor success() {
    return QColor::fromRgba(0xFF4CAF50);
}
// Failure, destructive.
inline QColor failure() {
    return QColor::fromRgba(0xFFE53935);
}
// Warning.
inline QColor warning() {
    return QColor::fromRgba(0xFFFFA726);
}
// Inactive.
inline QColor inactive() {
    return QColor::fromRgba(0xFF9E9E9E);
}
// Neutral information (the brand slate).
inline QColor info() {
    return QColor::fromRgba(0xFF586F7D);
}
// The deeper orange of warning notices and its darker icon shade.
inline QColor warningStrong() {
    return QColor::fromRgba(0xFFFF9800);
}
inline QColor warningIcon() {
    return QColor::fromRgba(0xFFF57C00);
}
// The darker green of success icons on a success tint.
inline QColor successIcon() {
    return QColor::fromRgba(0xFF388E3C);
}
// White text and icons on a coloured message.
inline QColor onStatus() {
    return QColor::fromRgba(0xFFFFFFFF);
}
}  // namespace StatusColors

}  // namespace calvora
