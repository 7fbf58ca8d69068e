#pragma once

// The standard entry of popup menus: the icon (20), 8, and the label, 40 high; the value
// comes back as the chosen action's data.
//
//   QMenu menu(this);
//   AppPopupMenuItem::add(&menu, AppIcon::edit, l10n.edit(), QStringLiteral("edit"));
//   AppPopupMenuItem::addDestructive(&menu, AppIcon::deleteOutline, l10n.delete_(), QStringLiteral("delete"));
//   if (QAction* chosen = menu.exec(QCursor::pos())) handle(chosen->data().toString());

#include "presentation/common/icons/app_icons.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <QWidgetAction>

#include <optional>

class QMenu;

namespace calvora {

class AppPopupMenuItem : public QWidgetAction {
    Q_OBJECT
public:
    AppPopupMenuItem(AppIcon icon, const QString& label, const QVariant& value,
                     std::optional<QColor> color = std::nullopt, bool enabled = true, QObject* parent = nullptr);

    // The entry drawn in the theme's error colour (read where the menu is shown), always
    // enabled.
    static AppPopupMenuItem* destructive(AppIcon icon, const QString& label, const QVariant& value,
                                         QObject* parent = nullptr);

    static AppPopupMenuItem* add(QMenu* menu, AppIcon icon, const QString& label, const QVariant& value,
                                 std::optional<QColor> color = std::nullopt, bool enabled = true);
    static AppPopupMenuItem* addDestructive(QMenu* menu, AppIcon icon, const QString& label, const QVariant& value);

    static constexpr int kHeight = 40;

    AppIcon icon() const { return icon_; }
    bool isDestructive() const { return destructive_; }
    std::optional<QColor> color() const { return color_; }

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    AppIcon icon_;
    std::optional<QColor> color_;
    bool destructive_ = false;
};

}  // namespace calvora
