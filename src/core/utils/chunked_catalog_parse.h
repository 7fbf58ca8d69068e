#pragma once

#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/json/json.h"

namespace calvora {

// Hands control back to the UI thread's event loop for one turn (a zero-length timer),
// so pending painting and input run before the work goes on.
QCoro::Task<> uiYield();

using UiYield = std::function<QCoro::Task<>()>;

// A catalogue document whose shape is wrong where no record reader looks (an entry that is
// not an object, a "colors" or "brands" value that is not a list). Record readers report
// their own errors, which pass through unchanged.
class CatalogParseError : public std::runtime_error {
public:
    CatalogParseError(const std::string& path, const std::string& what)
        : std::runtime_error(path + ": " + what), m_path(path) {}
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// How the material records are read and put together. The type and brand readers get
// the object with its "colors" (and the type's brands' "colors") emptied; the colours
// are read separately and set afterwards, so no single step reads thousands of them.
template <class Type, class Brand, class Color>
struct MaterialCatalogReader {
    std::function<Type(const Json&)> readType;
    std::function<Brand(const Json&)> readBrand;
    std::function<Color(const Json&)> readColor;
    std::function<void(Type&, QList<Color>, QList<Brand>)> setTypeParts;
    std::function<void(Brand&, QList<Color>)> setBrandColors;
    std::function<double(const Type&)> sortOrder;
    UiYield yield = uiYield;
};

namespace catalog_detail {

// The list under `key`, or none when it is absent or null.
inline const Json* optionalList(const Json& object, const char* key, const std::string& path) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    if (!it->is_array())
        throw CatalogParseError(path + "." + key, "expected a list");
    return &*it;
}

inline void requireObject(const Json& value, const std::string& path) {
    if (!value.is_object())
        throw CatalogParseError(path, "expected an object");
}

// The object without its colours: "colors" replaced by an empty list.
inline Json withoutColors(const Json& object) {
    Json light = Json::object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() != "colors")
            light[it.key()] = it.value();
    }
    light["colors"] = Json::array();
    return light;
}

template <class Color>
QCoro::Task<QList<Color>> readColors(const Json* colors, std::function<Color(const Json&)> read, int yieldEvery,
                                     UiYield yield) {
    QList<Color> result;
    if (!colors || colors->empty())
        co_return result;
    result.reserve(qsizetype(colors->size()));
    int count = 0;
    for (const Json& color : *colors) {
        result.append(read(color));
        ++count;
        if (yieldEvery >= 1 && count % yieldEvery == 0)
            co_await yield();
    }
    co_return result;
}

template <class Type, class Brand, class Color>
QCoro::Task<QList<Brand>> readBrands(const Json* brands, const MaterialCatalogReader<Type, Brand, Color>* reader,
                                     std::string path) {
    QList<Brand> result;
    if (!brands || brands->empty())
        co_return result;
    int count = 0;
    for (const Json& brandJson : *brands) {
        const std::string brandPath = path + "[" + std::to_string(count) + "]";
        requireObject(brandJson, brandPath);
        const Json* colors = optionalList(brandJson, "colors", brandPath);
        Brand brand = reader->readBrand(withoutColors(brandJson));
        QList<Color> brandColors = co_await readColors<Color>(colors, reader->readColor, 120, reader->yield);
        reader->setBrandColors(brand, std::move(brandColors));
        result.append(std::move(brand));
        ++count;
        if (count % 3 == 0)
            co_await reader->yield();
    }
    co_return result;
}

template <class Type, class Brand, class Color>
QCoro::Task<Type> readType(const Json* typeJson, const MaterialCatalogReader<Type, Brand, Color>* reader,
                           std::string path) {
    requireObject(*typeJson, path);
    const Json* colors = optionalList(*typeJson, "colors", path);
    const Json* brands = optionalList(*typeJson, "brands", path);

    Json light = withoutColors(*typeJson);
    if (brands && !brands->empty()) {
        Json lightBrands = Json::array();
        for (std::size_t i = 0; i < brands->size(); ++i) {
            const Json& brand = (*brands)[i];
            requireObject(brand, path + ".brands[" + std::to_string(i) + "]");
            lightBrands.push_back(withoutColors(brand));
        }
        light["brands"] = std::move(lightBrands);
    }
    Type type = reader->readType(light);
    QList<Color> typeColors = co_await readColors<Color>(colors, reader->readColor, 120, reader->yield);
    QList<Brand> typeBrands = co_await readBrands<Type, Brand, Color>(brands, reader, path + ".brands");
    reader->setTypeParts(type, std::move(typeColors), std::move(typeBrands));
    co_return type;
}

}  // namespace catalog_detail

// Reads a company's material catalogue (a list of material type objects, each with its
// colours and brands, each brand with its colours) without holding the UI thread for
// long: it yields after every type, every third brand and every 120 colours. The types
// come back sorted by their sort order (ties keep their order). A malformed entry fails
// the whole parse with CatalogParseError or the reader's own error; nothing is skipped.
template <class Type, class Brand, class Color>
QCoro::Task<QList<Type>> parseMaterialTypesChunked(Json types, MaterialCatalogReader<Type, Brand, Color> reader) {
    QList<Type> result;
    if (types.is_null() || (types.is_array() && types.empty()))
        co_return result;
    if (!types.is_array())
        throw CatalogParseError("$", "expected a list");
    for (std::size_t i = 0; i < types.size(); ++i) {
        result.append(
            co_await catalog_detail::readType<Type, Brand, Color>(&types[i], &reader, "$[" + std::to_string(i) + "]"));
        co_await reader.yield();
    }
    std::stable_sort(result.begin(), result.end(),
                     [&reader](const Type& a, const Type& b) { return reader.sortOrder(a) < reader.sortOrder(b); });
    co_return result;
}

// Reads a list of colour objects (absent or null: none), yielding after every
// `yieldEvery`-th colour; below 1 it never yields.
template <class Color>
QCoro::Task<QList<Color>> parseMaterialColorsChunked(Json colors, std::function<Color(const Json&)> readColor,
                                                     int yieldEvery = 120, UiYield yield = uiYield) {
    if (!colors.is_null() && !colors.is_array())
        throw CatalogParseError("$", "expected a list");
    co_return co_await catalog_detail::readColors<Color>(colors.is_null() ? nullptr : &colors, std::move(readColor),
                                                         yieldEvery, std::move(yield));
}

// Runs an asynchronous action on each item in order, waiting for each, and yields to the
// UI after every 400th item.
template <class T>
QCoro::Task<> forEachWithUiYield(QList<T> items, std::function<QCoro::Task<>(const T&)> action,
                                 UiYield yield = uiYield) {
    int count = 0;
    for (const T& item : items) {
        co_await action(item);
        ++count;
        if (count % 400 == 0)
            co_await yield();
    }
}

}  // namespace calvora
