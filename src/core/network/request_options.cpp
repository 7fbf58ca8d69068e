#include "core/network/request_options.h"

namespace calvora {

RequestData::RequestData(Json json) : value_(std::make_shared<const Json>(std::move(json))) {
}

RequestData::RequestData(FormData form) : value_(std::move(form)) {
}

RequestData RequestData::fromBytes(QByteArray bytes) {
    RequestData data;
    data.value_ = std::move(bytes);
    return data;
}

bool RequestData::isEmpty() const {
    if (std::holds_alternative<std::monostate>(value_)) {
        return true;
    }
    if (const auto* json = std::get_if<std::shared_ptr<const Json>>(&value_)) {
        return !*json || (*json)->is_null();
    }
    return false;
}

const Json& RequestData::json() const {
    if (const auto* json = std::get_if<std::shared_ptr<const Json>>(&value_); json && *json) {
        return **json;
    }
    static const Json none;
    return none;
}

std::shared_ptr<const Json> RequestData::sharedJson() const {
    if (const auto* json = std::get_if<std::shared_ptr<const Json>>(&value_)) {
        return *json;
    }
    return nullptr;
}

FormData RequestData::formData() const {
    if (const FormData* form = std::get_if<FormData>(&value_)) {
        return *form;
    }
    return {};
}

QByteArray RequestData::bytes() const {
    if (const QByteArray* bytes = std::get_if<QByteArray>(&value_)) {
        return *bytes;
    }
    return {};
}

namespace {

QByteArray queryValueText(const Json& value) {
    if (value.is_string()) {
        return QByteArray::fromStdString(value.get<std::string>());
    }
    if (value.is_null()) {
        return {};
    }
    return QByteArray::fromStdString(value.dump());
}

void appendQueryPairs(QByteArray& out, const QString& key, const Json& value) {
    if (value.is_object()) {
        for (const auto& [name, item] : value.items()) {
            appendQueryPairs(out, key + QLatin1Char('[') + QString::fromStdString(name) + QLatin1Char(']'), item);
        }
        return;
    }
    if (value.is_array()) {
        int index = 0;
        for (const Json& item : value) {
            // Scalars repeat the key; nested structures need their position to stay apart.
            if (item.is_structured()) {
                appendQueryPairs(out, key + QLatin1Char('[') + QString::number(index) + QLatin1Char(']'), item);
            } else {
                appendQueryPairs(out, key, item);
            }
            ++index;
        }
        return;
    }
    if (!out.isEmpty()) {
        out += '&';
    }
    out += QUrl::toPercentEncoding(key);
    out += '=';
    out += QUrl::toPercentEncoding(QString::fromUtf8(queryValueText(value)));
}

bool isAbsoluteHttpUrl(const QString& path) {
    return path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

}  // namespace

QByteArray encodeQueryParameters(const Json& parameters) {
    QByteArray out;
    if (!parameters.is_object()) {
        return out;
    }
    for (const auto& [name, value] : parameters.items()) {
        appendQueryPairs(out, QString::fromStdString(name), value);
    }
    return out;
}

QUrl RequestOptions::uri() const {
    QString joined;
    if (isAbsoluteHttpUrl(path) || baseUrl.isEmpty()) {
        joined = path;
    } else if (path.isEmpty()) {
        joined = baseUrl;
    } else {
        const bool baseSlash = baseUrl.endsWith(QLatin1Char('/'));
        const bool pathSlash = path.startsWith(QLatin1Char('/'));
        if (baseSlash && pathSlash) {
            joined = baseUrl + path.mid(1);
        } else if (!baseSlash && !pathSlash) {
            joined = baseUrl + QLatin1Char('/') + path;
        } else {
            joined = baseUrl + path;
        }
    }
    QUrl url(joined);
    const QByteArray query = encodeQueryParameters(queryParameters);
    if (!query.isEmpty()) {
        const QString existing = url.query(QUrl::FullyEncoded);
        const QString added = QString::fromLatin1(query);
        url.setQuery(existing.isEmpty() ? added : existing + QLatin1Char('&') + added, QUrl::StrictMode);
    }
    return url;
}

}  // namespace calvora
