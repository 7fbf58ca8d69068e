#include "presentation/common/tables/row_selection.h"

#include <QAbstractItemModel>

namespace calvora {

RowSelection::RowSelection(QObject* parent) : QObject(parent) {
}

int RowSelection::countAmong(const QStringList& ids) const {
    int n = 0;
    for (const QString& id : ids) {
        if (ids_.contains(id))
            ++n;
    }
    return n;
}

void RowSelection::setSelected(const QString& id, bool selected) {
    const bool had = ids_.contains(id);
    if (had == selected)
        return;
    if (selected)
        ids_.insert(id);
    else
        ids_.remove(id);
    emit changed();
}

void RowSelection::toggle(const QString& id) {
    setSelected(id, !contains(id));
}

void RowSelection::selectAll(const QStringList& ids) {
    const qsizetype before = ids_.size();
    ids_.reserve(before + ids.size());
    for (const QString& id : ids)
        ids_.insert(id);
    if (ids_.size() != before)
        emit changed();
}

void RowSelection::deselectAll(const QStringList& ids) {
    const qsizetype before = ids_.size();
    for (const QString& id : ids)
        ids_.remove(id);
    if (ids_.size() != before)
        emit changed();
}

void RowSelection::clear() {
    if (ids_.isEmpty())
        return;
    ids_.clear();
    emit changed();
}

void RowSelection::retainOnly(const QSet<QString>& present) {
    const qsizetype before = ids_.size();
    ids_.intersect(present);
    if (ids_.size() != before)
        emit changed();
}

QStringList shownRowIds(const QAbstractItemModel* model, int idRole) {
    QStringList ids;
    if (!model)
        return ids;
    const int rows = model->rowCount();
    ids.reserve(rows);
    for (int row = 0; row < rows; ++row)
        ids.append(model->index(row, 0).data(idRole).toString());
    return ids;
}

}  // namespace calvora
