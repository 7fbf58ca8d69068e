#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;

namespace calvora {

// The Material icon that marks a season.
enum class SeasonIcon { favorite, star, nightsStay, eco, acUnit };

// A short holiday period; while it lasts (and seasonal themes are on) its colour is the
// seed colour and its figure drifts across the window.
struct Season {
    QString id;
    int startMonth = 1;
    int startDay = 1;
    int endMonth = 1;
    int endDay = 1;
    QColor color;
    SeasonIcon icon = SeasonIcon::star;
    // The season shows the dark theme whatever mode the user chose.
    bool forceDark = false;

    friend bool operator==(const Season&, const Season&) = default;
};

// valentines, july4, halloween, thanksgiving, holidays, in that order.
const QList<Season>& seasons();

// The season whose days (both ends included) hold the date's month and day in local time.
// No range crosses the turn of the year.
std::optional<Season> currentSeason(const QDateTime& dateTime = QDateTime::currentDateTime());

// Whether a season may be offered to an account created at `createdAt`: true without a
// creation time or when it is at least 24 hours before `now`.
bool seasonOfferIsDue(const std::optional<QDateTime>& createdAt, const QDateTime& now = QDateTime::currentDateTime());

// --- The drifting decoration ------------------------------------------------------------

// One crossing takes this share of the 60-second cycle (13.8 s); the rest is empty.
inline constexpr double kDrifterCrossingShare = 0.23;
inline constexpr int kDrifterCycleMs = 60000;

// Where the figure is at controller value `v` (0…1 over the cycle) in a window of `window`
// size: hidden after the crossing; otherwise its top-left corner and its opacity.
struct DrifterFrame {
    bool visible = false;
    QPointF topLeft;
    double opacity = 0;
};
DrifterFrame drifterFrame(double v, const QSizeF& window);

// The figure's size: the ghost is 40 × 46, every icon 32 × 32.
QSizeF drifterFigureSize(const Season& season);

// The ghost's outline in a box of `size` at the origin: a dome of radius w/2 over straight
// sides and a hem of three waves.
QPainterPath ghostOutline(const QSizeF& size);
// The ghost with its shadow, white body and two dark eyes, in `box`.
void paintGhost(QPainter& painter, const QRectF& box);
// A season's icon drawn as a shape in `box`.
void paintSeasonIcon(QPainter& painter, SeasonIcon icon, const QRectF& box, const QColor& color);
// The figure of a season (ghost for halloween, else its icon) in `box`.
void paintSeasonFigure(QPainter& painter, const Season& season, const QRectF& box);

}  // namespace calvora
