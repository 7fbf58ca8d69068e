#include "core/json/json_io.h"

#include <cmath>
#include <string>

namespace calvora {

JsonResult<Json> parseJson(QByteArrayView text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        return JsonReadError(
            JsonReadError::Kind::Syntax,
            QStringLiteral("invalid JSON at byte %1: %2").arg(e.byte).arg(QString::fromUtf8(e.what())));
    } catch (const std::exception& e) {
        return JsonReadError(JsonReadError::Kind::Syntax, QString::fromUtf8(e.what()));
    }
}

JsonResult<Json> parseJson(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return parseJson(QByteArrayView(utf8));
}

bool containsNonFinite(const Json& value) {
    switch (value.type()) {
        case Json::value_t::number_float:
            return !std::isfinite(value.get_ref<const double&>());
        case Json::value_t::array:
            for (const auto& element : value.get_ref<const Json::array_t&>()) {
                if (containsNonFinite(element))
                    return true;
            }
            return false;
        case Json::value_t::object:
            for (const auto& [key, element] : value.get_ref<const Json::object_t&>()) {
                if (containsNonFinite(element))
                    return true;
            }
            return false;
        default:
            return false;
    }
}

namespace {

// A copy with every non-finite real replaced by 0.0; only called on values that hold one
// somewhere, so every level copies.
Json jsonIoFinite(const Json& value) {
    switch (value.type()) {
        case Json::value_t::number_float:
            return std::isfinite(value.get_ref<const double&>()) ? value : Json(0.0);
        case Json::value_t::array: {
            Json out = Json::array();
            auto& outArray = out.get_ref<Json::array_t&>();
            const auto& array = value.get_ref<const Json::array_t&>();
            outArray.reserve(array.size());
            for (const auto& element : array)
                outArray.push_back(containsNonFinite(element) ? jsonIoFinite(element) : element);
            return out;
        }
        case Json::value_t::object: {
            Json out = Json::object();
            auto& outObject = out.get_ref<Json::object_t&>();
            for (const auto& [key, element] : value.get_ref<const Json::object_t&>()) {
                // Keys of an object are unique already: append without the linear key search.
                outObject.Container::emplace_back(key, containsNonFinite(element) ? jsonIoFinite(element) : element);
            }
            return out;
        }
        default:
            return value;
    }
}

}  // namespace

QByteArray writeJson(const Json& value, int indent) {
    const auto dump = [indent](const Json& v) { return v.dump(indent, ' ', false, Json::error_handler_t::replace); };
    const std::string text = containsNonFinite(value) ? dump(jsonIoFinite(value)) : dump(value);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace calvora
