#pragma once

// An immutable value kept behind a shared pointer: copies share it, so a record can hold
// a large or recursive nested record (an area keeping a whole earlier area) and still copy
// in constant time. Empty means "no value", like std::optional. The held value is never
// changed; assigning a new value replaces the pointer.
//
// Equality, hash and text form (those of the held value, or of "no value") come with the
// record kit ("core/json/value_traits.h").
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace calvora {

template <class T>
class Boxed {
public:
    using value_type = T;

    Boxed() = default;
    Boxed(std::nullopt_t) {}
    Boxed(T value) : m_ptr(std::make_shared<const T>(std::move(value))) {}

    bool has_value() const noexcept { return static_cast<bool>(m_ptr); }
    explicit operator bool() const noexcept { return has_value(); }

    const T& operator*() const { return *m_ptr; }
    const T* operator->() const { return m_ptr.get(); }
    const T& value() const {
        if (!m_ptr)
            throw std::logic_error("Boxed::value() on an empty box");
        return *m_ptr;
    }
    const T* get() const noexcept { return m_ptr.get(); }

    void reset() noexcept { m_ptr.reset(); }

    // True when both hold the very same stored value (or both are empty).
    bool isSharedWith(const Boxed& other) const noexcept { return m_ptr == other.m_ptr; }

private:
    std::shared_ptr<const T> m_ptr;
};

}  // namespace calvora
