#include "core/theme/app_glass.h"

namespace calvora {

namespace {
const QColor kGlassWhite = QColor::fromRgba(0xFFFFFFFF);
}

QColor AppGlass::surfaceFill(const ColorScheme& scheme) {
    return withOpacity(scheme.surface, scheme.isDark() ? 0.64 : 0.7);
}

QColor AppGlass::overlayFill(const ColorScheme& scheme) {
    const QColor base = scheme.surfaceContainerHigh.isValid() ? scheme.surfaceContainerHigh : scheme.surface;
    return withOpacity(base, 0.93);
}

QColor AppGlass::inputFill(Brightness brightness) {
    return withOpacity(kGlassWhite, brightness == Brightness::dark ? 0.1 : 0.62);
}

QColor AppGlass::border(Brightness brightness) {
    return withOpacity(kGlassWhite, brightness == Brightness::dark ? 0.12 : 0.7);
}

QColor AppGlass::tintFill(const QColor& color, Brightness brightness) {
    return withOpacity(color, brightness == Brightness::dark ? 0.32 : 0.24);
}

QColor AppGlass::tintBorder(const QColor& color) {
    return withOpacity(color, 0.52);
}

RoundedShape AppGlass::tintedCardShape(const AppThemeData& theme, const QColor& color) {
    RoundedShape shape = theme.card.shape;
    shape.side = BorderSide{tintBorder(color), 1.0};
    return shape;
}

}  // namespace calvora
