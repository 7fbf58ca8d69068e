#pragma once

#include "core/state/providers.h"
#include "core/theme/seasonal_theme.h"

#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace calvora {

// A full-window layer over its parent in which the season's figure drifts across once a
// minute. It takes no pointer input and repaints only the figure's path. With animations
// switched off on the platform (platformAnimationsDisabledProvider of the container it is
// shown in) it stays empty and runs nothing.
class SeasonalDrifter : public QWidget {
    Q_OBJECT

public:
    explicit SeasonalDrifter(const Season& season, QWidget* parent = nullptr);
    ~SeasonalDrifter() override;

    const Season& season() const { return m_season; }

    // The controller value, 0…1 over the 60-second cycle (0 before it runs).
    double value() const;
    // Moves the controller to a value (tests and resuming).
    void setValue(double value);
    // Whether the controller exists and runs.
    bool isRunning() const;
    // Where the figure is drawn now; empty when nothing is shown.
    QRectF figureRect() const;

    // Whether the platform's animations are off for the container this layer is in.
    bool platformAnimationsDisabled() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ensureController();
    void followParent();
    void onValueChanged(double value);

    Season m_season;
    QVariantAnimation* m_controller = nullptr;
    double m_value = 0;
    QRect m_lastFigure;
};

// The platform's "reduce motion" choice: off here; the platform layer overrides it. The
// drifters, the page transitions and the intro read the one of their container.
inline const Provider<bool> platformAnimationsDisabledProvider{"platformAnimationsDisabledProvider",
                                                               [](Ref) { return false; }};

}  // namespace calvora
