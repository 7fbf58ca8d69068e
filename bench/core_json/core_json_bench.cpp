// Costs of the record kit: copying a wide record (an undo snapshot copies the drawing on
// every edit), comparing and hashing it, and reading and writing a 1 MB JSON document
// (a list of records) through the kit.
#include "core/json/record.h"

#include <benchmark/benchmark.h>

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

namespace calvora {
namespace {

// 80 fields, ten of each common kind.
struct BenchRecord80 {
    QString text1;
    double amount1 = 0.0;
    std::optional<QString> note1;
    bool flag1 = false;
    qint64 count1 = 0;
    std::optional<double> rate1;
    std::optional<DateTime> at1;
    QList<QString> tags1;
    QString text2;
    double amount2 = 0.0;
    std::optional<QString> note2;
    bool flag2 = false;
    qint64 count2 = 0;
    std::optional<double> rate2;
    std::optional<DateTime> at2;
    QList<QString> tags2;
    QString text3;
    double amount3 = 0.0;
    std::optional<QString> note3;
    bool flag3 = false;
    qint64 count3 = 0;
    std::optional<double> rate3;
    std::optional<DateTime> at3;
    QList<QString> tags3;
    QString text4;
    double amount4 = 0.0;
    std::optional<QString> note4;
    bool flag4 = false;
    qint64 count4 = 0;
    std::optional<double> rate4;
    std::optional<DateTime> at4;
    QList<QString> tags4;
    QString text5;
    double amount5 = 0.0;
    std::optional<QString> note5;
    bool flag5 = false;
    qint64 count5 = 0;
    std::optional<double> rate5;
    std::optional<DateTime> at5;
    QList<QString> tags5;
    QString text6;
    double amount6 = 0.0;
    std::optional<QString> note6;
    bool flag6 = false;
    qint64 count6 = 0;
    std::optional<double> rate6;
    std::optional<DateTime> at6;
    QList<QString> tags6;
    QString text7;
    double amount7 = 0.0;
    std::optional<QString> note7;
    bool flag7 = false;
    qint64 count7 = 0;
    std::optional<double> rate7;
    std::optional<DateTime> at7;
    QList<QString> tags7;
    QString text8;
    double amount8 = 0.0;
    std::optional<QString> note8;
    bool flag8 = false;
    qint64 count8 = 0;
    std::optional<double> rate8;
    std::optional<DateTime> at8;
    QList<QString> tags8;
    QString text9;
    double amount9 = 0.0;
    std::optional<QString> note9;
    bool flag9 = false;
    qint64 count9 = 0;
    std::optional<double> rate9;
    std::optional<DateTime> at9;
    QList<QString> tags9;
    QString text10;
    double amount10 = 0.0;
    std::optional<QString> note10;
    bool flag10 = false;
    qint64 count10 = 0;
    std::optional<double> rate10;
    std::optional<DateTime> at10;
    QList<QString> tags10;

    static constexpr std::string_view recordName = "BenchRecord80";
    static constexpr auto fields() {
        return std::tuple{
            field("text_1", &BenchRecord80::text1),
            field("amount_1", &BenchRecord80::amount1, StringToDoubleConverter{}),
            field("note_1", &BenchRecord80::note1),
            field("flag_1", &BenchRecord80::flag1),
            field("count_1", &BenchRecord80::count1),
            field("rate_1", &BenchRecord80::rate1, StringToDoubleNullableConverter{}),
            field("at_1", &BenchRecord80::at1),
            field("tags_1", &BenchRecord80::tags1),
            field("text_2", &BenchRecord80::text2),
            field("amount_2", &BenchRecord80::amount2, StringToDoubleConverter{}),
            field("note_2", &BenchRecord80::note2),
            field("flag_2", &BenchRecord80::flag2),
            field("count_2", &BenchRecord80::count2),
            field("rate_2", &BenchRecord80::rate2, StringToDoubleNullableConverter{}),
            field("at_2", &BenchRecord80::at2),
            field("tags_2", &BenchRecord80::tags2),
            field("text_3", &BenchRecord80::text3),
            field("amount_3", &BenchRecord80::amount3, StringToDoubleConverter{}),
            field("note_3", &BenchRecord80::note3),
            field("flag_3", &BenchRecord80::flag3),
            field("count_3", &BenchRecord80::count3),
            field("rate_3", &BenchRecord80::rate3, StringToDoubleNullableConverter{}),
            field("at_3", &BenchRecord80::at3),
            field("tags_3", &BenchRecord80::tags3),
            field("text_4", &BenchRecord80::text4),
            field("amount_4", &BenchRecord80::amount4, StringToDoubleConverter{}),
            field("note_4", &BenchRecord80::note4),
            field("flag_4", &BenchRecord80::flag4),
            field("count_4", &BenchRecord80::count4),
            field("rate_4", &BenchRecord80::rate4, StringToDoubleNullableConverter{}),
            field("at_4", &BenchRecord80::at4),
            field("tags_4", &BenchRecord80::tags4),
            field("text_5", &BenchRecord80::text5),
            field("amount_5", &BenchRecord80::amount5, StringToDoubleConverter{}),
            field("note_5", &BenchRecord80::note5),
            field("flag_5", &BenchRecord80::flag5),
            field("count_5", &BenchRecord80::count5),
            field("rate_5", &BenchRecord80::rate5, StringToDoubleNullableConverter{}),
            field("at_5", &BenchRecord80::at5),
            field("tags_5", &BenchRecord80::tags5),
            field("text_6", &BenchRecord80::text6),
            field("amount_6", &BenchRecord80::amount6, StringToDoubleConverter{}),
            field("note_6", &BenchRecord80::note6),
            field("flag_6", &BenchRecord80::flag6),
            field("count_6", &BenchRecord80::count6),
            field("rate_6", &BenchRecord80::rate6, StringToDoubleNullableConverter{}),
            field("at_6", &BenchRecord80::at6),
            field("tags_6", &BenchRecord80::tags6),
            field("text_7", &BenchRecord80::text7),
            field("amount_7", &BenchRecord80::amount7, StringToDoubleConverter{}),
            field("note_7", &BenchRecord80::note7),
            field("flag_7", &BenchRecord80::flag7),
            field("count_7", &BenchRecord80::count7),
            field("rate_7", &BenchRecord80::rate7, StringToDoubleNullableConverter{}),
            field("at_7", &BenchRecord80::at7),
            field("tags_7", &BenchRecord80::tags7),
            field("text_8", &BenchRecord80::text8),
            field("amount_8", &BenchRecord80::amount8, StringToDoubleConverter{}),
            field("note_8", &BenchRecord80::note8),
            field("flag_8", &BenchRecord80::flag8),
            field("count_8", &BenchRecord80::count8),
            field("rate_8", &BenchRecord80::rate8, StringToDoubleNullableConverter{}),
            field("at_8", &BenchRecord80::at8),
            field("tags_8", &BenchRecord80::tags8),
            field("text_9", &BenchRecord80::text9),
            field("amount_9", &BenchRecord80::amount9, StringToDoubleConverter{}),
            field("note_9", &BenchRecord80::note9),
            field("flag_9", &BenchRecord80::flag9),
            field("count_9", &BenchRecord80::count9),
            field("rate_9", &BenchRecord80::rate9, StringToDoubleNullableConverter{}),
            field("at_9", &BenchRecord80::at9),
            field("tags_9", &BenchRecord80::tags9),
            field("text_10", &BenchRecord80::text10),
            field("amount_10", &BenchRecord80::amount10, StringToDoubleConverter{}),
            field("note_10", &BenchRecord80::note10),
            field("flag_10", &BenchRecord80::flag10),
            field("count_10", &BenchRecord80::count10),
            field("rate_10", &BenchRecord80::rate10, StringToDoubleNullableConverter{}),
            field("at_10", &BenchRecord80::at10),
            field("tags_10", &BenchRecord80::tags10),
        };
    }
};

BenchRecord80 makeBenchRecord(int seed) {
    Json json = Json::object();
    for (int i = 1; i <= 10; ++i) {
        const std::string n = std::to_string(i);
        json["text_" + n] = "Kitchen counter " + std::to_string(seed) + " part " + n;
        json["amount_" + n] = seed * 1.25 + i;
        json["note_" + n] = (i % 2) ? Json("a longer free text note about the job " + n) : Json();
        json["flag_" + n] = (seed + i) % 2 == 0;
        json["count_" + n] = seed * 10 + i;
        json["rate_" + n] = std::to_string(i) + ".5";  // numbers as text, read tolerantly
        json["at_" + n] = "2024-03-0" + std::to_string(1 + i % 9) + "T10:00:00.123456Z";
        json["tags_" + n] = Json::array({"stone", "rush", "site-" + n});
    }
    return readRecord<BenchRecord80>(json);
}

// A drawing-like tree: the document holds areas, the areas hold pieces.
struct BenchPiece {
    QString id;
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double depth = 0.0;
    QList<double> outline;
    QString edgeFinish;

    static constexpr std::string_view recordName = "BenchPiece";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &BenchPiece::id).required(),
            field("x", &BenchPiece::x),
            field("y", &BenchPiece::y),
            field("width", &BenchPiece::width),
            field("depth", &BenchPiece::depth),
            field("outline", &BenchPiece::outline),
            field("edge_finish", &BenchPiece::edgeFinish),
        };
    }
};

struct BenchArea {
    QString id;
    QString name;
    QList<BenchPiece> pieces;
    OrderedMap<QString, double> priceOverrides;

    static constexpr std::string_view recordName = "BenchArea";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &BenchArea::id).required(),
            field("name", &BenchArea::name),
            field("pieces", &BenchArea::pieces),
            field("price_overrides", &BenchArea::priceOverrides, parseDoubleMap),
        };
    }
};

struct BenchDrawing {
    QString id;
    BenchRecord80 totals;
    QList<BenchArea> areas;

    static constexpr std::string_view recordName = "BenchDrawing";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &BenchDrawing::id).required(),
            field("totals", &BenchDrawing::totals),
            field("areas", &BenchDrawing::areas),
        };
    }
};

BenchDrawing makeLargeDrawing() {
    BenchDrawing d;
    d.id = QStringLiteral("drawing-1");
    d.totals = makeBenchRecord(1);
    for (int a = 0; a < 20; ++a) {
        BenchArea area;
        area.id = QStringLiteral("area-%1").arg(a);
        area.name = QStringLiteral("Kitchen %1").arg(a);
        for (int p = 0; p < 50; ++p) {
            BenchPiece piece;
            piece.id = QStringLiteral("piece-%1-%2").arg(a).arg(p);
            piece.x = p * 10.0;
            piece.width = 96.0;
            piece.depth = 25.5;
            piece.outline = {0, 0, 96, 0, 96, 25.5, 0, 25.5};
            piece.edgeFinish = QStringLiteral("finish_finished");
            area.pieces.append(piece);
            area.priceOverrides.insert(piece.id + QStringLiteral("_material_unit"), 55.0);
        }
        d.areas.append(area);
    }
    return d;
}

// A list of wide records whose JSON text is about 1 MB.
const QByteArray& oneMegabyteDocument() {
    static const QByteArray text = [] {
        Json list = Json::array();
        QByteArray out;
        int seed = 0;
        while (true) {
            list.push_back(writeRecord(makeBenchRecord(seed++)));
            if (seed % 50 == 0) {
                out = writeJson(list);
                if (out.size() >= 1024 * 1024)
                    return out;
            }
        }
    }();
    return text;
}

void BM_CopyRecord80(benchmark::State& state) {
    const BenchRecord80 record = makeBenchRecord(7);
    for (auto _ : state) {
        BenchRecord80 copy = record;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyRecord80);

void BM_CopyAndEditRecord80(benchmark::State& state) {
    const BenchRecord80 record = makeBenchRecord(7);
    for (auto _ : state) {
        BenchRecord80 copy = record;
        copy.amount3 += 1.0;
        copy.text2 = QStringLiteral("edited");
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyAndEditRecord80);

void BM_EqualsSharedCopyRecord80(benchmark::State& state) {
    const BenchRecord80 a = makeBenchRecord(7);
    const BenchRecord80 b = a;
    for (auto _ : state)
        benchmark::DoNotOptimize(a == b);
}
BENCHMARK(BM_EqualsSharedCopyRecord80);

void BM_EqualsSeparateReadsRecord80(benchmark::State& state) {
    const BenchRecord80 a = makeBenchRecord(7);
    const BenchRecord80 b = makeBenchRecord(7);
    for (auto _ : state)
        benchmark::DoNotOptimize(a == b);
}
BENCHMARK(BM_EqualsSeparateReadsRecord80);

void BM_HashRecord80(benchmark::State& state) {
    const BenchRecord80 a = makeBenchRecord(7);
    for (auto _ : state)
        benchmark::DoNotOptimize(qHash(a));
}
BENCHMARK(BM_HashRecord80);

// An undo history: 50 snapshots of a drawing of 20 areas x 50 pieces, one piece edited
// between snapshots.
void BM_UndoHistory50SnapshotsOfLargeDrawing(benchmark::State& state) {
    const BenchDrawing drawing = makeLargeDrawing();
    for (auto _ : state) {
        QList<BenchDrawing> history;
        history.reserve(50);
        BenchDrawing current = drawing;
        for (int i = 0; i < 50; ++i) {
            history.append(current);
            current.areas[i % 20].pieces[i].x += 1.0;
        }
        benchmark::DoNotOptimize(history);
    }
}
BENCHMARK(BM_UndoHistory50SnapshotsOfLargeDrawing)->Unit(benchmark::kMicrosecond);

void BM_Read1MBDocument(benchmark::State& state) {
    const QByteArray& text = oneMegabyteDocument();
    for (auto _ : state) {
        const auto parsed = parseJson(QByteArrayView(text));
        auto records = readValue<QList<BenchRecord80>>(parsed.value());
        benchmark::DoNotOptimize(records);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
    state.counters["records"] = static_cast<double>(parseJson(QByteArrayView(text))->size());
}
BENCHMARK(BM_Read1MBDocument)->Unit(benchmark::kMillisecond);

void BM_Read1MBDocumentKitOnly(benchmark::State& state) {
    const Json parsed = parseJson(QByteArrayView(oneMegabyteDocument())).value();
    for (auto _ : state) {
        auto records = readValue<QList<BenchRecord80>>(parsed);
        benchmark::DoNotOptimize(records);
    }
}
BENCHMARK(BM_Read1MBDocumentKitOnly)->Unit(benchmark::kMillisecond);

void BM_Parse1MBDocumentOnly(benchmark::State& state) {
    const QByteArray& text = oneMegabyteDocument();
    for (auto _ : state) {
        auto parsed = parseJson(QByteArrayView(text));
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}
BENCHMARK(BM_Parse1MBDocumentOnly)->Unit(benchmark::kMillisecond);

void BM_Write1MBDocument(benchmark::State& state) {
    const auto records = readValue<QList<BenchRecord80>>(parseJson(QByteArrayView(oneMegabyteDocument())).value());
    for (auto _ : state) {
        QByteArray text = writeJson(writeValue(records));
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * oneMegabyteDocument().size());
}
BENCHMARK(BM_Write1MBDocument)->Unit(benchmark::kMillisecond);

void BM_Write1MBDocumentKitOnly(benchmark::State& state) {
    const auto records = readValue<QList<BenchRecord80>>(parseJson(QByteArrayView(oneMegabyteDocument())).value());
    for (auto _ : state) {
        Json json = writeValue(records);
        benchmark::DoNotOptimize(json);
    }
}
BENCHMARK(BM_Write1MBDocumentKitOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace calvora

BENCHMARK_MAIN();
