#include "sample_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace calvora {
namespace {

struct NumberCase {
    const char* json;
    std::optional<double> expected;  // what the optional form gives; the plain form gives 0 for none
};

TEST(ReadingRules, TolerantNumberTable) {
    const NumberCase cases[] = {
        {"null", std::nullopt},     {"12", 12.0},
        {"-3.25", -3.25},           {"\"12.5\"", 12.5},
        {"\" 7 \"", 7.0},           {"\"1e3\"", 1000.0},
        {"\"-.5\"", -0.5},          {"\"5.\"", 5.0},
        {"\"+2E-2\"", 0.02},        {"\"seven\"", std::nullopt},
        {"\"\"", std::nullopt},     {"\"1,5\"", std::nullopt},
        {"\"0x10\"", std::nullopt}, {"\"inf\"", std::nullopt},
        {"\"1e\"", std::nullopt},   {"true", std::nullopt},
        {"[1]", std::nullopt},      {"{}", std::nullopt},
        {"\"Infinity\"", INFINITY}, {"\"-Infinity\"", -INFINITY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const Json v = Json::parse(c.json);
        const auto optional = StringToDoubleNullableConverter::fromJson(v);
        EXPECT_EQ(optional, c.expected);
        EXPECT_EQ(StringToDoubleConverter::fromJson(v), c.expected.value_or(0.0));
        EXPECT_EQ(doubleFromJsonNullable(v), c.expected);
    }
    EXPECT_TRUE(std::isnan(StringToDoubleConverter::fromJson(Json("NaN"))));
    EXPECT_TRUE(std::isnan(*StringToDoubleNullableConverter::fromJson(Json(" -NaN "))));
}

TEST(ReadingRules, TolerantFlagTable) {
    const std::pair<const char*, bool> cases[] = {
        {"null", false}, {"true", true},       {"false", false},   {"\"TRUE\"", true}, {"\"True\"", true},
        {"\"1\"", true}, {"\" true\"", false}, {"\"yes\"", false}, {"\"1.0\"", false}, {"\"0\"", false},
        {"2", true},     {"-1", true},         {"0", false},       {"0.0", false},     {"0.5", true},
        {"[]", false},   {"{}", false},
    };
    for (const auto& [json, expected] : cases) {
        SCOPED_TRACE(json);
        EXPECT_EQ(StringToBoolConverter::fromJson(Json::parse(json)), expected);
    }
}

TEST(ReadingRules, TolerantIntegerTable) {
    const std::pair<const char*, qint64> cases[] = {
        {"null", 0},
        {"12", 12},
        {"12.9", 12},
        {"-12.9", -12},
        {"\"42\"", 42},
        {"\" -7 \"", -7},
        {"\"0xff\"", 255},
        {"\"0XFF\"", 255},
        {"\"12.5\"", 0},
        {"\"abc\"", 0},
        {"\"\"", 0},
        {"true", 0},
        {"1e30", std::numeric_limits<qint64>::max()},
        {"-1e30", std::numeric_limits<qint64>::min()},
        {"\"99999999999999999999\"", 0},
    };
    for (const auto& [json, expected] : cases) {
        SCOPED_TRACE(json);
        EXPECT_EQ(StringToIntConverter::fromJson(Json::parse(json)), expected);
    }
    // The decimal-only readers do not take hexadecimal.
    EXPECT_EQ(parseIntOrZero(Json("0xff")), 0);
    EXPECT_EQ(parseIntOrZero(Json(" 31 ")), 31);
    EXPECT_EQ(parseIntOrZero(Json(7.8)), 7);
    EXPECT_EQ(parseIntNullable(Json("x")), std::nullopt);
    EXPECT_EQ(parseIntNullable(Json()), std::nullopt);
    EXPECT_EQ(parseIntNullable(Json("-4")), -4);
}

TEST(ReadingRules, IdRulesGiveTextForms) {
    const std::pair<const char*, const char*> cases[] = {
        {"\"abc\"", "abc"}, {"42", "42"},     {"-7", "-7"},       {"4.5", "4.5"}, {"42.0", "42.0"},
        {"1e21", "1e+21"},  {"true", "true"}, {"false", "false"}, {"\"\"", ""},   {"[1, \"a\"]", "[1, a]"},
    };
    for (const auto& [json, expected] : cases) {
        SCOPED_TRACE(json);
        const Json v = Json::parse(json);
        EXPECT_EQ(idFromJson(v), QString::fromUtf8(expected));
        EXPECT_EQ(idOrEmptyFromJson(v), QString::fromUtf8(expected));
        EXPECT_EQ(nullableIdFromJson(v), QString::fromUtf8(expected));
        EXPECT_EQ(parseStringNullable(v), QString::fromUtf8(expected));
    }
    EXPECT_EQ(idFromJson(Json()), "null");
    EXPECT_EQ(idOrEmptyFromJson(Json()), "");
    EXPECT_EQ(nullableIdFromJson(Json()), std::nullopt);
    EXPECT_EQ(parseStringList(Json::parse(R"(["a", 1, null])")), (QList<QString>{"a", "1", "null"}));
    EXPECT_TRUE(parseStringList(Json("a")).isEmpty());
}

TEST(ReadingRules, NumberAndFlagMapsDropWhatTheyCannotRead) {
    const auto numbers = parseDoubleMap(
        Json::parse(R"({"one": 1, "text": "2.5", "word": "many", "nothing": null, "flag": true, "neg": " -3 "})"));
    EXPECT_EQ(numbers.keys(), (QList<QString>{"one", "text", "neg"}));
    EXPECT_EQ(numbers.value("one"), 1.0);
    EXPECT_EQ(numbers.value("text"), 2.5);
    EXPECT_EQ(numbers.value("neg"), -3.0);
    EXPECT_TRUE(parseDoubleMap(Json::parse("[1, 2]")).isEmpty());
    EXPECT_TRUE(parseDoubleMap(Json()).isEmpty());

    const auto flags = parseBoolMap(
        Json::parse(R"({"a": " TRUE ", "b": 0, "c": "false", "d": "yes", "e": true, "f": "1", "g": null, "h": 2})"));
    EXPECT_EQ(flags.keys(), (QList<QString>{"a", "b", "c", "e", "f", "h"}));
    EXPECT_TRUE(flags.value("a"));
    EXPECT_FALSE(flags.value("b", true));
    EXPECT_FALSE(flags.value("c", true));
    EXPECT_TRUE(flags.value("f"));
    EXPECT_TRUE(flags.value("h"));
}

TEST(ReadingRules, StrictDefaultRulesByType) {
    // Integers: a real is cut toward zero; text and out-of-range values fail.
    EXPECT_EQ(readValue<int>(Json(12.7)), 12);
    EXPECT_EQ(readValue<int>(Json(-12.7)), -12);
    EXPECT_EQ(readValue<qint64>(Json(9007199254740993LL)), 9007199254740993LL);
    EXPECT_THROW(readValue<int>(Json(3000000000LL)), JsonReadError);
    EXPECT_THROW(readValue<int>(Json(3e9)), JsonReadError);
    EXPECT_THROW(readValue<qint64>(Json(18446744073709551615ULL)), JsonReadError);
    EXPECT_THROW(readValue<int>(Json("12")), JsonReadError);
    EXPECT_THROW(readValue<int>(Json()), JsonReadError);
    // Reals take integers and reals only.
    EXPECT_EQ(readValue<double>(Json(3)), 3.0);
    EXPECT_THROW(readValue<double>(Json("3")), JsonReadError);
    // Flags take flags only.
    EXPECT_THROW(readValue<bool>(Json("true")), JsonReadError);
    EXPECT_THROW(readValue<bool>(Json(1)), JsonReadError);
    // A number list rejects numeric text and null elements.
    EXPECT_EQ(readValue<QList<double>>(Json::parse("[1, 2.5]")), (QList<double>{1.0, 2.5}));
    EXPECT_THROW(readValue<QList<double>>(Json::parse("[1, \"2\"]")), JsonReadError);
    EXPECT_THROW(readValue<QList<double>>(Json::parse("[1, null]")), JsonReadError);
    EXPECT_EQ(readValue<std::vector<QString>>(Json::parse(R"(["a"])")), std::vector<QString>{"a"});
    // Optional elements take null.
    const auto maybe = readValue<QList<std::optional<int>>>(Json::parse("[1, null]"));
    ASSERT_EQ(maybe.size(), 2);
    EXPECT_FALSE(maybe[1].has_value());
    // Objects kept as read must be objects.
    EXPECT_THROW(strictObject(Json::array()), JsonReadError);
}

TEST(ReadingRules, EnumerationRules) {
    EXPECT_EQ(readValue<SampleStatus>(Json("not_started")), SampleStatus::notStarted);
    EXPECT_THROW(readValue<SampleStatus>(Json("notStarted")), JsonReadError);
    EXPECT_EQ(writeValue(SampleStatus::notStarted), Json("not_started"));
    EXPECT_EQ(valueText(SampleStatus::notStarted), "SampleStatus.notStarted");
    EXPECT_EQ(enumOr(SampleStatus::sent)(Json("Draft")), SampleStatus::sent);
    EXPECT_EQ(enumOr(SampleStatus::sent)(Json("draft")), SampleStatus::draft);
    static_assert(enumToJsonText(SampleStatus::notStarted) == "not_started");
    static_assert(enumFromJsonText<SampleStatus>("sent") == SampleStatus::sent);
}

}  // namespace
}  // namespace calvora
