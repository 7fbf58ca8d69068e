#include "core/format/number_parser.h"

#include <gtest/gtest.h>

#include <limits>

namespace calvora {
namespace {

struct ParseCase {
    const char* text;
    std::optional<double> expected;
};

void expectParsed(std::optional<double> (*parse)(const QString&), const ParseCase& c) {
    const auto result = parse(QString::fromUtf8(c.text));
    if (!c.expected) {
        EXPECT_FALSE(result) << "\"" << c.text << "\" gave " << result.value_or(0);
        return;
    }
    ASSERT_TRUE(result) << "\"" << c.text << "\" gave none";
    EXPECT_DOUBLE_EQ(*result, *c.expected) << c.text;
}

TEST(NumberParser, LocalizedDoubles) {
    const ParseCase cases[] = {
        {" 2,75 ", 2.75},
        {"2.75", 2.75},
        {"-3,5", -3.5},
        {"+2", 2.0},
        {"1e3", 1000.0},
        {"2.5E-1", 0.25},
        {".5", 0.5},
        {"5.", 5.0},
        {"0", 0.0},
        {"\t12\n", 12.0},
        {"1e-400", 0.0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"1,234.5", std::nullopt},  // thousands separators are not read
        {"1 234", std::nullopt},
        {"12a", std::nullopt},
        {"NaN", std::nullopt},
        {"Infinity", std::nullopt},
        {"-inf", std::nullopt},
        {"1e400", std::nullopt},
        {"0x10", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"1/2", std::nullopt},
    };
    for (const auto& c : cases)
        expectParsed(&parseLocalizedDouble, c);
}

TEST(NumberParser, Measurements) {
    const ParseCase cases[] = {
        {"25 3/4", 25.75},
        {"1-1/2", 1.5},
        {"36 - 1/2", 36.5},
        {" 36  1/2 ", 36.5},
        {"36.5 1/4", 36.75},
        {"3/8", 0.375},
        {"3 / 8", 0.375},
        {"25,5", 25.5},
        {"36.5", 36.5},
        {"0", 0.0},
        {"-2", -2.0},
        {"1/0", std::nullopt},
        {"1 1/0", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"abc", std::nullopt},
        {"1/2/3", std::nullopt},
        {"36,5 1/2", std::nullopt},
        {"-1/2", std::nullopt},
    };
    for (const auto& c : cases)
        expectParsed(&parseMeasurement, c);
}

TEST(NumberParser, ImperialMeasurementsAsWorkshopFractions) {
    struct FormatCase {
        double inches;
        const char* expected;
    };
    const FormatCase cases[] = {
        {36, "36"},
        {0, "0"},
        {0.5, "1/2"},
        {25.75, "25-3/4"},
        {10.004, "10.0"},
        {2.0624, "2-1/16"},
        {0.375, "3/8"},
        {12.9375, "12-15/16"},
        {1.126, "1-1/8"},
        {36.3, "36.3"},
        {2.999, "3.0"},
        {0.003, "0.0"},
        {5.2496, "5-1/4"},
        {5.2451, "5-1/4"},
        {5.2449, "5.2"},
        {-0.5, "-1/2"},
        {-25.75, "-25-3/4"},
        {-3, "-3"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatImperialMeasurement(c.inches), QString::fromLatin1(c.expected)) << c.inches;
}

TEST(NumberParser, ParsedMeasurementsFormatBack) {
    for (const char* text : {"25-3/4", "3/8", "12-15/16", "36"})
        EXPECT_EQ(formatImperialMeasurement(*parseMeasurement(QString::fromLatin1(text))), QString::fromLatin1(text));
}

}  // namespace
}  // namespace calvora
