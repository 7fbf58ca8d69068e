#include "local_backend/request_body.h"

#include <QString>
#include <QUrlQuery>

#include <algorithm>
#include <vector>

namespace calvora::local_backend {

namespace {

struct BodyScanLevel {
    bool isObject = false;
    int members = 0;
};

QByteArray bodyHeaderParameter(const QByteArray& header, const QByteArray& name) {
    // Parameters of a header value such as: form-data; name="file"; filename="a b.png"
    const QList<QByteArray> pieces = header.split(';');
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QByteArray piece = pieces[i].trimmed();
        const qsizetype eq = piece.indexOf('=');
        if (eq <= 0)
            continue;
        if (piece.left(eq).trimmed().toLower() != name)
            continue;
        QByteArray value = piece.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) {
            value = value.mid(1, value.size() - 2);
            value.replace("\\\"", "\"");
        }
        return value;
    }
    return {};
}

void addFormField(Json& fields, const QString& name, const QString& value) {
    if (name.endsWith(QStringLiteral("[]"))) {
        const std::string base = toStd(name.left(name.size() - 2));
        Json& list = fields[base];
        if (!list.is_array())
            list = Json::array();
        list.push_back(toStd(value));
        return;
    }
    fields[toStd(name)] = toStd(value);
}

[[noreturn]] void throwMalformedMultipart() {
    throw BackendError::invalid(QStringLiteral("The multipart body is malformed."), QStringLiteral("invalid_body"));
}

}  // namespace

bool jsonWithinLimits(const QByteArray& text, int maxDepth, int maxMembers) {
    std::vector<BodyScanLevel> levels;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '{':
            case '[':
                if (static_cast<int>(levels.size()) >= maxDepth)
                    return false;
                levels.push_back({c == '{', 0});
                break;
            case '}':
            case ']':
                if (!levels.empty())
                    levels.pop_back();
                break;
            case ',':
                if (!levels.empty() && levels.back().isObject && ++levels.back().members >= maxMembers)
                    return false;
                break;
            default:
                break;
        }
    }
    return true;
}

DecodedBody parseMultipart(const QByteArray& boundary, const QByteArray& body) {
    if (boundary.isEmpty() || boundary.size() > 200)
        throwMalformedMultipart();
    const QByteArray delimiter = "--" + boundary;
    DecodedBody decoded;
    decoded.fields = Json::object();

    qsizetype pos = body.indexOf(delimiter);
    if (pos < 0)
        throwMalformedMultipart();
    int parts = 0;
    while (true) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            break;  // closing delimiter
        if (body.mid(pos, 2) != "\r\n")
            throwMalformedMultipart();
        pos += 2;
        const qsizetype headerEnd = body.indexOf("\r\n\r\n", pos);
        if (headerEnd < 0)
            throwMalformedMultipart();
        const qsizetype next = body.indexOf("\r\n" + delimiter, headerEnd + 4);
        if (next < 0)
            throwMalformedMultipart();
        if (++parts > kMaxMultipartParts) {
            throw BackendError::invalid(QStringLiteral("The multipart body has too many parts."),
                                        QStringLiteral("invalid_body"));
        }

        QByteArray disposition;
        QByteArray partType;
        for (const QByteArray& line : body.mid(pos, headerEnd - pos).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray key = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (key == "content-disposition")
                disposition = value;
            if (key == "content-type")
                partType = value;
        }
        const QString name = QString::fromUtf8(bodyHeaderParameter(disposition, "name"));
        if (name.isEmpty())
            throwMalformedMultipart();
        const QByteArray content = body.mid(headerEnd + 4, next - (headerEnd + 4));
        const bool isFile = disposition.toLower().contains("filename=");
        if (isFile) {
            UploadedFile file;
            file.fieldName = name;
            file.fileName = QString::fromUtf8(bodyHeaderParameter(disposition, "filename"));
            file.contentType = partType.isEmpty() ? QByteArrayLiteral("application/octet-stream") : partType;
            file.content = content;
            decoded.files.append(std::move(file));
        } else {
            addFormField(decoded.fields, name, QString::fromUtf8(content));
        }
        pos = next + 2;
    }
    return decoded;
}

QString bodyFramingProblem(const QList<QPair<QByteArray, QByteArray>>& headers, qsizetype bodySize) {
    for (const auto& [name, value] : headers) {
        const QByteArray key = name.trimmed().toLower();
        if (key == "transfer-encoding") {
            return QStringLiteral(
                "The local backend takes request bodies with a Content-Length only, not with a Transfer-Encoding.");
        }
        if (key != "content-length")
            continue;
        const QByteArray digits = value.trimmed();
        const bool decimal = !digits.isEmpty() && digits.size() <= 18 &&
                             std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!decimal)
            return QStringLiteral("The Content-Length header is not a non-negative whole number.");
        if (digits.toLongLong() != bodySize) {
            return QStringLiteral("The Content-Length header (%1) does not match the body received (%2 bytes).")
                .arg(QString::fromLatin1(digits))
                .arg(bodySize);
        }
    }
    return {};
}

DecodedBody decodeBody(const QByteArray& contentType, const QByteArray& body) {
    DecodedBody decoded;
    const QByteArray type = contentType.split(';').first().trimmed().toLower();
    if (type == "multipart/form-data") {
        return parseMultipart(bodyHeaderParameter(contentType, "boundary"), body);
    }
    if (type == "application/x-www-form-urlencoded") {
        decoded.fields = Json::object();
        // A plus stands for a space in form encoding.
        const QUrlQuery form(QString::fromUtf8(QByteArray(body).replace('+', "%20")));
        for (const auto& item : form.queryItems(QUrl::FullyDecoded)) {
            addFormField(decoded.fields, item.first, item.second);
        }
        return decoded;
    }
    if (body.trimmed().isEmpty())
        return decoded;
    // Anything else is read as JSON, which is what the client sends.
    if (!jsonWithinLimits(body)) {
        throw BackendError::invalid(QStringLiteral("The JSON body is nested too deeply or has too many members."),
                                    QStringLiteral("invalid_json"));
    }
    decoded.fields = Json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    if (decoded.fields.is_discarded()) {
        throw BackendError::invalid(QStringLiteral("The request body is not valid JSON."),
                                    QStringLiteral("invalid_json"));
    }
    return decoded;
}

}  // namespace calvora::local_backend
