#include "presentation/common/dialogs/app_popup_menu_item.h"

#include "core/theme/theme_application.h"
#include "core/theme/theme_scope.h"
#include "presentation/common/overlay/view_kit.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace calvora {

namespace {

// The row of one entry: hover highlight, click triggers the action.
class PopupMenuRow : public QWidget {
public:
    PopupMenuRow(AppPopupMenuItem* item, QWidget* parent) : QWidget(parent), item_(item) {
        setAttribute(Qt::WA_Hover);
        setFixedHeight(AppPopupMenuItem::kHeight);
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!underMouse() || !isEnabled())
            return;
        QPainter painter(this);
        const ThemeRef theme = themeOf(this);
        painter.fillRect(rect(), withOpacity(theme->colorScheme.onSurface, 0.08));
    }
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!isEnabled() || !rect().contains(event->position().toPoint()))
            return;
        item_->trigger();
        for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
            if (auto* menu = qobject_cast<QMenu*>(w)) {
                // QMenu::exec answers the action that was triggered.
                menu->setActiveAction(item_);
                menu->close();
                break;
            }
        }
    }

private:
    AppPopupMenuItem* item_;
};

}  // namespace

AppPopupMenuItem::AppPopupMenuItem(AppIcon icon, const QString& label, const QVariant& value,
                                   std::optional<QColor> color, bool enabled, QObject* parent)
    : QWidgetAction(parent), icon_(icon), color_(color) {
    setText(label);
    setData(value);
    setEnabled(enabled);
}

AppPopupMenuItem* AppPopupMenuItem::destructive(AppIcon icon, const QString& label, const QVariant& value,
                                                QObject* parent) {
    auto* item = new AppPopupMenuItem(icon, label, value, std::nullopt, true, parent);
    item->destructive_ = true;
    return item;
}

AppPopupMenuItem* AppPopupMenuItem::add(QMenu* menu, AppIcon icon, const QString& label, const QVariant& value,
                                        std::optional<QColor> color, bool enabled) {
    auto* item = new AppPopupMenuItem(icon, label, value, color, enabled, menu);
    menu->addAction(item);
    return item;
}

AppPopupMenuItem* AppPopupMenuItem::addDestructive(QMenu* menu, AppIcon icon, const QString& label,
                                                   const QVariant& value) {
    auto* item = destructive(icon, label, value, menu);
    menu->addAction(item);
    return item;
}

QWidget* AppPopupMenuItem::createWidget(QWidget* parent) {
    const ThemeRef theme = themeOf(parent);
    QColor ink = theme->colorScheme.onSurface;
    if (destructive_)
        ink = theme->colorScheme.error;
    else if (color_)
        ink = *color_;
    if (!isEnabled())
        ink = withOpacity(theme->colorScheme.onSurface, 0.38);
    auto* row = new PopupMenuRow(this, parent);
    row->setEnabled(isEnabled());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(0);
    layout->addWidget(new IconView(icon_, 20, ink, row));
    layout->addSpacing(8);
    auto* label = makeText(text(), *theme, TextRole::bodyLarge, ink, std::nullopt, row);
    layout->addWidget(label, 1);
    return row;
}

}  // namespace calvora
