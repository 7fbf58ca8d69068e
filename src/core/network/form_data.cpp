#include "core/network/form_data.h"

#include <QFileInfo>

namespace calvora {

MultipartFile MultipartFile::fromBytes(QByteArray bytes, QString filename, QString contentType) {
    MultipartFile file;
    file.bytes_ = std::move(bytes);
    file.filename_ = std::move(filename);
    file.contentType_ = std::move(contentType);
    return file;
}

MultipartFile MultipartFile::fromFile(QString path, QString filename, QString contentType) {
    MultipartFile file;
    file.filename_ = filename.isEmpty() ? QFileInfo(path).fileName() : std::move(filename);
    file.path_ = std::move(path);
    file.contentType_ = std::move(contentType);
    return file;
}

QString MultipartFile::contentType() const {
    return contentType_.isEmpty() ? QStringLiteral("application/octet-stream") : contentType_;
}

FormData& FormData::addField(const QString& name, const QString& value) {
    fields_.append({name, value});
    return *this;
}

FormData& FormData::addFile(const QString& name, const MultipartFile& file) {
    files_.append({name, file});
    return *this;
}

QByteArray multipartQuoted(const QString& text) {
    QByteArray out = "\"";
    const QByteArray utf8 = text.toUtf8();
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') {
            out += "%0D%0A";
            ++i;
        } else if (c == '\r' || c == '\n') {
            out += "%0D%0A";
        } else if (c == '"') {
            out += "%22";
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

}  // namespace calvora
