#include "core/json/json_value_ops.h"

#include "core/json/hash_utils.h"
#include "core/json/number_text.h"

#include <cmath>
#include <cstdint>

namespace calvora {

namespace {

double jsonOpsAsDouble(const Json& v) {
    switch (v.type()) {
        case Json::value_t::number_integer:
            return static_cast<double>(v.get_ref<const Json::number_integer_t&>());
        case Json::value_t::number_unsigned:
            return static_cast<double>(v.get_ref<const Json::number_unsigned_t&>());
        default:
            return v.get_ref<const Json::number_float_t&>();
    }
}

bool jsonOpsIntegral(const Json& v) {
    return v.is_number_integer();
}

bool jsonOpsNumbersEqual(const Json& a, const Json& b) {
    if (jsonOpsIntegral(a) && jsonOpsIntegral(b)) {
        const bool aUnsigned = a.is_number_unsigned();
        const bool bUnsigned = b.is_number_unsigned();
        if (aUnsigned == bUnsigned) {
            return aUnsigned
                       ? a.get_ref<const Json::number_unsigned_t&>() == b.get_ref<const Json::number_unsigned_t&>()
                       : a.get_ref<const Json::number_integer_t&>() == b.get_ref<const Json::number_integer_t&>();
        }
        const std::int64_t s =
            aUnsigned ? b.get_ref<const Json::number_integer_t&>() : a.get_ref<const Json::number_integer_t&>();
        const std::uint64_t u =
            aUnsigned ? a.get_ref<const Json::number_unsigned_t&>() : b.get_ref<const Json::number_unsigned_t&>();
        return s >= 0 && static_cast<std::uint64_t>(s) == u;
    }
    return jsonOpsAsDouble(a) == jsonOpsAsDouble(b);
}

}  // namespace

bool jsonEquals(const Json& a, const Json& b) {
    // The very same array or object is equal at once, even when it holds a NaN; a NaN
    // number itself equals nothing.
    if (&a == &b && !(a.is_number_float() && std::isnan(a.get_ref<const double&>())))
        return true;
    if (a.is_number() || b.is_number())
        return a.is_number() && b.is_number() && jsonOpsNumbersEqual(a, b);
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded:
            return true;
        case Json::value_t::boolean:
            return a.get_ref<const bool&>() == b.get_ref<const bool&>();
        case Json::value_t::string:
            return a.get_ref<const std::string&>() == b.get_ref<const std::string&>();
        case Json::value_t::binary:
            return a.get_binary() == b.get_binary();
        case Json::value_t::array: {
            const auto& x = a.get_ref<const Json::array_t&>();
            const auto& y = b.get_ref<const Json::array_t&>();
            if (x.size() != y.size())
                return false;
            for (std::size_t i = 0; i < x.size(); ++i) {
                if (!jsonEquals(x[i], y[i]))
                    return false;
            }
            return true;
        }
        case Json::value_t::object: {
            const auto& x = a.get_ref<const Json::object_t&>();
            const auto& y = b.get_ref<const Json::object_t&>();
            if (x.size() != y.size())
                return false;
            std::size_t i = 0;
            for (const auto& [key, value] : x) {
                // Same order is the common case: try the same position before searching.
                const Json* other = nullptr;
                if (i < y.size() && y.begin()[static_cast<std::ptrdiff_t>(i)].first == key) {
                    other = &y.begin()[static_cast<std::ptrdiff_t>(i)].second;
                } else {
                    const auto it = y.find(key);
                    if (it == y.end())
                        return false;
                    other = &it->second;
                }
                if (!jsonEquals(value, *other))
                    return false;
                ++i;
            }
            return true;
        }
        default:
            return false;
    }
}

std::size_t jsonHash(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded:
            return 0x6e756c6cULL;
        case Json::value_t::boolean:
            return value.get_ref<const bool&>() ? 0x74727565ULL : 0x66616c73ULL;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return hashDouble(jsonOpsAsDouble(value));
        case Json::value_t::string:
            return hashText(value.get_ref<const std::string&>());
        case Json::value_t::binary:
            return hashMix(value.get_binary().size());
        case Json::value_t::array: {
            std::size_t h = 0x61727279ULL;
            for (const auto& element : value.get_ref<const Json::array_t&>())
                h = hashCombine(h, jsonHash(element));
            return h;
        }
        case Json::value_t::object: {
            std::size_t sum = 0;
            for (const auto& [key, element] : value.get_ref<const Json::object_t&>())
                sum += hashMix(hashCombine(hashText(key), jsonHash(element)));
            return hashCombine(0x6f626a65ULL, sum);
        }
    }
    return 0;
}

void appendJsonTextForm(QString& out, const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded:
            out += QLatin1String("null");
            return;
        case Json::value_t::boolean:
            out += value.get_ref<const bool&>() ? QLatin1String("true") : QLatin1String("false");
            return;
        case Json::value_t::number_integer:
            out += QString::number(value.get_ref<const Json::number_integer_t&>());
            return;
        case Json::value_t::number_unsigned:
            out += QString::number(value.get_ref<const Json::number_unsigned_t&>());
            return;
        case Json::value_t::number_float:
            out += doubleToText(value.get_ref<const double&>());
            return;
        case Json::value_t::string: {
            const auto& s = value.get_ref<const std::string&>();
            out += QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
            return;
        }
        case Json::value_t::binary:
            out += QLatin1String("<binary>");
            return;
        case Json::value_t::array: {
            out += QLatin1Char('[');
            bool first = true;
            for (const auto& element : value.get_ref<const Json::array_t&>()) {
                if (!first)
                    out += QLatin1String(", ");
                first = false;
                appendJsonTextForm(out, element);
            }
            out += QLatin1Char(']');
            return;
        }
        case Json::value_t::object: {
            out += QLatin1Char('{');
            bool first = true;
            for (const auto& [key, element] : value.get_ref<const Json::object_t&>()) {
                if (!first)
                    out += QLatin1String(", ");
                first = false;
                out += QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
                out += QLatin1String(": ");
                appendJsonTextForm(out, element);
            }
            out += QLatin1Char('}');
            return;
        }
    }
}

QString jsonTextForm(const Json& value) {
    QString out;
    appendJsonTextForm(out, value);
    return out;
}

QString jsonKindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded:
            return QStringLiteral("null");
        case Json::value_t::boolean:
            return QStringLiteral("flag");
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return QStringLiteral("integer");
        case Json::value_t::number_float:
            return QStringLiteral("real number");
        case Json::value_t::string:
            return QStringLiteral("text");
        case Json::value_t::array:
            return QStringLiteral("array");
        case Json::value_t::object:
            return QStringLiteral("object");
        case Json::value_t::binary:
            return QStringLiteral("binary");
    }
    return QStringLiteral("unknown");
}

}  // namespace calvora
