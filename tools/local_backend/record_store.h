#pragma once

// Generic records: JSON objects kept per (collection, company, id), with the equality
// filters, text search, sorting and paging that list requests ask for.
#include <QList>
#include <QPair>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "core/json/json.h"

namespace calvora::local_backend {

class BackendDatabase;
struct BackendRequest;

struct RecordListQuery {
    QList<QPair<QString, QString>> filters;  // field name, expected value as text
    QString search;
    QList<QPair<QString, bool>> sort;  // field name, descending
    int page = 1;
    int perPage = 15;
    bool all = false;  // "paginate=false": every match on one page

    // SQLite refuses a LIKE pattern past 50,000 bytes and an expression nested past 1,000
    // levels (each filter adds one); a request beyond these caps is refused before either.
    static constexpr int kMaxSearchLength = 500;
    static constexpr int kMaxFilters = 50;

    // Reads "page", "per_page", "paginate", "search"/"q", "sort" and the remaining keys as
    // equality filters. Throws BackendError (422) for page values that are not positive
    // integers, a search text longer than kMaxSearchLength and more than kMaxFilters filters.
    static RecordListQuery fromRequest(const BackendRequest& request);
};

struct RecordPage {
    // Each record as JSON text, spliced from the stored text without parsing it: a list of
    // a thousand records is mostly this.
    std::vector<std::string> items;
    qint64 total = 0;
    int currentPage = 1;
    int perPage = 15;
    int lastPage = 1;

    // {"data": [...], "meta": {"current_page", "last_page", "per_page", "total"}}
    std::string serialize() const;
    Json toJson() const;
};

class RecordStore {
public:
    explicit RecordStore(BackendDatabase& db) : db_(db) {}

    static constexpr int kDefaultPerPage = 15;
    static constexpr int kMaxPerPage = 10000;

    RecordPage list(const QString& collection, qint64 companyId, const RecordListQuery& query);
    std::optional<Json> find(const QString& collection, qint64 companyId, qint64 id);
    Json insert(const QString& collection, qint64 companyId, const Json& fields);
    // Replaces the given top-level fields; nullopt when there is no such record.
    std::optional<Json> update(const QString& collection, qint64 companyId, qint64 id, const Json& changes);
    bool remove(const QString& collection, qint64 companyId, qint64 id);
    qint64 count(const QString& collection, qint64 companyId);
    // Changes whenever a record of the collection is added, changed or removed.
    QString signature(const QString& collection, qint64 companyId);

    // The fields of a request body as stored: server-owned keys dropped ("id", "company_id",
    // "created_at", "updated_at", "_method"), digit texts under "…_id" keys made integers.
    static Json storableFields(const Json& body);

private:
    BackendDatabase& db_;
};

}  // namespace calvora::local_backend
