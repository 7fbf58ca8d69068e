#include "core/json/json_io.h"
#include "core/json/number_text.h"
#include "sample_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace calvora {
namespace {

TEST(JsonIo, ParseReportsWhereTheTextWentWrong) {
    const auto ok = parseJson(QByteArrayView(R"({"b": 1, "a": [1.0, 2]})"));
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(ok->begin().key(), "b");  // key order kept
    EXPECT_TRUE((*ok)["a"][0].is_number_float());
    EXPECT_TRUE((*ok)["a"][1].is_number_integer());

    for (const char* bad : {"{\"a\": }", "", "[1, 2", "{\"a\": NaN}", "\xff\xfe"}) {
        SCOPED_TRACE(bad);
        const auto result = parseJson(QByteArrayView(bad));
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().kind(), JsonReadError::Kind::Syntax);
        EXPECT_TRUE(result.error().message().startsWith("invalid JSON at byte"));
    }
    EXPECT_TRUE(parseJson(QStringLiteral(u"{\"name\": \"Pietra é\"}")).ok());
}

TEST(JsonIo, NonFiniteNumbersNeverReachWrittenJson) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Json doc = Json::parse(R"({"a": [1.0, 0], "b": {"c": 0}, "d": "text"})");
    doc["a"][1] = nan;
    doc["b"]["c"] = -inf;
    const Json before = doc;

    EXPECT_TRUE(containsNonFinite(doc));
    EXPECT_FALSE(containsNonFinite(Json::parse(R"({"a": [1.0, 2], "b": "NaN"})")));

    const QByteArray text = writeJson(doc);
    EXPECT_EQ(text, R"({"a":[1.0,0.0],"b":{"c":0.0},"d":"text"})");
    EXPECT_TRUE(parseJson(QByteArrayView(text)).ok());
    EXPECT_TRUE(std::isnan(doc["a"][1].get<double>()));  // the argument is unchanged
    EXPECT_EQ(doc.dump(), before.dump());

    // A record holding non-finite reals: the writer passes them, writeJson replaces them.
    SampleShape shape{"s", inf, nan, {1.0, -inf}};
    const Json raw = writeRecord(shape);
    EXPECT_TRUE(std::isinf(raw["width"].get<double>()));
    const auto back = parseJson(QByteArrayView(writeJson(raw, 2)));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ((*back)["width"], 0.0);
    EXPECT_EQ((*back)["depth"], 0.0);
    EXPECT_EQ((*back)["xs"], Json::parse("[1.0, 0.0]"));
}

TEST(JsonIo, WritingKeepsIntegersAndRealsApart) {
    Json doc = Json::object();
    doc["i"] = 2;
    doc["r"] = 2.0;
    doc["big"] = 1e21;
    doc["small"] = 1e-7;
    EXPECT_EQ(writeJson(doc), R"({"i":2,"r":2.0,"big":1e+21,"small":1e-07})");
}

TEST(NumberText, DoubleTextForms) {
    const std::pair<double, const char*> cases[] = {
        {1.0, "1.0"},
        {0.6, "0.6"},
        {-0.0, "-0.0"},
        {0.0, "0.0"},
        {1e-7, "1e-7"},
        {1.5e-7, "1.5e-7"},
        {0.000001, "0.000001"},
        {123.456, "123.456"},
        {1e20, "100000000000000000000.0"},
        {1e21, "1e+21"},
        {1.2345e25, "1.2345e+25"},
        {-42.0, "-42.0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(doubleToText(value), QString::fromUtf8(text));
        if (std::isfinite(value)) {
            EXPECT_EQ(parseDecimalText(doubleToText(value)), value);
        }
    }
}

}  // namespace
}  // namespace calvora
