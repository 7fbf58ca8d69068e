#pragma once

#include <QHashFunctions>

#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace calvora {

namespace detail {
inline std::size_t combineHash(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

template <typename T>
concept StdHashable = requires(const T& v) {
    { std::hash<T>{}(v) } -> std::convertible_to<std::size_t>;
};

template <typename T>
concept QtHashable = requires(const T& v) {
    { qHash(v, std::size_t{0}) } -> std::convertible_to<std::size_t>;
};

template <typename T>
struct IsTupleLike : std::false_type {};
template <typename... Ts>
struct IsTupleLike<std::tuple<Ts...>> : std::true_type {};
template <typename A, typename B>
struct IsTupleLike<std::pair<A, B>> : std::true_type {};
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
}  // namespace detail

// Hash of a family key: std::hash when the type has one, else qHash; tuples, pairs
// and optionals of such types are combined member by member.
template <typename T>
std::size_t hashFamilyKey(const T& key) {
    if constexpr (detail::StdHashable<T>) {
        return std::hash<T>{}(key);
    } else if constexpr (detail::QtHashable<T>) {
        return static_cast<std::size_t>(qHash(key, std::size_t{0}));
    } else if constexpr (detail::IsOptional<T>::value) {
        return key ? detail::combineHash(1, hashFamilyKey(*key)) : 0;
    } else if constexpr (detail::IsTupleLike<T>::value) {
        std::size_t seed = 0;
        std::apply([&seed](const auto&... parts) { ((seed = detail::combineHash(seed, hashFamilyKey(parts))), ...); },
                   key);
        return seed;
    } else {
        static_assert(sizeof(T) == 0, "A family key needs std::hash or qHash");
        return 0;
    }
}

// A family key: compared with == and hashed with hashFamilyKey.
template <typename T>
concept FamilyKey = std::equality_comparable<T> && std::copy_constructible<T> && requires(const T& k) {
    { hashFamilyKey(k) } -> std::convertible_to<std::size_t>;
};

template <typename T>
struct FamilyKeyHash {
    std::size_t operator()(const T& key) const { return hashFamilyKey(key); }
};

}  // namespace calvora
