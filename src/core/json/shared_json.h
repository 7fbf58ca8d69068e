#pragma once

// A free-form JSON value held behind a shared pointer, for record fields that carry large
// JSON payloads as read (a drawing snapshot, a library item's data): copying the record
// shares the payload instead of copying the tree. The payload never changes; assigning a
// new Json replaces it. An empty SharedJson is JSON null.
//
// Equality, hash and text form (deep, as jsonEquals/jsonHash/jsonTextForm) come with the
// record kit ("core/json/value_traits.h").
#include "core/json/json.h"

#include <memory>
#include <utility>

namespace calvora {

class SharedJson {
public:
    SharedJson() = default;
    SharedJson(Json value) {
        if (!value.is_null())
            m_ptr = std::make_shared<const Json>(std::move(value));
    }

    bool isNull() const noexcept { return !m_ptr; }
    const Json& get() const noexcept { return m_ptr ? *m_ptr : nullJson(); }
    const Json& operator*() const noexcept { return get(); }
    const Json* operator->() const noexcept { return &get(); }

    bool isSharedWith(const SharedJson& other) const noexcept { return m_ptr == other.m_ptr; }

private:
    static const Json& nullJson() {
        static const Json null;
        return null;
    }

    std::shared_ptr<const Json> m_ptr;
};

}  // namespace calvora
