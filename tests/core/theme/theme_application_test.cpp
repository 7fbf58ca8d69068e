#include "core/theme/app_glass.h"
#include "core/theme/theme_application.h"
#include "core/theme/theme_scope.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace calvora;

namespace {

TEST(ThemePalette, RolesTakeTheSchemeColours) {
    for (const AppThemeData& theme :
         {AppTheme::lightTheme(), AppTheme::darkTheme(), AppTheme::lightTheme(QColor::fromRgba(0xFFC4563A))}) {
        const ColorScheme& s = theme.colorScheme;
        const QPalette p = themePalette(theme);
        EXPECT_EQ(p.color(QPalette::Active, QPalette::Window), s.surface);
        EXPECT_EQ(p.color(QPalette::Active, QPalette::WindowText), s.onSurface);
        EXPECT_EQ(p.color(QPalette::Active, QPalette::Base), s.surfaceContainerLowest);
        EXPECT_EQ(p.color(QPalette::Active, QPalette::Text), s.onSurface);
        EXPECT_EQ(p.color(QPalette::Active, QPalette::Highlight), s.primary);
        EXPECT_EQ(p.color(QPalette::Inactive, QPalette::Highlight), s.primary);
        EXPECT_EQ(p.color(QPalette::Active, QPalette::HighlightedText), s.onPrimary);
        EXPECT_EQ(p.color(QPalette::Active, QPalette::Link), s.primary);
        EXPECT_EQ(p.color(QPalette::Active, QPalette::ToolTipBase), s.inverseSurface);
        EXPECT_EQ(p.color(QPalette::Active, QPalette::PlaceholderText), s.onSurfaceVariant);
        EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Text), withOpacity(s.onSurface, 0.38));
    }
}

TEST(StyleSheetColor, OpaqueClearAndTranslucentForms) {
    EXPECT_EQ(styleSheetColor(QColor::fromRgba(0xFF586F7D)), "#586F7D");
    EXPECT_EQ(styleSheetColor(QColor::fromRgba(0x00586F7D)), "transparent");
    EXPECT_EQ(styleSheetColor(QColor::fromRgba(0x80586F7D)), "rgba(88, 111, 125, 128)");
    // An alpha of 1 would read as "fully opaque".
    EXPECT_EQ(styleSheetColor(QColor::fromRgba(0x01586F7D)), "rgba(88, 111, 125, 2)");
}

TEST(BlendOverlay, LaysTheLayerOverTheBase) {
    EXPECT_EQ(blendOverlay(QColor(0, 0, 0), QColor(255, 255, 255), 0.1).rgba(), qRgb(26, 26, 26));
    EXPECT_EQ(blendOverlay(QColor(0, 0, 0), QColor(255, 255, 255), 0.0).rgba(), qRgb(0, 0, 0));
    EXPECT_EQ(blendOverlay(QColor(Qt::transparent), QColor(255, 255, 255), 0.1).rgba(), qRgba(255, 255, 255, 26));
}

TEST(ThemeStyleSheet, CarriesTheComponentStyles) {
    const AppThemeData theme = AppTheme::lightTheme(std::nullopt, 0.75, 2.0);
    const QString css = themeStyleSheet(theme);
    EXPECT_TRUE(css.contains("QPushButton { background-color: #586F7D; color: #FFFFFF;")) << qPrintable(css);
    EXPECT_TRUE(css.contains("border-radius: 40px;"));  // buttons: 20 × 2
    EXPECT_TRUE(css.contains("padding: 3px 18px 3px 18px;"));
    EXPECT_TRUE(css.contains("padding: 12px 12px 12px 12px;"));  // inputs: 16 × 0.75
    EXPECT_TRUE(css.contains("QFrame[themeRole=\"card\"] { background-color: rgba(255, 255, 255, 179);"));
    EXPECT_TRUE(css.contains("QDialog { background-color: rgba(229, 234, 236, 237); }"));
}

// The style sheet is valid for Qt: a card and a filled button really paint in the theme's
// colours.
TEST(ApplyTheme, WidgetsPaintInTheThemeColours) {
    const AppThemeData theme = AppTheme::darkTheme(QColor::fromRgba(0xFF4A7C59));
    QWidget root;
    root.resize(300, 200);
    applyTheme(&root, theme);
    EXPECT_TRUE(themeOf(&root)->isDark());
    EXPECT_EQ(root.palette().color(QPalette::Window), theme.colorScheme.surface);

    auto* card = new QFrame(&root);
    card->setProperty(ThemeRoles::property, ThemeRoles::card);
    card->setGeometry(10, 10, 120, 80);
    auto* button = new QPushButton(QStringLiteral("Go"), &root);
    button->setProperty(ThemeRoles::property, ThemeRoles::filled);
    button->setGeometry(150, 10, 120, 48);
    auto* input = new QLineEdit(&root);
    input->setGeometry(10, 110, 200, 60);
    root.show();

    const QImage image = root.grab().toImage();
    // Card middle: the glass surface fill over the window colour.
    const QColor expectedCard = blendOverlay(theme.colorScheme.surface, AppGlass::surfaceFill(theme.colorScheme), 1.0);
    const QColor cardPixel = image.pixelColor(70, 50);
    EXPECT_NEAR(cardPixel.red(), expectedCard.red(), 2);
    EXPECT_NEAR(cardPixel.green(), expectedCard.green(), 2);
    EXPECT_NEAR(cardPixel.blue(), expectedCard.blue(), 2);
    const QColor buttonPixel = image.pixelColor(160, 34);
    EXPECT_EQ(buttonPixel.rgb(), theme.colorScheme.primary.rgb());
    EXPECT_EQ(input->font().pixelSize(), 16);
}

TEST(ApplyTheme, ProgramWideThemeIsWhatThemeOfAnswers) {
    const AppThemeData theme = AppTheme::darkTheme(std::nullopt, 1.0, 0.5);
    applyTheme(theme);
    EXPECT_EQ(*currentTheme(), theme);
    EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), theme.colorScheme.primary);
    EXPECT_EQ(QApplication::font().pixelSize(), 14);
    EXPECT_FALSE(qApp->styleSheet().isEmpty());
    QWidget plain;
    EXPECT_EQ(*themeOf(&plain), theme);
    applyTheme(AppTheme::lightTheme());
    qApp->setStyleSheet(QString());
}

// The root view re-applies the theme on every change of the window's width because the
// dialog limits follow it; that alone must not re-polish the whole program.
TEST(ApplyTheme, DialogLimitsAloneLeaveThePaletteAndStyleSheet) {
    struct Counter : QObject {
        int restyles = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            restyles += event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange;
            return false;
        }
    };
    QWidget watched;
    watched.show();
    Counter counter;
    watched.installEventFilter(&counter);

    const AppThemeData base = AppTheme::lightTheme();
    applyTheme(base.withDialogConstraints(AppTheme::dialogConstraintsFor(1000)));
    QCoreApplication::processEvents();
    counter.restyles = 0;
    const AppThemeData wider =
        base.withDialogConstraints(AppTheme::dialogConstraintsFor(1200), EdgeInsets{16, 24, 16, 24});
    applyTheme(wider);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.restyles, 0);
    EXPECT_EQ(*currentTheme(), wider);
    EXPECT_EQ(currentTheme()->dialog.constraints.maxWidth, 840);

    // Anything else is applied in full, also after someone replaced the style sheet.
    applyTheme(AppTheme::darkTheme().withDialogConstraints(AppTheme::dialogConstraintsFor(1200)));
    QCoreApplication::processEvents();
    EXPECT_GT(counter.restyles, 0);
    EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), AppTheme::darkTheme().colorScheme.primary);
    qApp->setStyleSheet(QString());
    applyTheme(AppTheme::darkTheme());
    EXPECT_FALSE(qApp->styleSheet().isEmpty());
    applyTheme(AppTheme::lightTheme());
    qApp->setStyleSheet(QString());
}

}  // namespace
