#include "sample_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace calvora {
namespace {

TEST(ValueEquality, FreeJsonComparesDeeplyWhateverTheKeyOrder) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {R"({"a": 1, "b": [1, 2]})", R"({"b": [1, 2], "a": 1})", true},
        {R"({"a": 1})", R"({"a": 1.0})", true},
        {R"([0.0])", R"([-0.0])", true},
        {R"([1, 2])", R"([2, 1])", false},
        {R"({"a": {"x": null}})", R"({"a": {}})", false},
        {R"({"a": 1})", R"({"a": "1"})", false},
        {R"({"a": true})", R"({"a": 1})", false},
        {R"(18446744073709551615)", R"(18446744073709551615)", true},
        {R"(-1)", R"(18446744073709551615)", false},
        {R"("é")", R"("\u00e9")", true},
        {R"(null)", R"({})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const Json a = Json::parse(c.a);
        const Json b = Json::parse(c.b);
        EXPECT_EQ(jsonEquals(a, b), c.equal);
        EXPECT_EQ(jsonEquals(b, a), c.equal);
        if (c.equal) {
            EXPECT_EQ(jsonHash(a), jsonHash(b));
        }
    }
    Json withNan = Json::array({1.0, std::numeric_limits<double>::quiet_NaN()});
    EXPECT_TRUE(jsonEquals(withNan, withNan));         // the very same value
    EXPECT_FALSE(jsonEquals(withNan, Json(withNan)));  // an equal-looking copy
    EXPECT_EQ(jsonTextForm(Json::parse(R"({"a": [1, 2.0, "x", null, true], "b": {}})")),
              "{a: [1, 2.0, x, null, true], b: {}}");
}

TEST(ValueEquality, OrderedMapsCompareByKeyAndKeepInsertionOrder) {
    OrderedMap<QString, double> a{{"x", 1.0}, {"y", 2.0}};
    OrderedMap<QString, double> b{{"y", 2.0}, {"x", 1.0}};
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ(a.keys(), (QList<QString>{"x", "y"}));
    EXPECT_EQ(valueText(b), "{y: 2.0, x: 1.0}");

    a.insert("x", 5.0);  // replacing keeps the place
    EXPECT_EQ(a.keys(), (QList<QString>{"x", "y"}));
    EXPECT_NE(a, b);
    a.insert("z", 0.0);
    EXPECT_TRUE(a.remove("x"));
    EXPECT_FALSE(a.remove("x"));
    EXPECT_EQ(a.keys(), (QList<QString>{"y", "z"}));
    EXPECT_EQ(a.indexOf("z"), 1);
    EXPECT_EQ(*a.find("z"), 0.0);
    EXPECT_EQ(a.find("x"), nullptr);

    // Copies share until one changes.
    OrderedMap<QString, double> c = b;
    EXPECT_TRUE(c.isSharedWith(b));
    c.insert("w", 1.0);
    EXPECT_FALSE(c.isSharedWith(b));
    EXPECT_EQ(b.size(), 2);

    // NaN values: equal only when the very same stored map.
    OrderedMap<QString, double> n1{{"k", std::numeric_limits<double>::quiet_NaN()}};
    OrderedMap<QString, double> n2 = n1;
    EXPECT_EQ(n1, n2);
    OrderedMap<QString, double> n3{{"k", std::numeric_limits<double>::quiet_NaN()}};
    EXPECT_NE(n1, n3);

    // Written back as a JSON object in insertion order.
    EXPECT_EQ(writeValue(b).dump(), R"({"y":2.0,"x":1.0})");
}

TEST(ValueEquality, ListsInsideRecordsCompareInOrderAndAbsentIsNotEmpty) {
    SampleShape a{"s", 1, 1, {1.0, 2.0}};
    SampleShape b{"s", 1, 1, {2.0, 1.0}};
    EXPECT_NE(a, b);
    b.xs = {1.0, 2.0};
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));

    std::optional<QList<QString>> none;
    std::optional<QList<QString>> empty = QList<QString>{};
    EXPECT_FALSE(valueEquals(none, empty));
    EXPECT_NE(valueHash(none), valueHash(empty));

    Boxed<SampleShape> boxA = a;
    Boxed<SampleShape> boxB = b;
    EXPECT_EQ(boxA, boxB);
    EXPECT_EQ(qHash(boxA), qHash(boxB));
    EXPECT_NE(boxA, Boxed<SampleShape>());
    EXPECT_EQ(valueText(Boxed<SampleShape>()), "null");

    SharedJson j1(Json::parse(R"({"a": 1, "b": 2})"));
    SharedJson j2(Json::parse(R"({"b": 2, "a": 1.0})"));
    EXPECT_EQ(j1, j2);
    EXPECT_EQ(qHash(j1), qHash(j2));
    EXPECT_TRUE(SharedJson().isNull());
    EXPECT_EQ(SharedJson(), SharedJson(Json()));
}

}  // namespace
}  // namespace calvora
