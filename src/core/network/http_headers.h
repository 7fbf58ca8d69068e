#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace calvora {

// Header fields of a request or a response. Names compare without regard to case, as
// HTTP wants, while the spelling and order the caller used are kept for sending.
class HttpHeaders {
public:
    using Entry = QPair<QString, QString>;

    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<Entry> entries);

    // Replaces every field of that name by one with the given value.
    void set(const QString& name, const QString& value);
    // Appends a field, keeping those of the same name (responses may repeat a field).
    void add(const QString& name, const QString& value);
    void remove(const QString& name);

    bool contains(const QString& name) const;
    // The first value of that name, or an empty text.
    QString value(const QString& name) const;
    QStringList values(const QString& name) const;

    // Every field of `other` replaces the fields of the same name here.
    void merge(const HttpHeaders& other);

    const QList<Entry>& entries() const { return entries_; }
    bool isEmpty() const { return entries_.isEmpty(); }
    qsizetype size() const { return entries_.size(); }

    friend bool operator==(const HttpHeaders&, const HttpHeaders&) = default;

private:
    QList<Entry> entries_;
};

}  // namespace calvora
