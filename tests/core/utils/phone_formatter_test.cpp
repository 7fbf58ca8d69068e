#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "core/utils/phone_formatter.h"

using namespace calvora;

namespace {

TEST(PhoneFormatter, FormatsByCountryAndShape) {
    struct Case {
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        // Nothing to read.
        {"", ""},
        {"(--) .", "(--) ."},
        {"ext", "ext"},
        // Brazil with the calling code.
        {"+55 11 98765-4321", "(11) 98765-4321"},
        {"+55 (11) 3456-7890", "(11) 3456-7890"},
        {"+55 12-34", "+551234"},
        {"+55 1234 5678", "12345678"},
        {"+55 119876543", "(11) 9876543"},
        {"+55 119876543210", "(11) 9876543210"},
        // Without a calling code.
        {"11987654321", "(198) 765-4321"},  // a leading 1 is not an area code
        {"21 98765 4321", "(21) 98765-4321"},
        {"12025550143", "(202) 555-0143"},
        {"2025550143", "(202) 555-0143"},
        {"202.555.0143", "(202) 555-0143"},
        {"123456789", "123456789"},
        {"123456789012", "123456789012"},
        {"01987654321", "01987654321"},
        // North America.
        {"+1 (202) 555-0143", "(202) 555-0143"},
        {"+1 555 0143", "555-0143"},
        {"+1 12345", "123 45"},
        {"+1", "+1"},
        // Other countries.
        {"+44 7911 123456", "7911 123 456"},
        {"+44 20 7946 095", "207 946 095"},
        {"+49 301 234 567", "301 234 567"},
        {"+7 912 345 67 89", "912 345 678 9"},
        {"+351 912 345 678", "912 345 678"},
        {"+39 312 345 6789", "312 345 6789"},
        {"+39 06 1234 567", "06 1234 567"},
        {"+34 612 34 56 78", "612 345 678"},
        {"+52 55 1234 5678", "55 1234 5678"},
        {"+61 4 1234 5678", "4 1234 5678"},
        {"+2", "+2"},
        {"+", "+"},
        {"+44", "+44"},
        {"+999 12", "12"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PhoneFormatter::format(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected))
            << "input: " << c.input;
    }
    EXPECT_EQ(PhoneFormatter::format(std::nullopt), QString());
}

}  // namespace
