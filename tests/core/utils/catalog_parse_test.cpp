#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include <QCoro/QCoroTask>

#include "core/async/run_task.h"
#include "core/utils/chunked_catalog_parse.h"

using namespace calvora;

// Named (not anonymous) so the coroutine frames that hold these types keep their linkage.
namespace catalog_parse_test {

struct TestColor {
    QString name;
};
struct TestBrand {
    QString name;
    int colorsSeenByReader = -1;
    QList<TestColor> colors;
};
struct TestType {
    QString name;
    double sortOrder = 0;
    int colorsSeenByReader = -1;
    QList<TestColor> colors;
    QList<TestBrand> brands;
};

TestColor readTestColor(const Json& json) {
    return {QString::fromStdString(json.at("name").get<std::string>())};
}

// Records what the parse did, in order: "c" per colour read, "y" per yield.
struct Trace {
    QString events;
    QList<int> yieldsAfterColors;
    int colors = 0;
};

MaterialCatalogReader<TestType, TestBrand, TestColor> testReader(Trace* trace) {
    MaterialCatalogReader<TestType, TestBrand, TestColor> reader;
    reader.readType = [](const Json& json) {
        TestType type;
        type.name = QString::fromStdString(json.at("name").get<std::string>());
        type.sortOrder = json.value("sort_order", 0.0);
        type.colorsSeenByReader = int(json.at("colors").size());
        for (const Json& brand : json.value("brands", Json::array()))
            type.colorsSeenByReader += int(brand.at("colors").size());
        return type;
    };
    reader.readBrand = [](const Json& json) {
        TestBrand brand;
        brand.name = QString::fromStdString(json.at("name").get<std::string>());
        brand.colorsSeenByReader = int(json.at("colors").size());
        return brand;
    };
    reader.readColor = [trace](const Json& json) {
        trace->events += QLatin1Char('c');
        ++trace->colors;
        return readTestColor(json);
    };
    reader.setTypeParts = [](TestType& type, QList<TestColor> colors, QList<TestBrand> brands) {
        type.colors = std::move(colors);
        type.brands = std::move(brands);
    };
    reader.setBrandColors = [](TestBrand& brand, QList<TestColor> colors) { brand.colors = std::move(colors); };
    reader.sortOrder = [](const TestType& type) { return type.sortOrder; };
    reader.yield = [trace]() -> QCoro::Task<> {
        trace->events += QLatin1Char('y');
        trace->yieldsAfterColors.append(trace->colors);
        co_await uiYield();
    };
    return reader;
}

Json colorList(int count, const std::string& prefix = "c") {
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"name", prefix + std::to_string(i)}});
    return list;
}

}  // namespace catalog_parse_test

namespace {

using namespace catalog_parse_test;

TEST(ChunkedCatalogParse, ReadsTypesBrandsAndColoursSorted) {
    Trace trace;
    Json types = Json::array();
    types.push_back({{"name", "Quartz"}, {"sort_order", 3}, {"colors", colorList(2)}});
    types.push_back({{"name", "Bare"}, {"sort_order", 1}});
    Json brands = Json::array();
    for (int i = 0; i < 4; ++i)
        brands.push_back({{"name", "B" + std::to_string(i)}, {"colors", colorList(i, "b")}});
    types.push_back({{"name", "Granite"}, {"sort_order", 2}, {"colors", nullptr}, {"brands", brands}});

    const QList<TestType> result = runTask(parseMaterialTypesChunked(std::move(types), testReader(&trace)));
    ASSERT_EQ(result.size(), 3);
    EXPECT_EQ(result[0].name, QStringLiteral("Bare"));
    EXPECT_EQ(result[1].name, QStringLiteral("Granite"));
    EXPECT_EQ(result[2].name, QStringLiteral("Quartz"));

    EXPECT_TRUE(result[0].colors.isEmpty());
    EXPECT_TRUE(result[0].brands.isEmpty());
    // The readers never see a colour; colours are read on their own.
    for (const TestType& type : result)
        EXPECT_EQ(type.colorsSeenByReader, 0) << type.name.toStdString();
    ASSERT_EQ(result[1].brands.size(), 4);
    EXPECT_EQ(result[1].brands[3].colorsSeenByReader, 0);
    EXPECT_EQ(result[1].brands[3].colors.size(), 3);
    EXPECT_EQ(result[1].brands[3].colors[2].name, QStringLiteral("b2"));
    EXPECT_EQ(result[2].colors[1].name, QStringLiteral("c1"));

    // A yield after every type and after the third brand.
    EXPECT_EQ(trace.events, QStringLiteral("ccyy"
                                           "c"
                                           "cc"
                                           "y"
                                           "ccc"
                                           "y"));
}

TEST(ChunkedCatalogParse, ColoursYieldEveryNth) {
    struct Case {
        int count;
        int yieldEvery;
        QList<int> yields;
    };
    const QList<Case> cases = {
        {250, 120, {120, 240}}, {250, 0, {}}, {250, -5, {}}, {3, 1, {1, 2, 3}}, {0, 1, {}},
    };
    for (const Case& c : cases) {
        Trace trace;
        auto reader = testReader(&trace);
        const QList<TestColor> colors = runTask(
            parseMaterialColorsChunked<TestColor>(colorList(c.count), reader.readColor, c.yieldEvery, reader.yield));
        EXPECT_EQ(colors.size(), c.count);
        EXPECT_EQ(trace.yieldsAfterColors, c.yields) << c.count << "/" << c.yieldEvery;
    }
    Trace trace;
    auto reader = testReader(&trace);
    EXPECT_TRUE(runTask(parseMaterialColorsChunked<TestColor>(Json(), reader.readColor)).isEmpty());
}

TEST(ChunkedCatalogParse, MalformedInputFailsTheWholeParse) {
    struct Case {
        const char* name;
        const char* json;
    };
    const Case cases[] = {
        {"type not an object", R"([{"name": "A"}, 5])"},
        {"colours not a list", R"([{"name": "A", "colors": {"name": "x"}}])"},
        {"brands not a list", R"([{"name": "A", "brands": "none"}])"},
        {"brand not an object", R"([{"name": "A", "brands": [null]}])"},
        {"brand colours not a list", R"([{"name": "A", "brands": [{"name": "B", "colors": 1}]}])"},
        {"colour missing its name", R"([{"name": "A", "colors": [{"code": "x"}]}])"},
        {"top level not a list", R"({"name": "A"})"},
    };
    for (const Case& c : cases) {
        Trace trace;
        EXPECT_ANY_THROW(runTask(parseMaterialTypesChunked(Json::parse(c.json), testReader(&trace)))) << c.name;
    }
    Trace trace;
    try {
        runTask(parseMaterialTypesChunked(
            Json::parse(R"([{"name": "A"}, {"name": "B", "brands": [{"name": "x", "colors": 2}]}])"),
            testReader(&trace)));
        FAIL() << "no error";
    } catch (const CatalogParseError& error) {
        EXPECT_EQ(error.path(), "$[1].brands[0].colors");
    }
}

TEST(ChunkedCatalogParse, ForEachYieldsEvery400Items) {
    QList<int> items;
    for (int i = 0; i < 1000; ++i)
        items.append(i);
    QList<int> seen;
    QList<int> yieldsAfter;
    runTask(forEachWithUiYield<int>(
        items,
        [&seen](const int& item) -> QCoro::Task<> {
            seen.append(item);
            co_return;
        },
        [&seen, &yieldsAfter]() -> QCoro::Task<> {
            yieldsAfter.append(int(seen.size()));
            co_return;
        }));
    EXPECT_EQ(seen, items);
    EXPECT_EQ(yieldsAfter, (QList<int>{400, 800}));
}

}  // namespace
