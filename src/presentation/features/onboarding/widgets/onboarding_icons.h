#pragma once

// The glyphs of the first-run screens (company set-up, the onboarding tour, the initial
// preferences and permission pages) and of the profile pages, from the same Material Design
// set as the program's icon set, drawn in any colour and size. The shared set
// (presentation/common/icons) holds only the icons many areas share; these are the ones
// only these screens draw.
//
//   auto* icon = new OnboardingIconView(OnboardingIcon::business, 24, theme->colorScheme.primary);
//   button->setIcon(onboardingIcon(OnboardingIcon::arrowForward, color, 18));
//
// Add an icon: one row in onboarding_icons.inc.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

namespace calvora {

enum class OnboardingIcon {
#define CALVORA_ONBOARDING_ICON(name, markup) name,
#include "presentation/features/onboarding/widgets/onboarding_icons.inc"
#undef CALVORA_ONBOARDING_ICON
};

QString onboardingIconName(OnboardingIcon icon);
std::optional<OnboardingIcon> onboardingIconFromName(const QString& name);

void paintOnboardingIcon(QPainter& painter, OnboardingIcon icon, const QRectF& rect, const QColor& color);
QPixmap onboardingIconPixmap(OnboardingIcon icon, const QColor& color, double size, qreal devicePixelRatio = 1.0);
// For buttons: normal in `color`, disabled at 38 %.
QIcon onboardingIcon(OnboardingIcon icon, const QColor& color, double size = 24);

// One glyph, `size` square, in a colour; takes no pointer input.
class OnboardingIconView : public QWidget {
    Q_OBJECT
public:
    OnboardingIconView(OnboardingIcon icon, double size, const QColor& color, QWidget* parent = nullptr);

    OnboardingIcon icon() const { return icon_; }
    QColor color() const { return color_; }
    void setIcon(OnboardingIcon icon);
    void setColor(const QColor& color);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OnboardingIcon icon_;
    double size_;
    QColor color_;
};

}  // namespace calvora
