#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class QAbstractItemModel;

namespace calvora {

// The rows a list screen has ticked, kept by record id so that sorting, filtering and
// reloading do not move the ticks. The table's check boxes, the select-all box and the
// bulk action bar all read and change one RowSelection.
class RowSelection : public QObject {
    Q_OBJECT
public:
    explicit RowSelection(QObject* parent = nullptr);

    bool contains(const QString& id) const { return ids_.contains(id); }
    int count() const { return int(ids_.size()); }
    bool isEmpty() const { return ids_.isEmpty(); }
    const QSet<QString>& ids() const { return ids_; }
    // How many of `ids` are selected (the select-all box counts the rows shown).
    int countAmong(const QStringList& ids) const;

    void setSelected(const QString& id, bool selected);
    void toggle(const QString& id);
    // Adds every id (the rows shown); the others stay as they are.
    void selectAll(const QStringList& ids);
    // Removes every id given.
    void deselectAll(const QStringList& ids);
    void clear();
    // Keeps only the ids still present (after a reload dropped records).
    void retainOnly(const QSet<QString>& present);

signals:
    void changed();

private:
    QSet<QString> ids_;
};

// The ids of the rows a model shows now (after its filter), read from `idRole` of
// column 0, in display order.
QStringList shownRowIds(const QAbstractItemModel* model, int idRole);

}  // namespace calvora
