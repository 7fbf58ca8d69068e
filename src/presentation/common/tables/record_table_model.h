#pragma once

// A table model over a list of records, one column per VirtualTable column, for list
// screens that show thousands of rows:
//
//   RecordTableModel<Invoice>::Columns columns{
//       {},                                                           // selection column
//       {[](const Invoice& i, int role) -> QVariant {
//            return role == Qt::DisplayRole ? QVariant(i.number) : QVariant(); }},
//       {[](const Invoice& i, int role) -> QVariant {
//            if (role == Qt::DisplayRole) return money(i.total);
//            if (role == RecordTableRoles::SortRole) return i.total;   // sort by the number
//            return {}; }},
//   };
//   auto* model = new RecordTableModel<Invoice>(columns, [](const Invoice& i) { return i.id; }, this);
//   model->setRecords(invoices);
//   auto* proxy = new QSortFilterProxyModel(this);    // sorting and text filter
//   proxy->setSourceModel(model);
//   proxy->setSortRole(RecordTableRoles::SortRole);
//   proxy->setFilterKeyColumn(-1);
//   proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
//   table->setModel(proxy);
//
// Every column answers RecordTableRoles::IdRole with the record's id; SortRole falls back
// to the display text.

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>

namespace calvora {

namespace RecordTableRoles {
inline constexpr int IdRole = Qt::UserRole + 1;
inline constexpr int SortRole = Qt::UserRole + 2;
}  // namespace RecordTableRoles

template <typename Record>
class RecordTableModel : public QAbstractTableModel {
public:
    struct Column {
        // The cell's value for a role; null: an empty cell (the selection and action columns).
        std::function<QVariant(const Record&, int role)> data;
    };
    using Columns = QList<Column>;
    using IdOf = std::function<QString(const Record&)>;

    RecordTableModel(Columns columns, IdOf idOf, QObject* parent = nullptr)
        : QAbstractTableModel(parent), columns_(std::move(columns)), idOf_(std::move(idOf)) {}

    void setRecords(QList<Record> records) {
        beginResetModel();
        records_ = std::move(records);
        endResetModel();
    }
    const QList<Record>& records() const { return records_; }
    const Record& record(int row) const { return records_.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(records_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(columns_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= records_.size() || index.column() >= columns_.size())
            return {};
        const Record& r = records_.at(index.row());
        if (role == RecordTableRoles::IdRole)
            return idOf_ ? idOf_(r) : QString();
        const Column& column = columns_.at(index.column());
        if (!column.data)
            return {};
        QVariant value = column.data(r, role);
        if (role == RecordTableRoles::SortRole && !value.isValid())
            value = column.data(r, Qt::DisplayRole);
        return value;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

private:
    Columns columns_;
    IdOf idOf_;
    QList<Record> records_;
};

}  // namespace calvora
