// Costs of the shared table on 10,000 rows: loading the model, sorting and filtering
// through the proxy, selecting all shown rows, the select-all box's count, the column
// layout, and painting a screenful.
#include "presentation/common/tables/record_table_model.h"
#include "presentation/common/tables/row_selection.h"
#include "presentation/common/tables/virtual_table.h"
#include "presentation/common/tables/virtual_table_layout.h"

#include <QApplication>
#include <QSortFilterProxyModel>

#include <benchmark/benchmark.h>

namespace {

using namespace calvora;

struct BenchRow {
    QString id;
    QString client;
    double total = 0;
};

constexpr int kRows = 10000;

QList<BenchRow> benchRows() {
    QList<BenchRow> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        rows.append({QStringLiteral("inv-%1").arg(i), QStringLiteral("Client %1").arg((i * 7919) % kRows),
                     double((i * 104729) % 100000) / 100});
    return rows;
}

RecordTableModel<BenchRow>* benchModel(QObject* parent) {
    RecordTableModel<BenchRow>::Columns columns{
        {},
        {[](const BenchRow& r, int role) -> QVariant {
            return role == Qt::DisplayRole ? QVariant(r.client) : QVariant();
        }},
        {[](const BenchRow& r, int role) -> QVariant {
            if (role == Qt::DisplayRole)
                return QString::number(r.total, 'f', 2);
            if (role == RecordTableRoles::SortRole)
                return r.total;
            return {};
        }},
        {},
    };
    auto* model = new RecordTableModel<BenchRow>(
        columns, [](const BenchRow& r) { return r.id; }, parent);
    model->setRecords(benchRows());
    return model;
}

void BM_ModelLoad(benchmark::State& state) {
    const QList<BenchRow> rows = benchRows();
    QObject owner;
    auto* model = benchModel(&owner);
    for (auto _ : state)
        model->setRecords(rows);
}
BENCHMARK(BM_ModelLoad)->Unit(benchmark::kMicrosecond);

void BM_SortByTotal(benchmark::State& state) {
    QObject owner;
    auto* model = benchModel(&owner);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(model);
    proxy.setSortRole(RecordTableRoles::SortRole);
    Qt::SortOrder order = Qt::AscendingOrder;
    for (auto _ : state) {
        proxy.sort(2, order);
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
}
BENCHMARK(BM_SortByTotal)->Unit(benchmark::kMillisecond);

void BM_FilterByText(benchmark::State& state) {
    QObject owner;
    auto* model = benchModel(&owner);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(model);
    proxy.setFilterKeyColumn(-1);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    bool narrow = true;
    for (auto _ : state) {
        proxy.setFilterFixedString(narrow ? QStringLiteral("client 99") : QString());
        narrow = !narrow;
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}
BENCHMARK(BM_FilterByText)->Unit(benchmark::kMillisecond);

void BM_SelectAllShown(benchmark::State& state) {
    QObject owner;
    auto* model = benchModel(&owner);
    RowSelection selection;
    for (auto _ : state) {
        selection.clear();
        selection.selectAll(shownRowIds(model, RecordTableRoles::IdRole));
        benchmark::DoNotOptimize(selection.count());
    }
}
BENCHMARK(BM_SelectAllShown)->Unit(benchmark::kMillisecond);

void BM_SelectAllBoxCount(benchmark::State& state) {
    QObject owner;
    auto* model = benchModel(&owner);
    RowSelection selection;
    const QStringList shown = shownRowIds(model, RecordTableRoles::IdRole);
    selection.selectAll(shown.mid(0, kRows / 2));
    for (auto _ : state)
        benchmark::DoNotOptimize(selection.countAmong(shownRowIds(model, RecordTableRoles::IdRole)));
}
BENCHMARK(BM_SelectAllBoxCount)->Unit(benchmark::kMillisecond);

void BM_ToggleOneRow(benchmark::State& state) {
    RowSelection selection;
    const QString id = QStringLiteral("inv-4242");
    for (auto _ : state)
        selection.toggle(id);
}
BENCHMARK(BM_ToggleOneRow);

void BM_ColumnLayout(benchmark::State& state) {
    QList<VirtualTableColumn> columns{VirtualTableColumn::selection()};
    for (int i = 0; i < 10; ++i) {
        VirtualTableColumn c = VirtualTableColumn::flexible(QStringLiteral("c"), 1 + i % 3);
        c.hideWhenNarrow = i % 2 == 0;
        columns.append(c);
    }
    columns.append(VirtualTableColumn::actions());
    double width = 400;
    for (auto _ : state) {
        benchmark::DoNotOptimize(layoutVirtualTableColumns(columns, width));
        width = width > 1800 ? 400 : width + 37;
    }
}
BENCHMARK(BM_ColumnLayout);

void BM_PaintScreenful(benchmark::State& state) {
    QWidget window;
    auto* model = benchModel(&window);
    RowSelection selection;
    selection.selectAll(shownRowIds(model, RecordTableRoles::IdRole).mid(0, 500));
    auto* table =
        new VirtualTable({VirtualTableColumn::selection(), VirtualTableColumn::flexible(QStringLiteral("Client"), 3),
                          VirtualTableColumn::fixed(QStringLiteral("Total"), 120), VirtualTableColumn::actions()},
                         &window);
    table->setModel(model);
    table->setRowSelection(&selection, RecordTableRoles::IdRole);
    window.resize(1200, 800);
    table->resize(1200, 800);
    window.show();
    QApplication::processEvents();
    for (auto _ : state)
        benchmark::DoNotOptimize(table->grab());
}
BENCHMARK(BM_PaintScreenful)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
