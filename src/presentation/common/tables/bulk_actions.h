#pragma once

// What list screens show while rows are ticked:
//
//   auto* menu = new BulkActionMenu(tr("Actions"), displayIcon(DisplayIcon::moreHoriz),
//       {{QStringLiteral("export"), tr("Export")},
//        {QStringLiteral("delete"), texts.delete_(), displayIcon(DisplayIcon::deleteOutline), true}},
//       [this](const QString& value) { if (value == "delete") deleteSelected(); });
//   auto* bar = new BulkActionBar(texts.itemsSelected(selection->count()), {menu}, this);
//   bar->setVisible(!selection->isEmpty());

#include <QIcon>
#include <QList>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include <functional>

class QLabel;
class QScrollArea;
class QMenu;

namespace calvora {

// The bar: the label in a pill that may shrink, then the actions at the end of the row,
// on the surface colour with a soft shadow above.
class BulkActionBar : public QWidget {
    Q_OBJECT
public:
    BulkActionBar(const QString& label, const QList<QWidget*>& actions, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    QString label() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void restyle();

    class BulkLabelPill* pill_ = nullptr;
};

struct BulkMenuEntry {
    QString value;
    QString label;
    QIcon icon;
    bool destructive = false;  // drawn in the theme's error colour
};

// A chip with an icon (18) and the label (also its tooltip); a click opens a menu of the
// entries, and choosing one calls back with its value ("delete" for the destructive
// delete of the list screens).
class BulkActionMenu : public QToolButton {
    Q_OBJECT
public:
    BulkActionMenu(const QString& label, const QIcon& icon, QList<BulkMenuEntry> items,
                   std::function<void(const QString&)> onSelected, QWidget* parent = nullptr);

    QMenu* popupMenu() const { return menu_; }
    // Chooses an entry as the menu does.
    void choose(const QString& value);

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();

    QIcon icon_;
    QList<BulkMenuEntry> items_;
    std::function<void(const QString&)> onSelected_;
    QMenu* menu_ = nullptr;
};

// A wide table that is not virtual, scrolling sideways with an always visible scroll bar;
// padding around the content (default 12 at the bottom only, room for the bar).
class HorizontalTableScroll : public QWidget {
    Q_OBJECT
public:
    explicit HorizontalTableScroll(QWidget* content, QWidget* parent = nullptr);

    void setPadding(int left, int top, int right, int bottom);
    QScrollArea* scrollArea() const { return area_; }

private:
    QScrollArea* area_ = nullptr;
    QWidget* holder_ = nullptr;
};

}  // namespace calvora
