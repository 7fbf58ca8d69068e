#include "local_backend/field_rules.h"

#include <QRegularExpression>

#include "local_backend/account_store.h"
#include "local_backend/backend_types.h"
#include "local_backend/handler_registry.h"

namespace calvora::local_backend {

namespace {

QString fieldLabel(const char* key) {
    return QString::fromLatin1(key).replace(QLatin1Char('_'), QLatin1Char(' '));
}

}  // namespace

std::optional<QString> optionalText(const Json& body, const char* key, int maxLength) {
    const auto it = body.find(key);
    if (it == body.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string()) {
        throw BackendError::invalidField(QString::fromLatin1(key),
                                         QStringLiteral("The %1 must be a string.").arg(fieldLabel(key)));
    }
    const QString text = QString::fromStdString(it->get<std::string>());
    if (text.size() > maxLength) {
        throw BackendError::invalidField(
            QString::fromLatin1(key),
            QStringLiteral("The %1 may not be greater than %2 characters.").arg(fieldLabel(key)).arg(maxLength));
    }
    return text;
}

QString requiredText(const Json& body, const char* key, int maxLength) {
    const auto text = optionalText(body, key, maxLength);
    if (!text || text->trimmed().isEmpty()) {
        throw BackendError::invalidField(QString::fromLatin1(key),
                                         QStringLiteral("The %1 field is required.").arg(fieldLabel(key)));
    }
    return *text;
}

QString requiredEmail(const Json& body, const char* key) {
    static const QRegularExpression pattern(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    const QString email = requiredText(body, key).trimmed();
    if (!pattern.match(email).hasMatch()) {
        throw BackendError::invalidField(QString::fromLatin1(key),
                                         QStringLiteral("The %1 must be a valid email address.").arg(fieldLabel(key)));
    }
    return email;
}

qint64 requiredId(const Json& body, const char* key) {
    const auto it = body.find(key);
    qint64 id = 0;
    if (it != body.end() && it->is_number_integer()) {
        id = it->get<qint64>();
    } else if (it != body.end() && it->is_string()) {
        bool ok = false;
        id = QString::fromStdString(it->get<std::string>()).trimmed().toLongLong(&ok);
        if (!ok)
            id = 0;
    }
    if (id < 1) {
        throw BackendError::invalidField(QString::fromLatin1(key),
                                         QStringLiteral("The %1 must be a valid id.").arg(fieldLabel(key)));
    }
    return id;
}

QString requiredNewPassword(const Json& body, const char* key, const char* confirmationKey) {
    const auto password = optionalText(body, key, 1024);
    if (!password || password->isEmpty()) {
        throw BackendError::invalidField(QString::fromLatin1(key),
                                         QStringLiteral("The %1 field is required.").arg(fieldLabel(key)));
    }
    if (password->size() < AccountStore::kMinPasswordLength) {
        throw BackendError::invalidField(QString::fromLatin1(key),
                                         QStringLiteral("The %1 must be at least %2 characters.")
                                             .arg(fieldLabel(key))
                                             .arg(AccountStore::kMinPasswordLength));
    }
    if (confirmationKey) {
        const auto confirmation = optionalText(body, confirmationKey, 1024);
        if (!confirmation || *confirmation != *password) {
            throw BackendError::invalidField(
                QString::fromLatin1(key), QStringLiteral("The %1 confirmation does not match.").arg(fieldLabel(key)));
        }
    }
    return *password;
}

Json withUploadedFiles(RouteContext& context, Json fields) {
    for (const UploadedFile& file : context.request.files) {
        const Json info = context.storeUpload(file);
        const std::string field = toStd(file.fieldName);
        fields[field] = info["url"];
        fields[field + "_name"] = info["file_name"];
        fields[field + "_size"] = info["size"];
        fields[field + "_mime_type"] = info["mime_type"];
    }
    return fields;
}

}  // namespace calvora::local_backend
