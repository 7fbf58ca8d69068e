#include "core/theme/theme_application.h"

#include "core/theme/app_glass.h"
#include "core/theme/theme_scope.h"

#include <QApplication>
#include <QFont>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace calvora {

namespace {

// Material's state layers: hover 8 %, press 10 %; disabled content 38 %, container 12 %.
constexpr double kHoverOpacity = 0.08;
constexpr double kPressedOpacity = 0.10;
constexpr double kDisabledContentOpacity = 0.38;
constexpr double kDisabledContainerOpacity = 0.12;

QString qssPx(double value) {
    if (!std::isfinite(value) || value < 0)
        value = 0;
    return QString::number(std::lround(value)) + QStringLiteral("px");
}

QString qssPadding(const EdgeInsets& insets, double shrinkBy = 0) {
    auto side = [shrinkBy](double v) { return qssPx(std::max(0.0, v - shrinkBy)); };
    return side(insets.top) + QLatin1Char(' ') + side(insets.right) + QLatin1Char(' ') + side(insets.bottom) +
           QLatin1Char(' ') + side(insets.left);
}

QString qssRadius(const BorderRadius& r) {
    if (r.isUniform())
        return QStringLiteral("border-radius: %1;").arg(qssPx(r.topLeft.x));
    return QStringLiteral(
               "border-top-left-radius: %1; border-top-right-radius: %2; "
               "border-bottom-left-radius: %3; border-bottom-right-radius: %4;")
        .arg(qssPx(r.topLeft.x), qssPx(r.topRight.x), qssPx(r.bottomLeft.x), qssPx(r.bottomRight.x));
}

QString qssBorder(const std::optional<BorderSide>& side) {
    if (!side || side->width <= 0)
        return QStringLiteral("border: none;");
    return QStringLiteral("border: %1 solid %2;").arg(qssPx(std::max(1.0, side->width)), styleSheetColor(side->color));
}

QString qssFont(const TextStyle& style) {
    return QStringLiteral("font-size: %1; font-weight: %2;").arg(qssPx(style.fontSize)).arg(int(style.fontWeight));
}

QString qssButton(const QString& selector, const ButtonStyle& b, const ColorScheme& scheme) {
    const double borderWidth = b.shape.side ? std::max(1.0, b.shape.side->width) : 0.0;
    const double minHeight = std::max(0.0, b.minHeight - b.padding.top - b.padding.bottom - 2 * borderWidth);
    const QColor overlay = b.overlayColor ? *b.overlayColor : b.foreground;
    QString css;
    css += selector + QStringLiteral(
                          " { background-color: %1; color: %2; %3 %4 padding: %5; min-height: %6; "
                          "min-width: %7; %8 }\n")
                          .arg(styleSheetColor(b.background), styleSheetColor(b.foreground), qssBorder(b.shape.side),
                               qssRadius(b.shape.radius), qssPadding(b.padding), qssPx(minHeight),
                               qssPx(std::max(0.0, b.minWidth - b.padding.left - b.padding.right - 2 * borderWidth)),
                               qssFont(b.textStyle));
    css += selector + QStringLiteral(":hover { background-color: %1; }\n")
                          .arg(styleSheetColor(blendOverlay(b.background, overlay, kHoverOpacity)));
    css += selector + QStringLiteral(":pressed { background-color: %1; }\n")
                          .arg(styleSheetColor(blendOverlay(b.background, overlay, kPressedOpacity)));
    const bool hasContainer = b.background.alpha() > 0;
    css += selector + QStringLiteral(":disabled { background-color: %1; color: %2; }\n")
                          .arg(styleSheetColor(hasContainer ? withOpacity(scheme.onSurface, kDisabledContainerOpacity)
                                                            : b.background),
                               styleSheetColor(withOpacity(scheme.onSurface, kDisabledContentOpacity)));
    return css;
}

QString qssSurface(const QString& selector, const QColor& background, const RoundedShape& shape) {
    return selector + QStringLiteral(" { background-color: %1; %2 %3 }\n")
                          .arg(styleSheetColor(background), qssBorder(shape.side), qssRadius(shape.radius));
}

}  // namespace

QString styleSheetColor(const QColor& color) {
    const QColor c = color.toRgb();
    if (c.alpha() == 255)
        return c.name(QColor::HexRgb).toUpper();
    if (c.alpha() == 0)
        return QStringLiteral("transparent");
    // The style-sheet reader takes an alpha of 0 or 1 as a fraction; 1/255 is invisible
    // anyway, so it is written as 2.
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(std::max(2, c.alpha()));
}

QColor blendOverlay(const QColor& base, const QColor& overlay, double opacity) {
    const QColor b = base.toRgb();
    const QColor o = overlay.toRgb();
    const double a = std::clamp(opacity, 0.0, 1.0) * o.alphaF();
    const double baseAlpha = b.alphaF();
    // Porter-Duff "over": the layer on top of the base.
    const double outAlpha = a + baseAlpha * (1.0 - a);
    if (outAlpha <= 0.0)
        return QColor(o.red(), o.green(), o.blue(), 0);
    auto over = [&](int top, int bottom) {
        return std::clamp(int(std::lround((top * a + bottom * baseAlpha * (1.0 - a)) / outAlpha)), 0, 255);
    };
    return QColor(over(o.red(), b.red()), over(o.green(), b.green()), over(o.blue(), b.blue()),
                  int(std::lround(outAlpha * 255.0)));
}

QPalette themePalette(const AppThemeData& theme) {
    const ColorScheme& s = theme.colorScheme;
    QPalette palette;
    auto setAll = [&palette](QPalette::ColorRole role, const QColor& color) {
        palette.setColor(QPalette::Active, role, color);
        palette.setColor(QPalette::Inactive, role, color);
        palette.setColor(QPalette::Disabled, role, color);
    };
    setAll(QPalette::Window, s.surface);
    setAll(QPalette::WindowText, s.onSurface);
    setAll(QPalette::Base, s.surfaceContainerLowest);
    setAll(QPalette::AlternateBase, s.surfaceContainerLow);
    setAll(QPalette::Text, s.onSurface);
    setAll(QPalette::Button, s.surfaceContainerHigh);
    setAll(QPalette::ButtonText, s.onSurface);
    setAll(QPalette::BrightText, s.onInverseSurface);
    setAll(QPalette::Highlight, s.primary);
    setAll(QPalette::HighlightedText, s.onPrimary);
    setAll(QPalette::Link, s.primary);
    setAll(QPalette::LinkVisited, s.tertiary);
    setAll(QPalette::ToolTipBase, s.inverseSurface);
    setAll(QPalette::ToolTipText, s.onInverseSurface);
    setAll(QPalette::PlaceholderText, s.onSurfaceVariant);
    setAll(QPalette::Light, s.surfaceBright);
    setAll(QPalette::Midlight, s.surfaceContainerHigh);
    setAll(QPalette::Mid, s.outlineVariant);
    setAll(QPalette::Dark, s.outline);
    setAll(QPalette::Shadow, s.shadow);

    const QColor disabledText = withOpacity(s.onSurface, kDisabledContentOpacity);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, withOpacity(s.onSurface, kDisabledContainerOpacity));
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, disabledText);
    return palette;
}

QString themeStyleSheet(const AppThemeData& t) {
    const ColorScheme& s = t.colorScheme;
    const QString role = QString::fromLatin1(ThemeRoles::property);
    auto withRole = [&role](const char* widget, const char* value) {
        return QStringLiteral("%1[%2=\"%3\"]").arg(QLatin1String(widget), role, QLatin1String(value));
    };

    QString css;
    css.reserve(8192);

    // Buttons: a plain push button is the raised (elevated) button.
    css += qssButton(QStringLiteral("QPushButton"), t.elevatedButton, s);
    css += qssButton(withRole("QPushButton", ThemeRoles::filled), t.filledButton, s);
    css += qssButton(withRole("QPushButton", ThemeRoles::outlined), t.outlinedButton, s);
    css += qssButton(QStringLiteral("QPushButton:flat"), t.textButton, s);
    css += qssButton(withRole("QPushButton", ThemeRoles::text), t.textButton, s);
    {
        ButtonStyle fab;
        fab.background = t.floatingActionButton.background;
        fab.foreground = t.floatingActionButton.foreground;
        fab.overlayColor = t.floatingActionButton.foreground;
        fab.padding = EdgeInsets::all(16);
        fab.minWidth = 56;
        fab.minHeight = 56;
        fab.shape = t.floatingActionButton.shape;
        fab.textStyle = t.textTheme.labelLarge;
        css += qssButton(withRole("QPushButton", ThemeRoles::fab), fab, s);
    }

    // Input fields. The focused border is wider; the padding shrinks by the difference so
    // the text does not move.
    const QString inputs = QStringLiteral(
        "QLineEdit, QTextEdit, QPlainTextEdit, QComboBox, QSpinBox, QDoubleSpinBox, QDateEdit, "
        "QTimeEdit, QDateTimeEdit");
    auto eachInput = [](const QString& suffix) {
        QStringList parts;
        for (const char* w : {"QLineEdit", "QTextEdit", "QPlainTextEdit", "QComboBox", "QSpinBox", "QDoubleSpinBox",
                              "QDateEdit", "QTimeEdit", "QDateTimeEdit"})
            parts << QLatin1String(w) + suffix;
        return parts.join(QStringLiteral(", "));
    };
    const double enabledWidth = t.input.enabledBorder.side ? t.input.enabledBorder.side->width : 0.0;
    const double focusedWidth = t.input.focusedBorder.side ? t.input.focusedBorder.side->width : 0.0;
    const RoundedShape errorBorder = t.effectiveErrorBorder();
    const double errorWidth = errorBorder.side ? errorBorder.side->width : 0.0;
    css += inputs + QStringLiteral(
                        " { background-color: %1; color: %2; %3 %4 padding: %5; "
                        "selection-background-color: %6; selection-color: %7; %8 }\n")
                        .arg(styleSheetColor(t.input.filled ? t.input.fillColor : QColor(Qt::transparent)),
                             styleSheetColor(s.onSurface), qssBorder(t.input.enabledBorder.side),
                             qssRadius(t.input.enabledBorder.radius), qssPadding(t.input.contentPadding),
                             styleSheetColor(s.primary), styleSheetColor(s.onPrimary), qssFont(t.textTheme.bodyLarge));
    css += eachInput(QStringLiteral(":focus")) +
           QStringLiteral(" { %1 padding: %2; }\n")
               .arg(qssBorder(t.input.focusedBorder.side),
                    qssPadding(t.input.contentPadding, std::max(0.0, focusedWidth - enabledWidth)));
    css += eachInput(QStringLiteral("[%1=\"true\"]").arg(QLatin1String(ThemeRoles::errorProperty))) +
           QStringLiteral(" { %1 padding: %2; }\n")
               .arg(qssBorder(errorBorder.side),
                    qssPadding(t.input.contentPadding, std::max(0.0, errorWidth - enabledWidth)));
    css += eachInput(QStringLiteral(":disabled")) +
           QStringLiteral(" { color: %1; }\n").arg(styleSheetColor(withOpacity(s.onSurface, kDisabledContentOpacity)));
    css +=
        withRole("QLabel", ThemeRoles::helper) +
        QStringLiteral(" { color: %1; %2 }\n")
            .arg(styleSheetColor(t.input.helperStyle.color.value_or(s.onSurfaceVariant)), qssFont(t.input.helperStyle));
    css += withRole("QLabel", ThemeRoles::subtitle) +
           QStringLiteral(" { color: %1; %2 }\n")
               .arg(styleSheetColor(t.listTile.subtitleTextStyle.color.value_or(s.onSurfaceVariant)),
                    qssFont(t.listTile.subtitleTextStyle));

    // Glass surfaces.
    css += qssSurface(withRole("QFrame", ThemeRoles::card), t.card.color, t.card.shape);
    css += qssSurface(withRole("QFrame", ThemeRoles::dialog), t.dialog.background, t.dialog.shape);
    css += qssSurface(withRole("QFrame", ThemeRoles::sheet), t.bottomSheet.background, t.bottomSheet.shape);
    css += qssSurface(withRole("QFrame", ThemeRoles::snackBar), t.snackBar.background, t.snackBar.shape);
    css += withRole("QFrame", ThemeRoles::snackBar) +
           QStringLiteral(" QLabel { color: %1; }\n").arg(styleSheetColor(t.snackBar.contentTextColor));
    css += withRole("QFrame", ThemeRoles::drawer) +
           QStringLiteral(" { background-color: %1; border: none; }\n").arg(styleSheetColor(t.drawer.background));
    css +=
        withRole("QFrame", ThemeRoles::navigationBar) +
        QStringLiteral(" { background-color: %1; border: none; }\n").arg(styleSheetColor(t.navigationBar.background));
    css += withRole("QFrame", ThemeRoles::divider) +
           QStringLiteral(" { background-color: %1; border: none; min-height: %2; max-height: %2; }\n")
               .arg(styleSheetColor(t.divider.color), qssPx(t.divider.thickness));
    css += QStringLiteral("QDialog { background-color: %1; }\n").arg(styleSheetColor(t.dialog.background));

    // Menus and tool tips.
    css += QStringLiteral("QMenu { background-color: %1; color: %2; %3 %4 padding: %5; }\n")
               .arg(styleSheetColor(t.popupMenu.background), styleSheetColor(s.onSurface),
                    qssBorder(t.popupMenu.shape.side), qssRadius(t.popupMenu.shape.radius),
                    qssPadding(t.popupMenu.padding));
    css += QStringLiteral("QMenu::item { padding: 8px 12px; background-color: transparent; }\n");
    css += QStringLiteral("QMenu::item:selected { background-color: %1; }\n")
               .arg(styleSheetColor(withOpacity(s.onSurface, kHoverOpacity)));
    css += QStringLiteral("QMenu::item:disabled { color: %1; }\n")
               .arg(styleSheetColor(withOpacity(s.onSurface, kDisabledContentOpacity)));
    css += QStringLiteral("QMenu::separator { height: 1px; background-color: %1; margin: 4px 0px; }\n")
               .arg(styleSheetColor(t.divider.color));
    css += QStringLiteral("QComboBox QAbstractItemView { background-color: %1; color: %2; %3 }\n")
               .arg(styleSheetColor(t.dropdownMenu.background), styleSheetColor(s.onSurface),
                    qssBorder(t.dropdownMenu.shape.side));
    css += QStringLiteral(
               "QToolTip { background-color: %1; color: %2; border: none; border-radius: 4px; "
               "padding: 4px 8px; }\n")
               .arg(styleSheetColor(s.inverseSurface), styleSheetColor(s.onInverseSurface));

    // Radio buttons and check boxes follow the palette; their indicators take the primary.
    css += QStringLiteral("QRadioButton, QCheckBox { color: %1; }\n").arg(styleSheetColor(s.onSurface));
    return css;
}

namespace {

// What the last applyTheme gave the application: the theme and its style sheet.
struct AppliedToApplication {
    std::optional<AppThemeData> theme;
    QString styleSheet;
};

AppliedToApplication& appliedToApplication() {
    // Process-wide on purpose: it records what was set on the one QApplication, Qt's own application-wide state.
    static AppliedToApplication applied;
    return applied;
}

}  // namespace

void applyTheme(const AppThemeData& theme) {
    setCurrentTheme(theme);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    const QFont font = theme.font(TextRole::bodyMedium);
    AppliedToApplication& applied = appliedToApplication();
    if (applied.theme && qApp->styleSheet() == applied.styleSheet) {
        AppThemeData sameDialog = theme;
        sameDialog.dialog = applied.theme->dialog;
        if (sameDialog == *applied.theme) {
            // Only the dialog limits moved; they follow the window's width on every step of a
            // resize, and a new palette and style sheet would re-polish every widget each time.
            applied.theme = theme;
            if (QApplication::font() != font)
                QApplication::setFont(font);
            return;
        }
    }
    QApplication::setPalette(themePalette(theme));
    QApplication::setFont(font);
    applied.styleSheet = themeStyleSheet(theme);
    qApp->setStyleSheet(applied.styleSheet);
    applied.theme = theme;
}

void applyTheme(QWidget* widget, const AppThemeData& theme) {
    if (!widget)
        return;
    setWidgetTheme(widget, theme);
    widget->setPalette(themePalette(theme));
    widget->setFont(theme.font(TextRole::bodyMedium));
    widget->setStyleSheet(themeStyleSheet(theme));
}

}  // namespace calvora
