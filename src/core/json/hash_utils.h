#pragma once

// Hash mixing shared by the value operations of records, maps and JSON values.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace calvora {

// Mixes `value` into `seed`, order-sensitive (the 64-bit form of the classic combine).
constexpr std::size_t hashCombine(std::size_t seed, std::size_t value) noexcept {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 12) + (seed >> 4));
}

// A finaliser, so that order-insensitive sums of entry hashes still spread well.
constexpr std::size_t hashMix(std::size_t h) noexcept {
    std::uint64_t x = h;
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb93fe51a1a7bULL;
    x ^= x >> 33;
    return static_cast<std::size_t>(x);
}

// Hash of a real number that agrees with numeric equality: 0.0 and -0.0 hash alike and
// a whole-valued real hashes like the integer of the same value would when passed here.
inline std::size_t hashDouble(double d) noexcept {
    if (d == 0.0)
        d = 0.0;  // folds -0.0 into 0.0
    return hashMix(std::bit_cast<std::uint64_t>(d));
}

inline std::size_t hashText(std::string_view s) noexcept {
    return std::hash<std::string_view>{}(s);
}

}  // namespace calvora
