#include "core/format/decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace calvora {
namespace {

struct FixedCase {
    double value;
    int decimals;
    const char* expected;
};

TEST(DecimalText, FormatFixedRoundsTheDecimalValueHalfAwayFromZero) {
    const FixedCase cases[] = {
        {2.675, 2, "2.68"},                                                 // stored as 2.67499999...
        {-2.675, 2, "-2.68"},  {1.005, 2, "1.01"},     {0.125, 2, "0.13"},  // exact in binary: half away from zero, not
                                                                            // to even
        {0.135, 2, "0.14"},    {2.665, 2, "2.67"},     {1.2345, 3, "1.235"},   {2.5, 0, "3"},
        {-2.5, 0, "-3"},       {0.5, 0, "1"},          {0.49999, 0, "0"},      {999.995, 2, "1000.00"},
        {9.96, 1, "10.0"},     {0.0, 2, "0.00"},       {-0.004, 2, "0.00"},  // no negative zero
        {-0.0, 1, "0.0"},      {1234.5, 2, "1234.50"}, {62.99216, 2, "62.99"}, {1e21, 0, "1000000000000000000000"},
        {0.000001, 2, "0.00"}, {3.0, 0, "3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFixed(c.value, c.decimals), QString::fromLatin1(c.expected))
            << c.value << " with " << c.decimals;
}

TEST(DecimalText, NonFiniteValuesHaveTextAndNoParts) {
    EXPECT_EQ(formatFixed(std::numeric_limits<double>::quiet_NaN(), 2), "NaN");
    EXPECT_EQ(formatFixed(std::numeric_limits<double>::infinity(), 2), "Infinity");
    EXPECT_EQ(formatFixed(-std::numeric_limits<double>::infinity(), 0), "-Infinity");
    EXPECT_FALSE(roundedDecimalParts(std::numeric_limits<double>::quiet_NaN(), 2));
    EXPECT_TRUE(std::isnan(roundToDecimals(std::numeric_limits<double>::quiet_NaN(), 2)));
    EXPECT_TRUE(std::isinf(roundToDecimals(std::numeric_limits<double>::infinity(), 2)));
}

TEST(DecimalText, RoundToDecimalsGivesTheNearestDouble) {
    EXPECT_EQ(roundToDecimals(62.99216, 2), 62.99);
    EXPECT_EQ(roundToDecimals(2.675, 2), 2.68);
    EXPECT_EQ(roundToDecimals(30.479999999, 4), 30.48);
    EXPECT_EQ(roundToDecimals(-9.29031, 4), -9.2903);
    EXPECT_EQ(roundToDecimals(12.0, 4), 12.0);
}

}  // namespace
}  // namespace calvora
