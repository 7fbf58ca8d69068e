#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include <QStringList>
#include <QTransform>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "core/utils/async_unwrap.h"
#include "core/state/provider_container.h"
#include "core/utils/finite_json.h"
#include "core/utils/safe_path_combine.h"

using namespace calvora;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(FiniteJson, ReplacesNonFiniteNumbersAndReportsPathsInOrder) {
    Json input = Json::object();
    input["a"] = Json::array({1.0, kNaN});
    input["b"] = Json::object({{"c", -kInf}});
    input["n"] = 7;
    input["t"] = "NaN";
    input["z"] = nullptr;
    input["list"] = Json::array({Json::array({kInf, true}), Json::object({{"k.x", kNaN}})});

    QStringList paths;
    const Json cleaned = finiteJson(input, [&paths](const QString& path) { paths << path; });
    EXPECT_EQ(paths, (QStringList{"$.a[1]", "$.b.c", "$.list[0][0]", "$.list[1].k.x"}));
    EXPECT_EQ(cleaned["a"][0].get<double>(), 1.0);
    EXPECT_TRUE(cleaned["a"][1].is_number_float());
    EXPECT_EQ(cleaned["a"][1].get<double>(), 0.0);
    EXPECT_EQ(cleaned["b"]["c"].get<double>(), 0.0);
    EXPECT_TRUE(cleaned["n"].is_number_integer());
    EXPECT_EQ(cleaned["t"], "NaN");
    EXPECT_TRUE(cleaned["z"].is_null());
    EXPECT_EQ(cleaned["list"][0][1], true);
    // Key order is kept and the input is left alone.
    EXPECT_EQ(cleaned.begin().key(), "a");
    EXPECT_TRUE(std::isnan(input["a"][1].get<double>()));
    // The result can be written as JSON and read back unchanged.
    EXPECT_EQ(Json::parse(cleaned.dump()), cleaned);

    const Json big = Json::array({std::numeric_limits<std::int64_t>::max(), 1e308, -0.0});
    EXPECT_EQ(finiteJson(big, {}), big);
    EXPECT_EQ(finiteJson(Json(kNaN), {}, QStringLiteral("$.x")).get<double>(), 0.0);
}

TEST(FiniteJson, DrawingReportsOncePerFirstPath) {
    QStringList messages;
    NonFiniteDrawingReporter reporter([&messages](const QString& message) { messages << message; });

    Json drawing = {{"shapes", Json::array({{{"x", kNaN}, {"y", 1.0}}})}, {"a", kInf}};
    const Json cleaned = reporter.finiteDrawingJson(drawing);
    EXPECT_EQ(cleaned["shapes"][0]["x"].get<double>(), 0.0);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("Non-finite number in drawing JSON: $.shapes[0].x, $.a"));

    reporter.finiteDrawingJson(drawing);
    EXPECT_EQ(messages.size(), 1);

    Json other = {{"b", Json::array()}};
    for (int i = 0; i < 12; ++i)
        other["b"].push_back(kNaN);
    reporter.finiteDrawingJson(other);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].endsWith(QStringLiteral("$.b[9]")));
    EXPECT_EQ(messages[1].count(QLatin1Char('$')), 10);

    EXPECT_EQ(reporter.finiteDrawingJson(Json{{"ok", 1.5}}), (Json{{"ok", 1.5}}));
    EXPECT_EQ(messages.size(), 2);

    // A failing reporter does not stop the save.
    NonFiniteDrawingReporter failing([](const QString&) { throw std::runtime_error("offline"); });
    const Json saved = failing.finiteDrawingJson(Json{{"c", kNaN}});
    EXPECT_EQ(saved["c"].get<double>(), 0.0);
}

// What one program reported does not silence another's reporter, and each container has
// its own reporter.
TEST(FiniteJson, EachReporterReportsItsOwnFirstPaths) {
    QStringList first;
    QStringList second;
    NonFiniteDrawingReporter one([&first](const QString& message) { first << message; });
    NonFiniteDrawingReporter two([&second](const QString& message) { second << message; });
    const Json drawing = {{"x", kNaN}};
    one.finiteDrawingJson(drawing);
    two.finiteDrawingJson(drawing);
    EXPECT_EQ(first.size(), 1);
    EXPECT_EQ(second.size(), 1) << "the same first path is new to another reporter";

    QStringList overridden;
    ProviderContainer container{ContainerOptions{
        .overrides = {nonFiniteDrawingReporterProvider.overrideWithValue(std::make_shared<NonFiniteDrawingReporter>(
            [&overridden](const QString& message) { overridden << message; }))}}};
    ProviderContainer other;
    container.read(nonFiniteDrawingReporterProvider)->finiteDrawingJson(drawing);
    EXPECT_EQ(overridden.size(), 1);
    EXPECT_NE(container.read(nonFiniteDrawingReporterProvider), other.read(nonFiniteDrawingReporterProvider));
}

TEST(SafePathCombine, CombinesOrGivesNone) {
    QPainterPath a;
    a.addRect(0, 0, 10, 10);
    QPainterPath b;
    b.addRect(5, 0, 10, 10);

    struct Case {
        PathOperation operation;
        QPointF inside;
        QPointF outside;
    };
    const Case cases[] = {
        {PathOperation::unite, {12, 5}, {20, 5}},     {PathOperation::intersect, {7, 5}, {2, 5}},
        {PathOperation::difference, {2, 5}, {7, 5}},  {PathOperation::reverseDifference, {12, 5}, {2, 5}},
        {PathOperation::exclusiveOr, {2, 5}, {7, 5}},
    };
    for (const Case& c : cases) {
        const auto result = tryCombinePaths(c.operation, a, b);
        ASSERT_TRUE(result.has_value()) << int(c.operation);
        EXPECT_TRUE(result->contains(c.inside)) << int(c.operation);
        EXPECT_FALSE(result->contains(c.outside)) << int(c.operation);
    }
    EXPECT_TRUE(tryCombinePaths(PathOperation::exclusiveOr, a, b)->contains(QPointF(12, 5)));

    // Paths that picked up non-finite points would crash the clipper.
    const QPainterPath infinite = QTransform(kInf, 0, 0, 1, 0, 0).map(a);
    const QPainterPath notANumber = QTransform(kNaN, 0, 0, 1, 0, 0).map(a);
    EXPECT_FALSE(tryCombinePaths(PathOperation::unite, a, infinite).has_value());
    EXPECT_FALSE(tryCombinePaths(PathOperation::intersect, notANumber, a).has_value());
    EXPECT_TRUE(tryCombinePaths(PathOperation::unite, QPainterPath(), QPainterPath()).has_value());
}

}  // namespace

namespace {

// The shape of the state container's asynchronous value, as unwrapAsync reads it.
struct FakeAsync {
    std::optional<int> data;
    std::exception_ptr failure;

    bool hasError() const { return failure != nullptr; }
    std::exception_ptr error() const { return failure; }
    const int& value() const {
        if (data)
            return *data;
        throw std::logic_error("still loading");
    }
};

struct MarkedError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

TEST(AsyncUnwrap, ValueOrTheVeryStoredError) {
    EXPECT_EQ(unwrapAsync(FakeAsync{5, nullptr}), 5);
    EXPECT_THROW(unwrapAsync(FakeAsync{}), std::logic_error);

    const std::exception_ptr stored = std::make_exception_ptr(MarkedError("boom"));
    const void* original = nullptr;
    try {
        std::rethrow_exception(stored);
    } catch (const MarkedError& error) {
        original = &error;
    }
    // The error wins even over a value kept from before.
    try {
        unwrapAsync(FakeAsync{7, stored});
        FAIL() << "no error";
    } catch (const MarkedError& error) {
        EXPECT_EQ(&error, original);
        EXPECT_STREQ(error.what(), "boom");
    }
}

}  // namespace
