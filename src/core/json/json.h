#pragma once

// The JSON value of the whole program: keeps key order and tells integers from reals.
#include <nlohmann/json.hpp>

namespace calvora {
using Json = nlohmann::ordered_json;
}  // namespace calvora
