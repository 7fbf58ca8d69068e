#pragma once

// A map that keeps its entries in insertion order, as JSON objects do. Copies share the
// entries until one of them is changed (copy on write), so a record holding a large map
// copies in constant time. Replacing the value of a present key keeps its position.
//
//   OrderedMap<QString, double> m;
//   m.insert(QStringLiteral("a_material_unit"), 12.5);
//   if (const double* v = m.find(QStringLiteral("a_material_unit"))) ...
//   for (const auto& [key, value] : m) ...
//
// Equality (record rule: same keys with equal values, whatever the order) and hashing
// come with the record kit ("core/json/value_traits.h").
#include <QHash>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QList>

#include <initializer_list>
#include <utility>
#include <vector>

namespace calvora {

template <class K, class V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [k, v] : entries)
            insert(k, v);
    }

    qsizetype size() const noexcept { return d ? static_cast<qsizetype>(d->entries.size()) : 0; }
    bool isEmpty() const noexcept { return size() == 0; }

    const_iterator begin() const noexcept { return d ? d->entries.cbegin() : emptyEntries().cbegin(); }
    const_iterator end() const noexcept { return d ? d->entries.cend() : emptyEntries().cend(); }

    bool contains(const K& key) const { return indexOf(key) >= 0; }
    // Pointer to the value of `key`, or nullptr.
    const V* find(const K& key) const {
        const qsizetype i = indexOf(key);
        return i >= 0 ? &d->entries[static_cast<std::size_t>(i)].second : nullptr;
    }
    V value(const K& key, const V& fallback = V()) const {
        const V* v = find(key);
        return v ? *v : fallback;
    }
    // Position of `key` in insertion order, or -1.
    qsizetype indexOf(const K& key) const {
        if (!d)
            return -1;
        const auto it = d->index.constFind(key);
        return it == d->index.cend() ? -1 : it.value();
    }
    const value_type& at(qsizetype position) const { return d->entries[static_cast<std::size_t>(position)]; }

    QList<K> keys() const {
        QList<K> out;
        out.reserve(size());
        for (const auto& entry : *this)
            out.append(entry.first);
        return out;
    }

    // Sets the value of `key`: a new key goes to the end, a present key keeps its place.
    void insert(const K& key, V value) {
        detach();
        const auto it = d->index.constFind(key);
        if (it != d->index.cend()) {
            d->entries[static_cast<std::size_t>(it.value())].second = std::move(value);
            return;
        }
        d->index.insert(key, static_cast<qsizetype>(d->entries.size()));
        d->entries.emplace_back(key, std::move(value));
    }

    // Removes `key`; returns whether it was present. The other entries keep their order.
    bool remove(const K& key) {
        const qsizetype i = indexOf(key);
        if (i < 0)
            return false;
        detach();
        d->entries.erase(d->entries.begin() + i);
        d->index.remove(key);
        for (auto it = d->index.begin(); it != d->index.end(); ++it) {
            if (it.value() > i)
                --it.value();
        }
        return true;
    }

    void clear() { d.reset(); }
    void reserve(qsizetype n) {
        detach();
        d->entries.reserve(static_cast<std::size_t>(n));
        d->index.reserve(n);
    }

    // True when both share the same stored entries (a copy not changed since).
    bool isSharedWith(const OrderedMap& other) const noexcept { return d == other.d; }

private:
    struct Data : QSharedData {
        std::vector<value_type> entries;
        QHash<K, qsizetype> index;
    };

    static const std::vector<value_type>& emptyEntries() {
        static const std::vector<value_type> empty;
        return empty;
    }

    void detach() {
        if (!d)
            d = new Data;
        else
            d.detach();
    }

    QSharedDataPointer<Data> d;
};

}  // namespace calvora
