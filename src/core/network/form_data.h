#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace calvora {

// One file part of a multipart body: bytes held in memory or a file read from disk at each
// send. Nothing is consumed by sending, so a request with file parts can be sent again.
class MultipartFile {
public:
    // An empty content type means "application/octet-stream".
    static MultipartFile fromBytes(QByteArray bytes, QString filename, QString contentType = {});
    // The file name defaults to the last segment of the path.
    static MultipartFile fromFile(QString path, QString filename = {}, QString contentType = {});

    bool isFile() const { return !path_.isEmpty(); }
    const QByteArray& bytes() const { return bytes_; }
    const QString& path() const { return path_; }
    const QString& filename() const { return filename_; }
    QString contentType() const;

    friend bool operator==(const MultipartFile&, const MultipartFile&) = default;

private:
    QByteArray bytes_;
    QString path_;
    QString filename_;
    QString contentType_;
};

// A multipart/form-data body: text fields, then file parts, each in the order added. A value
// type: copying it is the "clone" a resent request needs, and the wire form (with a fresh
// boundary) is built anew at every send.
class FormData {
public:
    using Field = QPair<QString, QString>;
    using File = QPair<QString, MultipartFile>;

    FormData() = default;

    FormData& addField(const QString& name, const QString& value);
    FormData& addFile(const QString& name, const MultipartFile& file);

    const QList<Field>& fields() const { return fields_; }
    const QList<File>& files() const { return files_; }
    bool isEmpty() const { return fields_.isEmpty() && files_.isEmpty(); }

    friend bool operator==(const FormData&, const FormData&) = default;

private:
    QList<Field> fields_;
    QList<File> files_;
};

// The quoted form of a name or file name inside a Content-Disposition header: quotes and
// line breaks are percent-encoded as browsers do, so a name cannot end the header early.
QByteArray multipartQuoted(const QString& text);

}  // namespace calvora
