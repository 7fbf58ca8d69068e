#pragma once

#include "core/theme/color_scheme.h"

#include <QColor>

namespace calvora {

// Yellow and orange status colours darkened on a light theme so that text and icons in
// them stay readable; on a dark theme, and for every other colour, the colour unchanged.
// Compared exactly: 0xFFFFCA28, 0xFFFFC107 and 0xFFFFB300 give 0xFFFF8F00; 0xFFFFA726,
// 0xFFFF9800 and 0xFFFB8C00 give 0xFFEF6C00.
QColor readableWarmColor(const QColor& color, Brightness brightness);

}  // namespace calvora
