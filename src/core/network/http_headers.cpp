#include "core/network/http_headers.h"

namespace calvora {

namespace {
bool sameHeaderName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
}  // namespace

HttpHeaders::HttpHeaders(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) {
        set(entry.first, entry.second);
    }
}

void HttpHeaders::set(const QString& name, const QString& value) {
    qsizetype kept = -1;
    for (qsizetype i = 0; i < entries_.size();) {
        if (sameHeaderName(entries_[i].first, name)) {
            if (kept < 0) {
                kept = i;
                entries_[i] = {name, value};
                ++i;
            } else {
                entries_.removeAt(i);
            }
        } else {
            ++i;
        }
    }
    if (kept < 0) {
        entries_.append({name, value});
    }
}

void HttpHeaders::add(const QString& name, const QString& value) {
    entries_.append({name, value});
}

void HttpHeaders::remove(const QString& name) {
    entries_.removeIf([&](const Entry& entry) { return sameHeaderName(entry.first, name); });
}

bool HttpHeaders::contains(const QString& name) const {
    for (const Entry& entry : entries_) {
        if (sameHeaderName(entry.first, name)) {
            return true;
        }
    }
    return false;
}

QString HttpHeaders::value(const QString& name) const {
    for (const Entry& entry : entries_) {
        if (sameHeaderName(entry.first, name)) {
            return entry.second;
        }
    }
    return {};
}

QStringList HttpHeaders::values(const QString& name) const {
    QStringList result;
    for (const Entry& entry : entries_) {
        if (sameHeaderName(entry.first, name)) {
            result.append(entry.second);
        }
    }
    return result;
}

void HttpHeaders::merge(const HttpHeaders& other) {
    for (const Entry& entry : other.entries_) {
        set(entry.first, entry.second);
    }
}

}  // namespace calvora
