#include "data/datasources/base_data_source.h"

namespace calvora {

namespace {

QString jsonKindName(const Json& value) {
    if (value.is_array()) {
        return QStringLiteral("a list");
    }
    if (value.is_string()) {
        return QStringLiteral("a text");
    }
    if (value.is_boolean()) {
        return QStringLiteral("a boolean");
    }
    if (value.is_number()) {
        return QStringLiteral("a number");
    }
    if (value.is_null()) {
        return QStringLiteral("null");
    }
    return QStringLiteral("an object");
}

const Json* memberOf(const Json& object, const std::string& key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

void requireObjectBody(const Json& body) {
    if (!body.is_object()) {
        throw JsonReadError(JsonReadError::Kind::Type,
                            QStringLiteral("The reply is %1, not a JSON object.").arg(jsonKindName(body)));
    }
}

}  // namespace

std::unique_ptr<AppException> BaseDataSource::mapDioError(const NetworkException& failure) const {
    return AppException::fromTransportError(failure);
}

void BaseDataSource::raiseMapped(const NetworkException& failure) const {
    const std::unique_ptr<AppException> mapped = mapDioError(failure);
    if (mapped) {
        mapped->raise();
    }
    AppException::fromTransportError(failure)->raise();
    // Not reached: raise() always throws. Stated for the compiler's sake.
    throw failure;
}

Json BaseDataSource::objectPayload(const Json& body, const std::optional<QString>& dataKey) {
    requireObjectBody(body);
    const Json* data = memberOf(body, "data");
    const Json* payload = nullptr;
    QString path;
    if (!dataKey) {
        payload = body.contains("success") && data && data->is_object() ? data : &body;
        path = payload == data ? QStringLiteral("data") : QString();
    } else {
        const std::string key = dataKey->toStdString();
        const Json* direct = memberOf(body, key);
        if (direct && !direct->is_null()) {
            payload = direct;
            path = *dataKey;
        } else if (data && data->is_object()) {
            const Json* nested = memberOf(*data, key);
            payload = nested && !nested->is_null() ? nested : data;
            path = payload == data ? QStringLiteral("data") : QStringLiteral("data.") + *dataKey;
        }
    }
    if (!payload) {
        throw NotFoundException();
    }
    if (!payload->is_object()) {
        throw JsonReadError(JsonReadError::Kind::Type,
                            QStringLiteral("Expected a JSON object, found %1.").arg(jsonKindName(*payload)), path);
    }
    return *payload;
}

Json BaseDataSource::listItems(const Json& body) {
    requireObjectBody(body);
    const Json* data = memberOf(body, "data");
    Json items = Json::array();
    QString path = QStringLiteral("data");
    if (data && data->is_array()) {
        items = *data;
    } else if (data && data->is_object()) {
        const Json* inner = memberOf(*data, "data");
        const Json* list = nullptr;
        if (inner && !inner->is_null()) {
            list = inner;
            path = QStringLiteral("data.data");
        } else {
            list = memberOf(*data, "items");
            path = QStringLiteral("data.items");
        }
        if (list && !list->is_null()) {
            if (!list->is_array()) {
                throw JsonReadError(JsonReadError::Kind::Type,
                                    QStringLiteral("Expected a list, found %1.").arg(jsonKindName(*list)), path);
            }
            items = *list;
        }
    }
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (!items[index].is_object()) {
            throw JsonReadError(JsonReadError::Kind::Type,
                                QStringLiteral("Expected a JSON object, found %1.").arg(jsonKindName(items[index])),
                                path + QLatin1Char('[') + QString::number(index) + QLatin1Char(']'));
        }
    }
    return items;
}

}  // namespace calvora
