#include "local_backend/record_store.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <limits>

#include "local_backend/backend_database.h"
#include "local_backend/backend_types.h"
#include "local_backend/collection_catalogue.h"

namespace calvora::local_backend {

namespace {

// Query keys that steer a list instead of filtering it.
const QStringList& recordReservedQueryKeys() {
    static const QStringList keys = {
        QStringLiteral("page"), QStringLiteral("per_page"), QStringLiteral("paginate"), QStringLiteral("search"),
        QStringLiteral("q"),    QStringLiteral("sort"),     QStringLiteral("limit"),    QStringLiteral("include"),
        QStringLiteral("with"), QStringLiteral("_method"),  QStringLiteral("_"),
    };
    return keys;
}

bool isRecordColumn(const QString& field) {
    return field == QLatin1String("id") || field == QLatin1String("created_at") ||
           field == QLatin1String("updated_at") || field == QLatin1String("company_id");
}

int parsePositiveQueryInt(const BackendRequest& request, const QString& key, int fallback) {
    if (!request.hasQuery(key))
        return fallback;
    bool ok = false;
    const int value = request.queryValue(key).trimmed().toInt(&ok);
    if (!ok || value < 1)
        throw BackendError::invalidField(key, QStringLiteral("The %1 must be a positive integer.").arg(key));
    return value;
}

QString escapeLikePattern(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

bool isServerOwnedKey(const std::string& key) {
    return key == "id" || key == "company_id" || key == "created_at" || key == "updated_at";
}

Json recordFromRow(const QSqlQuery& row) {
    // Columns: id, data, company_id, created_at, updated_at
    const QByteArray text = row.value(1).toByteArray();
    Json fields = Json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    Json record = Json::object();
    record["id"] = row.value(0).toLongLong();
    if (fields.is_object()) {
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            if (isServerOwnedKey(it.key()))
                continue;
            record[it.key()] = std::move(it.value());
        }
    }
    record["company_id"] = row.value(2).toLongLong();
    record["created_at"] = toStd(row.value(3).toString());
    record["updated_at"] = toStd(row.value(4).toString());
    return record;
}

// Stored text never holds the server-owned keys, so a record's text can be spliced.
std::string dumpStored(const Json& fields) {
    Json stored = Json::object();
    if (fields.is_object()) {
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            if (!isServerOwnedKey(it.key()))
                stored[it.key()] = it.value();
        }
    }
    return stored.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Our timestamps need no escaping; anything else goes through the JSON writer.
std::string quotedTimestamp(const QString& text) {
    for (const QChar c : text) {
        if (!(c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char(':') || c == QLatin1Char('.') ||
              c == QLatin1Char('T') || c == QLatin1Char('Z'))) {
            return Json(toStd(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
        }
    }
    return '"' + text.toStdString() + '"';
}

// Same columns as recordFromRow, same key order, without parsing the stored text.
std::string recordTextFromRow(const QSqlQuery& row) {
    const QByteArray stored = row.value(1).toByteArray().trimmed();
    std::string text = "{\"id\":" + std::to_string(row.value(0).toLongLong());
    const bool isObject = stored.size() >= 2 && stored.front() == '{' && stored.back() == '}';
    const QByteArray inner = isObject ? stored.mid(1, stored.size() - 2).trimmed() : QByteArray();
    if (!inner.isEmpty()) {
        text += ',';
        text.append(inner.constData(), static_cast<size_t>(inner.size()));
    }
    text += ",\"company_id\":" + std::to_string(row.value(2).toLongLong());
    text += ",\"created_at\":" + quotedTimestamp(row.value(3).toString());
    text += ",\"updated_at\":" + quotedTimestamp(row.value(4).toString());
    text += '}';
    return text;
}

bool isDigitText(const std::string& text) {
    return !text.empty() && text.size() <= 18 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

RecordListQuery RecordListQuery::fromRequest(const BackendRequest& request) {
    RecordListQuery query;
    query.page = parsePositiveQueryInt(request, QStringLiteral("page"), 1);
    query.perPage = std::min(parsePositiveQueryInt(request, QStringLiteral("per_page"), RecordStore::kDefaultPerPage),
                             RecordStore::kMaxPerPage);
    const QString paginate = request.queryValue(QStringLiteral("paginate")).trimmed().toLower();
    query.all = paginate == QLatin1String("false") || paginate == QLatin1String("0");
    QString searchKey = QStringLiteral("search");
    query.search = request.queryValue(searchKey).trimmed();
    if (query.search.isEmpty()) {
        searchKey = QStringLiteral("q");
        query.search = request.queryValue(searchKey).trimmed();
    }
    if (query.search.size() > kMaxSearchLength) {
        throw BackendError::invalidField(
            searchKey, QStringLiteral("The search text may have at most %1 characters.").arg(kMaxSearchLength));
    }

    const QString sort = request.queryValue(QStringLiteral("sort")).trimmed();
    if (!sort.isEmpty()) {
        for (QString field : sort.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            field = field.trimmed();
            const bool descending = field.startsWith(QLatin1Char('-'));
            if (descending)
                field.remove(0, 1);
            if (!isValidFieldName(field)) {
                throw BackendError::invalidField(QStringLiteral("sort"),
                                                 QStringLiteral("The sort field is not valid."));
            }
            if (query.sort.size() < 3)
                query.sort.append({field, descending});
        }
    }
    for (const auto& item : request.query) {
        if (recordReservedQueryKeys().contains(item.first))
            continue;
        // Keys such as "ids[]" are not equality filters; leave them to handlers that know them.
        if (!isValidFieldName(item.first))
            continue;
        if (query.filters.size() == kMaxFilters) {
            throw BackendError::invalid(QStringLiteral("A list takes at most %1 filters.").arg(kMaxFilters));
        }
        query.filters.append(item);
    }
    return query;
}

std::string RecordPage::serialize() const {
    size_t size = 128;
    for (const std::string& item : items)
        size += item.size() + 1;
    std::string text;
    text.reserve(size);
    text += "{\"data\":[";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += ',';
        text += items[i];
    }
    text += "],\"meta\":{\"current_page\":" + std::to_string(currentPage) +
            ",\"last_page\":" + std::to_string(lastPage) + ",\"per_page\":" + std::to_string(perPage) +
            ",\"total\":" + std::to_string(total) + "}}";
    return text;
}

Json RecordPage::toJson() const {
    const std::string text = serialize();
    return Json::parse(text, nullptr, false);
}

RecordPage RecordStore::list(const QString& collection, qint64 companyId, const RecordListQuery& query) {
    QString where = QStringLiteral(" FROM records WHERE collection = ? AND company_id = ?");
    QVariantList binds = {collection, companyId};
    for (const auto& [field, value] : query.filters) {
        if (isRecordColumn(field)) {
            // Fixed column names only; the value is bound.
            where += QStringLiteral(" AND CAST(%1 AS TEXT) = ?").arg(field);
            binds << value;
        } else {
            // Booleans compare as "true"/"false", numbers and texts by their text form.
            where += QStringLiteral(
                " AND (CASE json_type(data, ?) WHEN 'true' THEN 'true' WHEN 'false' THEN 'false'"
                " ELSE CAST(json_extract(data, ?) AS TEXT) END) = ?");
            const QString path = QStringLiteral("$.") + field;
            binds << path << path << value;
        }
    }
    if (!query.search.isEmpty()) {
        where += QStringLiteral(
            " AND EXISTS (SELECT 1 FROM json_each(records.data) AS field"
            " WHERE field.type = 'text' AND field.value LIKE ? ESCAPE '\\')");
        binds << QStringLiteral("%") + escapeLikePattern(query.search) + QStringLiteral("%");
    }

    RecordPage page;
    {
        QSqlQuery countQuery = db_.execList(QStringLiteral("SELECT COUNT(*)") + where, binds);
        page.total = countQuery.next() ? countQuery.value(0).toLongLong() : 0;
    }

    QString order = QStringLiteral(" ORDER BY ");
    for (const auto& [field, descending] : query.sort) {
        if (isRecordColumn(field)) {
            order += field;
        } else {
            order += QStringLiteral("json_extract(data, ?)");
            binds << QStringLiteral("$.") + field;
        }
        order += descending ? QStringLiteral(" DESC, ") : QStringLiteral(" ASC, ");
    }
    const bool idDescending =
        !query.sort.isEmpty() && query.sort.first().first == QLatin1String("id") && query.sort.first().second;
    order += idDescending ? QStringLiteral("id DESC") : QStringLiteral("id ASC");

    page.perPage = query.all ? static_cast<int>(std::clamp<qint64>(page.total, 1, std::numeric_limits<int>::max()))
                             : query.perPage;
    page.currentPage = query.all ? 1 : query.page;
    page.lastPage = static_cast<int>(std::max<qint64>(1, (page.total + page.perPage - 1) / page.perPage));

    QString sql = QStringLiteral("SELECT id, data, company_id, created_at, updated_at") + where + order;
    if (!query.all) {
        sql += QStringLiteral(" LIMIT ? OFFSET ?");
        binds << page.perPage << static_cast<qint64>(page.currentPage - 1) * page.perPage;
    }
    QSqlQuery rows = db_.execList(sql, binds);
    page.items.reserve(static_cast<size_t>(std::min<qint64>(page.total, page.perPage)));
    while (rows.next())
        page.items.push_back(recordTextFromRow(rows));
    return page;
}

std::optional<Json> RecordStore::find(const QString& collection, qint64 companyId, qint64 id) {
    QSqlQuery row = db_.exec(QStringLiteral("SELECT id, data, company_id, created_at, updated_at FROM records"
                                            " WHERE collection = ? AND company_id = ? AND id = ?"),
                             {collection, companyId, id});
    if (!row.next())
        return std::nullopt;
    return recordFromRow(row);
}

Json RecordStore::insert(const QString& collection, qint64 companyId, const Json& fields) {
    const QString now = isoUtcNow();
    QSqlQuery query = db_.exec(
        QStringLiteral(
            "INSERT INTO records (collection, company_id, data, created_at, updated_at) VALUES (?, ?, ?, ?, ?)"),
        {collection, companyId, QString::fromStdString(dumpStored(fields)), now, now});
    const qint64 id = query.lastInsertId().toLongLong();
    auto stored = find(collection, companyId, id);
    if (!stored)
        throw BackendError(500, QStringLiteral("The record was not stored."), QStringLiteral("database_error"));
    return *stored;
}

std::optional<Json> RecordStore::update(const QString& collection, qint64 companyId, qint64 id, const Json& changes) {
    QSqlQuery row =
        db_.exec(QStringLiteral("SELECT data FROM records WHERE collection = ? AND company_id = ? AND id = ?"),
                 {collection, companyId, id});
    if (!row.next())
        return std::nullopt;
    const QByteArray text = row.value(0).toByteArray();
    Json fields = Json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    if (!fields.is_object())
        fields = Json::object();
    for (auto it = changes.begin(); it != changes.end(); ++it)
        fields[it.key()] = it.value();
    db_.exec(QStringLiteral(
                 "UPDATE records SET data = ?, updated_at = ? WHERE collection = ? AND company_id = ? AND id = ?"),
             {QString::fromStdString(dumpStored(fields)), isoUtcNow(), collection, companyId, id});
    return find(collection, companyId, id);
}

bool RecordStore::remove(const QString& collection, qint64 companyId, qint64 id) {
    QSqlQuery query = db_.exec(QStringLiteral("DELETE FROM records WHERE collection = ? AND company_id = ? AND id = ?"),
                               {collection, companyId, id});
    return query.numRowsAffected() > 0;
}

qint64 RecordStore::count(const QString& collection, qint64 companyId) {
    QSqlQuery query = db_.exec(QStringLiteral("SELECT COUNT(*) FROM records WHERE collection = ? AND company_id = ?"),
                               {collection, companyId});
    return query.next() ? query.value(0).toLongLong() : 0;
}

QString RecordStore::signature(const QString& collection, qint64 companyId) {
    QSqlQuery query =
        db_.exec(QStringLiteral("SELECT COUNT(*), COALESCE(MAX(id), 0), COALESCE(MAX(updated_at), '') FROM records"
                                " WHERE collection = ? AND company_id = ?"),
                 {collection, companyId});
    QString state = collection;
    if (query.next()) {
        state += QStringLiteral(":%1:%2:%3")
                     .arg(query.value(0).toLongLong())
                     .arg(query.value(1).toLongLong())
                     .arg(query.value(2).toString());
    }
    return QString::fromLatin1(QCryptographicHash::hash(state.toUtf8(), QCryptographicHash::Sha1).toHex());
}

Json RecordStore::storableFields(const Json& body) {
    Json fields = Json::object();
    if (!body.is_object())
        return fields;
    for (auto it = body.begin(); it != body.end(); ++it) {
        const std::string& key = it.key();
        if (key == "id" || key == "company_id" || key == "created_at" || key == "updated_at" || key == "_method")
            continue;
        const bool isIdKey = key.size() > 3 && key.compare(key.size() - 3, 3, "_id") == 0;
        if (isIdKey && it.value().is_string() && isDigitText(it.value().get<std::string>())) {
            fields[key] = std::stoll(it.value().get<std::string>());
        } else {
            fields[key] = it.value();
        }
    }
    return fields;
}

}  // namespace calvora::local_backend
