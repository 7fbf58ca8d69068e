#pragma once

#include <QColor>

#include <array>

namespace calvora {

// Shared colours of the core. Screens take theirs from the theme; these are the few
// fixed ones that carry meaning of their own.
namespace AppColors {

// The person palette: the stable colour of each person on boards and maps (personColors),
// in slot order: blue, green, orange, purple, red, teal, brown, indigo, pink, amber.
inline const std::array<QColor, 10> personPalette = {
    QColor::fromRgba(0xFF2196F3), QColor::fromRgba(0xFF4CAF50), QColor::fromRgba(0xFFFF9800),
    QColor::fromRgba(0xFF9C27B0), QColor::fromRgba(0xFFF44336), QColor::fromRgba(0xFF009688),
    QColor::fromRgba(0xFF795548), QColor::fromRgba(0xFF3F51B5), QColor::fromRgba(0xFFE91E63),
    QColor::fromRgba(0xFFFFC107),
};

// Text on a light background: black at 87 % opacity; on a dark one: opaque white.
inline const QColor foregroundOnLight = QColor::fromRgba(0xDE000000);
inline const QColor foregroundOnDark = QColor::fromRgba(0xFFFFFFFF);

}  // namespace AppColors

}  // namespace calvora
