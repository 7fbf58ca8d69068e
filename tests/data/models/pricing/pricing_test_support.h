#pragma once

// Fixture files and the round trip of records, for the price catalogue model tests.
#include "support/record_test_support.h"

namespace calvora::pricing_test {

using record_testing::failure;
using record_testing::json;
using record_testing::keysOf;
using record_testing::read;
using record_testing::writtenAndReadAgain;

// Parses tests/data/models/pricing/fixtures/<name> below CALVORA_SOURCE_DIR.
inline Json loadFixture(const char* name) {
    return record_testing::loadFixtureFrom("tests/data/models/pricing/fixtures", name);
}

}  // namespace calvora::pricing_test
