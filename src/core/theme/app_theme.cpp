#include "core/theme/app_theme.h"

#include "core/theme/app_glass.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace calvora {

namespace {

QColor themeArgb(QRgb argb) {
    return QColor::fromRgba(argb);
}

TextStyle themeText(double size, FontWeight weight, double letterSpacing = 0,
                    std::optional<QColor> color = std::nullopt) {
    return TextStyle{size, weight, letterSpacing, color};
}

TextTheme buildTextTheme(bool dark) {
    // The dark theme colours its text itself; the light one leaves it to the scheme.
    const std::optional<QColor> strong = dark ? std::optional<QColor>(themeArgb(0xFFFFFFFF)) : std::nullopt;
    const std::optional<QColor> muted = dark ? std::optional<QColor>(themeArgb(0xFFB3B3B3)) : std::nullopt;
    TextTheme t;
    t.displayLarge = themeText(57, FontWeight::w400, -0.25, strong);
    t.displayMedium = themeText(45, FontWeight::w400, 0, strong);
    t.displaySmall = themeText(36, FontWeight::w400, 0, strong);
    t.headlineLarge = themeText(32, FontWeight::w600, 0, strong);
    t.headlineMedium = themeText(28, FontWeight::w600, 0, strong);
    t.headlineSmall = themeText(24, FontWeight::w600, 0, strong);
    t.titleLarge = themeText(22, FontWeight::w500, 0, strong);
    t.titleMedium = themeText(16, FontWeight::w500, 0.15, strong);
    t.titleSmall = themeText(14, FontWeight::w500, 0.1, strong);
    t.bodyLarge = themeText(16, FontWeight::w400, 0.5, strong);
    t.bodyMedium = themeText(14, FontWeight::w400, 0.25, strong);
    t.bodySmall = themeText(12, FontWeight::w400, 0.4, muted);
    t.labelLarge = themeText(14, FontWeight::w500, 0.1, strong);
    t.labelMedium = themeText(12, FontWeight::w500, 0.5, strong);
    t.labelSmall = themeText(11, FontWeight::w500, 0.5, muted);
    return t;
}

}  // namespace

const TextStyle& TextTheme::style(TextRole role) const {
    switch (role) {
        case TextRole::displayLarge:
            return displayLarge;
        case TextRole::displayMedium:
            return displayMedium;
        case TextRole::displaySmall:
            return displaySmall;
        case TextRole::headlineLarge:
            return headlineLarge;
        case TextRole::headlineMedium:
            return headlineMedium;
        case TextRole::headlineSmall:
            return headlineSmall;
        case TextRole::titleLarge:
            return titleLarge;
        case TextRole::titleMedium:
            return titleMedium;
        case TextRole::titleSmall:
            return titleSmall;
        case TextRole::bodyLarge:
            return bodyLarge;
        case TextRole::bodyMedium:
            return bodyMedium;
        case TextRole::bodySmall:
            return bodySmall;
        case TextRole::labelLarge:
            return labelLarge;
        case TextRole::labelMedium:
            return labelMedium;
        case TextRole::labelSmall:
            return labelSmall;
    }
    return bodyMedium;
}

QColor AppThemeData::textColor(TextRole role) const {
    const TextStyle& style = textTheme.style(role);
    return style.color ? *style.color : colorScheme.onSurface;
}

QFont AppThemeData::font(TextRole role, double textScale) const {
    return font(textTheme.style(role), textScale);
}

QFont AppThemeData::font(const TextStyle& style, double textScale) const {
    QFont result;
    // Roboto when installed; otherwise the nearest sans-serif face of the system.
    result.setFamilies({fontFamily, QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans")});
    result.setStyleHint(QFont::SansSerif);
    const double scale = std::isfinite(textScale) && textScale > 0 ? textScale : 1.0;
    result.setPixelSize(std::max(1, int(std::lround(style.fontSize * scale))));
    result.setWeight(QFont::Weight(int(style.fontWeight)));
    result.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
    return result;
}

RoundedShape AppThemeData::effectiveErrorBorder() const {
    if (input.errorBorder)
        return *input.errorBorder;
    return RoundedShape{input.enabledBorder.radius, BorderSide{colorScheme.error, 1.0}};
}

AppThemeData AppThemeData::withDialogConstraints(const BoxConstraints& constraints,
                                                 std::optional<EdgeInsets> insetPadding) const {
    AppThemeData copy = *this;
    copy.dialog.constraints = constraints;
    if (insetPadding)
        copy.dialog.insetPadding = insetPadding;
    return copy;
}

AppThemeData AppTheme::lightTheme(const std::optional<QColor>& seed, double paddingScale, double radiusScale) {
    return theme(Brightness::light, seed, paddingScale, radiusScale);
}

AppThemeData AppTheme::darkTheme(const std::optional<QColor>& seed, double paddingScale, double radiusScale) {
    return theme(Brightness::dark, seed, paddingScale, radiusScale);
}

AppThemeData AppTheme::theme(Brightness brightness, const std::optional<QColor>& seed, double paddingScale,
                             double radiusScale) {
    const bool dark = brightness == Brightness::dark;
    const double p = paddingScale;
    const ColorScheme scheme = schemeFor(seed, brightness);
    // Some components keep the brand colour under any seed colour.
    const QColor brand = themeArgb(dark ? kBrandColorDark : kBrandColor);
    const QColor overlay = AppGlass::overlayFill(scheme);
    const QColor inputFill = AppGlass::inputFill(brightness);
    const QColor glassBorder = AppGlass::border(brightness);
    const QColor white = themeArgb(0xFFFFFFFF);
    const QColor black = themeArgb(0xFF000000);
    const QColor ink = themeArgb(0xFF212121);
    const QColor grey = themeArgb(0xFF757575);
    const QColor lightGrey = themeArgb(0xFFB3B3B3);
    const QColor onBrand = dark ? ink : white;

    auto radius = [radiusScale](double designed) { return scaleRadius(BorderRadius::circular(designed), radiusScale); };
    auto glassShape = [&](double designed) { return RoundedShape{radius(designed), BorderSide{glassBorder, 1.0}}; };
    const TextStyle buttonText = themeText(14, FontWeight::w500, 0.1);
    const EdgeInsets buttonPadding = EdgeInsets::symmetric(24 * p, 4 * p);

    AppThemeData t;
    t.brightness = brightness;
    t.useMaterial3 = true;
    t.fontFamily = QStringLiteral("Roboto");
    t.colorScheme = scheme;
    t.brand = brand;
    t.paddingScale = paddingScale;
    t.scaffoldBackground = themeArgb(0x00000000);
    t.canvasColor = overlay;
    // The legacy primary slot: the widget kit gives a light scheme's primary itself; the
    // dark theme sets it to the primary too (the kit would take the surface).
    t.primaryColor = scheme.primary;
    t.textTheme = buildTextTheme(dark);
    t.radiusScaleTheme = RadiusScaleTheme{radiusScale};

    const QColor barForeground = dark ? white : ink;
    t.appBar = AppBarStyle{
        themeArgb(0x00000000),
        barForeground,
        0,
        0,
        true,
        themeText(20, FontWeight::w600, 0, barForeground),
        dark ? Brightness::light : Brightness::dark,
    };

    t.card = CardStyle{
        AppGlass::surfaceFill(scheme),
        withOpacity(black, dark ? 0.20 : 0.10),
        themeArgb(0x00000000),
        0,
        true,
        glassShape(16),
    };

    t.elevatedButton.background = brand;
    t.elevatedButton.foreground = onBrand;
    t.elevatedButton.elevation = 2;
    t.elevatedButton.shadowColor = withOpacity(brand, dark ? 0.45 : 0.35);
    t.elevatedButton.overlayColor = white;
    t.elevatedButton.padding = buttonPadding;
    t.elevatedButton.shape = RoundedShape{radius(20), std::nullopt};
    t.elevatedButton.textStyle = buttonText;

    t.filledButton.background = scheme.primary;
    t.filledButton.foreground = scheme.onPrimary;
    t.filledButton.elevation = 2;
    t.filledButton.shadowColor = withOpacity(brand, dark ? 0.40 : 0.30);
    t.filledButton.overlayColor = white;
    t.filledButton.padding = buttonPadding;
    t.filledButton.shape = RoundedShape{radius(20), std::nullopt};
    t.filledButton.textStyle = buttonText;

    t.outlinedButton.background = inputFill;
    t.outlinedButton.foreground = brand;
    t.outlinedButton.padding = buttonPadding;
    t.outlinedButton.shape = RoundedShape{radius(20), BorderSide{withOpacity(brand, 0.5), 1.0}};
    t.outlinedButton.textStyle = buttonText;

    // The widget kit's own padding of a text button.
    t.textButton.background = themeArgb(0x00000000);
    t.textButton.foreground = brand;
    t.textButton.padding = EdgeInsets::symmetric(12, 8);
    t.textButton.shape = RoundedShape{radius(20), std::nullopt};
    t.textButton.textStyle = buttonText;

    t.input.filled = true;
    t.input.fillColor = inputFill;
    t.input.contentPadding = EdgeInsets::all(16 * p);
    if (dark) {
        t.input.border = RoundedShape{radius(12), BorderSide{scheme.outlineVariant, 1.0}};
        t.input.errorBorder = std::nullopt;
        t.input.helperStyle = themeText(11, FontWeight::w400, 0, lightGrey);
    } else {
        t.input.border = RoundedShape{radius(12), BorderSide{withOpacity(grey, 0.3), 1.0}};
        t.input.errorBorder = RoundedShape{radius(12), BorderSide{themeArgb(0xFFE53935), 1.0}};
        t.input.helperStyle = themeText(11, FontWeight::w400, 0, withOpacity(grey, 0.75));
    }
    t.input.enabledBorder = t.input.border;
    t.input.focusedBorder = RoundedShape{radius(12), BorderSide{brand, 2.0}};
    t.input.helperMaxLines = 3;
    t.input.floatingLabelAlignStart = true;
    t.input.isDense = false;
    t.input.isCollapsed = false;
    t.input.alignLabelWithHint = false;

    t.listTile.subtitleTextStyle = themeText(12, FontWeight::w400, 0, dark ? lightGrey : withOpacity(grey, 0.75));

    t.chip.background = withOpacity(scheme.surfaceContainerLow, 0.55);
    t.chip.selectedColor = scheme.primaryContainer;
    t.chip.showCheckmark = false;
    t.chip.checkmarkColor = scheme.onPrimaryContainer;
    t.chip.padding = EdgeInsets::symmetric(8, 4);
    t.chip.side = BorderSide{scheme.outlineVariant, 1.0};
    t.chip.shape = RoundedShape{radius(100), std::nullopt};
    t.chip.labelStyle = themeText(12, FontWeight::w500, 0.5, scheme.onSurface);
    t.chip.selectedLabelStyle = themeText(12, FontWeight::w600, 0.5, scheme.onPrimaryContainer);
    t.chip.elevation = 0;
    t.chip.pressElevation = 0;
    t.chip.iconColor = scheme.onSurfaceVariant;

    t.segmentedButton = SegmentedButtonStyle{
        withOpacity(scheme.primary, 0.18),      inputFill, scheme.primary, scheme.onSurfaceVariant,
        BorderSide{scheme.outlineVariant, 1.0},
    };

    t.radio = RadioStyle{scheme.primary, scheme.onSurfaceVariant};

    t.bottomNavigation = BottomNavigationStyle{overlay, 0, true, brand, dark ? lightGrey : grey};
    t.navigationBar = SurfaceStyle{overlay, 0};
    t.drawer = SurfaceStyle{overlay, 0};

    t.floatingActionButton = FabStyle{brand, onBrand, RoundedShape{radius(16), std::nullopt}};

    t.divider = DividerStyle{dark ? withOpacity(scheme.outlineVariant, 0.5) : withOpacity(grey, 0.2), 1};

    t.popupMenu = MenuStyle{overlay, glassShape(12), EdgeInsets::symmetric(0, 4)};
    // The widget kit's menu padding.
    t.dropdownMenu = MenuStyle{overlay, glassShape(12), EdgeInsets::symmetric(0, 8)};

    t.dialog =
        DialogStyle{overlay, glassShape(28), BoxConstraints{400, 560, 0, BoxConstraints::kUnbounded}, std::nullopt};

    t.bottomSheet = BottomSheetStyle{
        overlay,
        RoundedShape{scaleRadius(BorderRadius::vertical(Radius::circular(16), Radius{}), radiusScale), std::nullopt},
        true,
    };

    t.snackBar = SnackBarStyle{
        overlay, true, 0, glassShape(12), scheme.onSurface, scheme.primary, scheme.onSurfaceVariant,
    };
    return t;
}

BoxConstraints AppTheme::dialogConstraintsFor(double screenWidth) {
    const double width = std::isfinite(screenWidth) ? screenWidth : 0.0;
    return BoxConstraints{400, std::clamp(width * 0.7, 560.0, 1120.0), 0, BoxConstraints::kUnbounded};
}

}  // namespace calvora
