#pragma once

// The fixed colours of the first-run and profile screens: the ones that carry a meaning of
// their own (success, warning, danger) and the brand accents of the onboarding pages. All
// other colours come from the theme.
#include <QColor>

namespace calvora::OnboardingColors {

// A done or available state: "Available!", "Location set".
inline const QColor success = QColor::fromRgba(0xFF4CAF50);
// The brand slate of the permission pages and of the welcome and ready steps.
inline const QColor accent = QColor::fromRgba(0xFF586F7D);
// The dark page behind the permission requests.
inline const QColor permissionBackground = QColor::fromRgba(0xFF0F172A);
// Accents of the tour's intro steps.
inline const QColor stepClients = QColor::fromRgba(0xFF8D99A6);
inline const QColor stepBoard = QColor::fromRgba(0xFF4CAF50);
inline const QColor stepDrawing = QColor::fromRgba(0xFFB8C4CE);
inline const QColor stepQuotes = QColor::fromRgba(0xFFFFA726);
// The profile's danger zone and the notice of a pending deletion.
inline const QColor danger = QColor::fromRgba(0xFFE53935);
inline const QColor warning = QColor::fromRgba(0xFFFF9800);
inline const QColor warningDeep = QColor::fromRgba(0xFFF57C00);
inline const QColor warningText = QColor::fromRgba(0xFFEF6C00);

}  // namespace calvora::OnboardingColors
