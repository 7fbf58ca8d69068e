#pragma once

// The symbols the shared display views draw themselves (search field, chevrons, locks,
// trend arrows, copy buttons, the source and scope chips). Those the program's icon set
// (presentation/common/icons) has come from it; the few it lacks are drawn here as
// outlines on the same 24 grid. Each comes as a QIcon whose shape the views tint
// (paintTintedIcon), so a screen may pass one of these, appIcon(AppIcon::…, color) or any
// icon of its own wherever a view takes a QIcon.
//
//   auto* action = new LabeledIconAction(displayIcon(DisplayIcon::add), tr("Add"), this);

#include <QIcon>

class QPainter;
class QRectF;

namespace calvora {

enum class DisplayIcon {
    search,
    chevronRight,
    lock,
    lockOpen,
    business,
    personOutline,
    personOff,
    trendingUp,
    trendingDown,
    contentCopy,
    checkCircle,
    language,
    chatBubbleOutline,
    autoAwesome,
    badge,
    imageOutline,
    add,
    close,
    moreHoriz,
    save,
    deleteOutline,
    filterList,
};

// The symbol as an icon, drawn in black on transparent at whatever size it is asked for.
QIcon displayIcon(DisplayIcon icon);

// Draws the symbol into `box` in `color`.
void paintDisplayIcon(QPainter& painter, DisplayIcon icon, const QRectF& box, const QColor& color);

}  // namespace calvora
