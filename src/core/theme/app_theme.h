#pragma once

#include "core/theme/border_radius.h"
#include "core/theme/color_scheme.h"
#include "core/theme/radius_scale_theme.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <limits>
#include <optional>

namespace calvora {

// --- Building blocks --------------------------------------------------------------------

struct EdgeInsets {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    static constexpr EdgeInsets all(double value) { return {value, value, value, value}; }
    static constexpr EdgeInsets symmetric(double horizontal, double vertical) {
        return {horizontal, vertical, horizontal, vertical};
    }

    friend constexpr bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

struct BoxConstraints {
    static constexpr double kUnbounded = std::numeric_limits<double>::infinity();

    double minWidth = 0;
    double maxWidth = kUnbounded;
    double minHeight = 0;
    double maxHeight = kUnbounded;

    friend constexpr bool operator==(const BoxConstraints&, const BoxConstraints&) = default;
};

struct BorderSide {
    QColor color;
    double width = 1.0;

    friend bool operator==(const BorderSide&, const BorderSide&) = default;
};

// A rounded rectangle with an optional outline.
struct RoundedShape {
    BorderRadius radius;
    std::optional<BorderSide> side;

    friend bool operator==(const RoundedShape&, const RoundedShape&) = default;
};

// Font weights as CSS numbers (QFont::Weight uses the same scale).
enum class FontWeight { w400 = 400, w500 = 500, w600 = 600, w700 = 700 };

struct TextStyle {
    double fontSize = 14;
    FontWeight fontWeight = FontWeight::w400;
    double letterSpacing = 0;
    // None: the theme's default text colour applies (see textColor).
    std::optional<QColor> color;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

enum class TextRole {
    displayLarge,
    displayMedium,
    displaySmall,
    headlineLarge,
    headlineMedium,
    headlineSmall,
    titleLarge,
    titleMedium,
    titleSmall,
    bodyLarge,
    bodyMedium,
    bodySmall,
    labelLarge,
    labelMedium,
    labelSmall,
};

struct TextTheme {
    TextStyle displayLarge;
    TextStyle displayMedium;
    TextStyle displaySmall;
    TextStyle headlineLarge;
    TextStyle headlineMedium;
    TextStyle headlineSmall;
    TextStyle titleLarge;
    TextStyle titleMedium;
    TextStyle titleSmall;
    TextStyle bodyLarge;
    TextStyle bodyMedium;
    TextStyle bodySmall;
    TextStyle labelLarge;
    TextStyle labelMedium;
    TextStyle labelSmall;

    const TextStyle& style(TextRole role) const;

    friend bool operator==(const TextTheme&, const TextTheme&) = default;
};

// --- Component styles -------------------------------------------------------------------

struct AppBarStyle {
    QColor background;
    QColor foreground;
    double elevation = 0;
    double scrolledUnderElevation = 0;
    bool centerTitle = true;
    TextStyle titleTextStyle;
    // Brightness of the system bars' icons (dark icons on a light theme).
    Brightness systemIconBrightness = Brightness::dark;

    friend bool operator==(const AppBarStyle&, const AppBarStyle&) = default;
};

struct CardStyle {
    QColor color;
    QColor shadowColor;
    QColor surfaceTintColor;
    double elevation = 0;
    bool clipAntiAlias = true;
    RoundedShape shape;

    friend bool operator==(const CardStyle&, const CardStyle&) = default;
};

// The look of one kind of button. The shape's side is the button's outline, if any.
struct ButtonStyle {
    QColor background;
    QColor foreground;
    double elevation = 0;
    std::optional<QColor> shadowColor;
    // Colour laid over the button while hovered or pressed.
    std::optional<QColor> overlayColor;
    EdgeInsets padding;
    // The smallest size of the button (the widget kit's 64 × 40).
    double minWidth = 64;
    double minHeight = 40;
    RoundedShape shape;
    TextStyle textStyle;

    friend bool operator==(const ButtonStyle&, const ButtonStyle&) = default;
};

struct InputStyle {
    bool filled = true;
    QColor fillColor;
    EdgeInsets contentPadding;
    RoundedShape border;
    RoundedShape enabledBorder;
    RoundedShape focusedBorder;
    // None: the error colour of the scheme on the enabled border's shape.
    std::optional<RoundedShape> errorBorder;
    TextStyle helperStyle;
    int helperMaxLines = 3;
    bool floatingLabelAlignStart = true;
    bool isDense = false;
    bool isCollapsed = false;
    bool alignLabelWithHint = false;

    friend bool operator==(const InputStyle&, const InputStyle&) = default;
};

struct ListTileStyle {
    TextStyle subtitleTextStyle;

    friend bool operator==(const ListTileStyle&, const ListTileStyle&) = default;
};

struct ChipStyle {
    QColor background;
    QColor selectedColor;
    bool showCheckmark = false;
    QColor checkmarkColor;
    EdgeInsets padding;
    BorderSide side;
    RoundedShape shape;
    TextStyle labelStyle;
    TextStyle selectedLabelStyle;
    double elevation = 0;
    double pressElevation = 0;
    QColor iconColor;

    friend bool operator==(const ChipStyle&, const ChipStyle&) = default;
};

struct SegmentedButtonStyle {
    QColor selectedBackground;
    QColor background;
    QColor selectedForeground;
    QColor foreground;
    BorderSide side;

    friend bool operator==(const SegmentedButtonStyle&, const SegmentedButtonStyle&) = default;
};

struct RadioStyle {
    QColor selectedFill;
    QColor fill;

    friend bool operator==(const RadioStyle&, const RadioStyle&) = default;
};

struct BottomNavigationStyle {
    QColor background;
    double elevation = 0;
    bool fixedLayout = true;
    QColor selectedItem;
    QColor unselectedItem;

    friend bool operator==(const BottomNavigationStyle&, const BottomNavigationStyle&) = default;
};

struct SurfaceStyle {
    QColor background;
    double elevation = 0;

    friend bool operator==(const SurfaceStyle&, const SurfaceStyle&) = default;
};

struct FabStyle {
    QColor background;
    QColor foreground;
    RoundedShape shape;

    friend bool operator==(const FabStyle&, const FabStyle&) = default;
};

struct DividerStyle {
    QColor color;
    double thickness = 1;

    friend bool operator==(const DividerStyle&, const DividerStyle&) = default;
};

struct MenuStyle {
    QColor background;
    RoundedShape shape;
    EdgeInsets padding;

    friend bool operator==(const MenuStyle&, const MenuStyle&) = default;
};

struct DialogStyle {
    QColor background;
    RoundedShape shape;
    BoxConstraints constraints;
    // None: the widget kit's inset from the window edges.
    std::optional<EdgeInsets> insetPadding;

    friend bool operator==(const DialogStyle&, const DialogStyle&) = default;
};

struct BottomSheetStyle {
    QColor background;
    RoundedShape shape;
    bool clipAntiAlias = true;

    friend bool operator==(const BottomSheetStyle&, const BottomSheetStyle&) = default;
};

struct SnackBarStyle {
    QColor background;
    bool floating = true;
    double elevation = 0;
    RoundedShape shape;
    QColor contentTextColor;
    QColor actionTextColor;
    QColor closeIconColor;

    friend bool operator==(const SnackBarStyle&, const SnackBarStyle&) = default;
};

// --- The theme --------------------------------------------------------------------------

// One complete look of the program: the colour roles, the type scale and the style of each
// kind of component. Plain data: screens and painters read it, applyTheme hands it to Qt.
struct AppThemeData {
    Brightness brightness = Brightness::light;
    bool useMaterial3 = true;
    QString fontFamily = QStringLiteral("Roboto");
    ColorScheme colorScheme;
    // The brand colour of this brightness, which some components keep under any seed.
    QColor brand;
    double paddingScale = 1.0;

    // Pages are transparent so the glass background shows through.
    QColor scaffoldBackground;
    QColor canvasColor;
    QColor primaryColor;

    TextTheme textTheme;
    std::optional<RadiusScaleTheme> radiusScaleTheme;

    AppBarStyle appBar;
    CardStyle card;
    ButtonStyle elevatedButton;
    ButtonStyle filledButton;
    ButtonStyle outlinedButton;
    ButtonStyle textButton;
    InputStyle input;
    ListTileStyle listTile;
    ChipStyle chip;
    SegmentedButtonStyle segmentedButton;
    RadioStyle radio;
    BottomNavigationStyle bottomNavigation;
    SurfaceStyle navigationBar;
    SurfaceStyle drawer;
    FabStyle floatingActionButton;
    DividerStyle divider;
    MenuStyle popupMenu;
    MenuStyle dropdownMenu;
    DialogStyle dialog;
    BottomSheetStyle bottomSheet;
    SnackBarStyle snackBar;

    bool isDark() const { return brightness == Brightness::dark; }

    // The colour text of the role is drawn in: the style's own colour, else on-surface.
    QColor textColor(TextRole role) const;
    // The font of a text role (family, pixel size, weight, letter spacing), its size
    // multiplied by `textScale`.
    QFont font(TextRole role, double textScale = 1.0) const;
    QFont font(const TextStyle& style, double textScale = 1.0) const;

    // The error border the input fields show (their own, or the scheme's error colour).
    RoundedShape effectiveErrorBorder() const;

    // This theme with its dialog size limits replaced (the root view does this per window
    // width with AppTheme::dialogConstraintsFor).
    AppThemeData withDialogConstraints(const BoxConstraints& constraints,
                                       std::optional<EdgeInsets> insetPadding = std::nullopt) const;

    friend bool operator==(const AppThemeData&, const AppThemeData&) = default;
};

// The two themes of the program and the dialog sizing rule.
class AppTheme {
public:
    // `seed`: none (or the brand colour) gives the built-in scheme, any other colour a
    // scheme generated from it. `paddingScale` multiplies the padding of buttons and
    // input fields; `radiusScale` every corner radius of the components.
    static AppThemeData lightTheme(const std::optional<QColor>& seed = std::nullopt, double paddingScale = 1.0,
                                   double radiusScale = 1.0);
    static AppThemeData darkTheme(const std::optional<QColor>& seed = std::nullopt, double paddingScale = 1.0,
                                  double radiusScale = 1.0);
    static AppThemeData theme(Brightness brightness, const std::optional<QColor>& seed = std::nullopt,
                              double paddingScale = 1.0, double radiusScale = 1.0);

    // Dialog size for a window `screenWidth` logical pixels wide: at least 400 wide, at most
    // 0.7 of the window held to 560…1120; no height limits.
    static BoxConstraints dialogConstraintsFor(double screenWidth);
};

}  // namespace calvora
