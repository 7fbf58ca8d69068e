// Costs of the helpers that run on the UI thread over user data: marking up and stripping
// a long note, formatting phone numbers, and reading a large material catalogue between
// UI yields (the yields themselves are skipped here, so this is the pure reading cost).
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "core/utils/chunked_catalog_parse.h"
#include "core/utils/note_markup.h"
#include "core/utils/phone_formatter.h"

namespace {

using namespace calvora;

QString longNote(int length) {
    const QString piece = QStringLiteral("Check **seam** near the *sink*, ==red:call client== first. ");
    QString note;
    while (note.size() < length)
        note += piece;
    return note.left(length);
}

void BM_NoteMarkupRuns(benchmark::State& state) {
    const QString note = longNote(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(noteMarkupRuns(note));
    state.SetBytesProcessed(state.iterations() * note.size() * 2);
}
BENCHMARK(BM_NoteMarkupRuns)->Arg(500)->Arg(5000);

void BM_StripNoteMarkup(benchmark::State& state) {
    const QString note = longNote(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(stripNoteMarkup(note));
    state.SetBytesProcessed(state.iterations() * note.size() * 2);
}
BENCHMARK(BM_StripNoteMarkup)->Arg(500)->Arg(5000);

// A note of unclosed markers: every start position scans to the end.
void BM_NoteMarkupUnclosed(benchmark::State& state) {
    QString note = QStringLiteral("==");
    note += QString(int(state.range(0)), QLatin1Char('x'));
    for (auto _ : state)
        benchmark::DoNotOptimize(noteMarkupRuns(note));
}
BENCHMARK(BM_NoteMarkupUnclosed)->Arg(5000);

void BM_PhoneFormat(benchmark::State& state) {
    const QStringList phones = {QStringLiteral("+55 11 98765-4321"), QStringLiteral("2025550143"),
                                QStringLiteral("+44 7911 123456"), QStringLiteral("ext. 12")};
    for (auto _ : state) {
        for (const QString& phone : phones)
            benchmark::DoNotOptimize(PhoneFormatter::format(phone));
    }
    state.SetItemsProcessed(state.iterations() * phones.size());
}
BENCHMARK(BM_PhoneFormat);

struct BenchColor {
    std::string name;
};
struct BenchBrand {
    std::string name;
    QList<BenchColor> colors;
};
struct BenchType {
    std::string name;
    double sortOrder = 0;
    QList<BenchColor> colors;
    QList<BenchBrand> brands;
};

// `types` types, each with 10 brands of `colors` colours.
Json benchCatalogue(int types, int colors) {
    Json list = Json::array();
    for (int t = 0; t < types; ++t) {
        Json brands = Json::array();
        for (int b = 0; b < 10; ++b) {
            Json brandColors = Json::array();
            for (int c = 0; c < colors; ++c)
                brandColors.push_back(
                    {{"name", "Colour " + std::to_string(c)}, {"code", "C" + std::to_string(c)}, {"price", 12.5 + c}});
            brands.push_back({{"name", "Brand " + std::to_string(b)}, {"colors", brandColors}});
        }
        list.push_back({{"name", "Type " + std::to_string(t)},
                        {"sort_order", types - t},
                        {"colors", Json::array()},
                        {"brands", brands}});
    }
    return list;
}

void BM_ParseMaterialCatalogue(benchmark::State& state) {
    const Json catalogue = benchCatalogue(5, int(state.range(0)));
    MaterialCatalogReader<BenchType, BenchBrand, BenchColor> reader;
    reader.readType = [](const Json& json) {
        return BenchType{json.at("name").get<std::string>(), json.at("sort_order").get<double>(), {}, {}};
    };
    reader.readBrand = [](const Json& json) { return BenchBrand{json.at("name").get<std::string>(), {}}; };
    reader.readColor = [](const Json& json) { return BenchColor{json.at("name").get<std::string>()}; };
    reader.setTypeParts = [](BenchType& type, QList<BenchColor> colors, QList<BenchBrand> brands) {
        type.colors = std::move(colors);
        type.brands = std::move(brands);
    };
    reader.setBrandColors = [](BenchBrand& brand, QList<BenchColor> colors) { brand.colors = std::move(colors); };
    reader.sortOrder = [](const BenchType& type) { return type.sortOrder; };
    reader.yield = []() -> QCoro::Task<> { co_return; };

    for (auto _ : state) {
        // Nothing suspends, so the task has finished when it returns.
        QCoro::Task<QList<BenchType>> task = parseMaterialTypesChunked(catalogue, reader);
        benchmark::DoNotOptimize(task);
    }
    state.SetItemsProcessed(state.iterations() * 5 * 10 * state.range(0));
}
BENCHMARK(BM_ParseMaterialCatalogue)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
