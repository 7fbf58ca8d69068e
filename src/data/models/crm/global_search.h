#pragma once

// One answer of the global search: ten lists of matches, one per kind of record, and the
// summary with counts; and the ordering of those matches for display.
#include "core/json/record.h"
#include "data/models/company/record_rules.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

enum class GlobalSearchResultType {
    client,
    project,
    quote,
    activity,
    order,
    invoice,
    piece,
    supplier,
    facility,
    account
};

constexpr auto enumTable(GlobalSearchResultType) {
    using T = GlobalSearchResultType;
    return makeEnumTable<T>("GlobalSearchResultType", {
                                                          {T::client, "client"},
                                                          {T::project, "project"},
                                                          {T::quote, "quote"},
                                                          {T::activity, "activity"},
                                                          {T::order, "order"},
                                                          {T::invoice, "invoice"},
                                                          {T::piece, "piece"},
                                                          {T::supplier, "supplier"},
                                                          {T::facility, "facility"},
                                                          {T::account, "account"},
                                                      });
}

struct GlobalSearchItem {
    QString id;
    GlobalSearchResultType type = GlobalSearchResultType::client;
    QString title;
    std::optional<QString> subtitle;
    std::optional<QString> extra;
    std::optional<double> amount;
    std::optional<QString> currency;
    std::optional<QString> date;      // the backend's text, not parsed
    std::optional<QString> time;      // the backend's text, not parsed
    std::optional<QString> deadline;  // the backend's text, not parsed
    std::optional<QString> paymentStatus;
    bool isDeleted = false;
    std::optional<QString> sku;
    std::optional<QString> location;
    std::optional<QString> address;
    std::optional<QString> phone;
    std::optional<QString> email;

    CALVORA_RECORD_FUNCTIONS(GlobalSearchItem);
    static constexpr std::string_view recordName = "GlobalSearchItem";
    static constexpr auto fields() {
        using R = GlobalSearchItem;
        return std::tuple{
            field("id", &R::id).required(),
            field("type", &R::type).required(),
            field("title", &R::title),
            field("subtitle", &R::subtitle),
            field("extra", &R::extra),
            field("amount", &R::amount, parseDoubleOrNull),
            field("currency", &R::currency),
            field("date", &R::date),
            field("time", &R::time),
            field("deadline", &R::deadline),
            field("paymentStatus", &R::paymentStatus),
            field("isDeleted", &R::isDeleted),
            field("sku", &R::sku),
            field("location", &R::location),
            field("address", &R::address),
            field("phone", &R::phone),
            field("email", &R::email),
        };
    }
};

struct GlobalSearchCounts {
    qint64 clients = 0;
    qint64 projects = 0;
    qint64 quotes = 0;
    qint64 activities = 0;
    qint64 orders = 0;
    qint64 invoices = 0;
    qint64 pieces = 0;
    qint64 suppliers = 0;
    qint64 facilities = 0;
    qint64 accounts = 0;

    CALVORA_RECORD_FUNCTIONS(GlobalSearchCounts);
    static constexpr std::string_view recordName = "GlobalSearchCounts";
    static constexpr auto fields() {
        using R = GlobalSearchCounts;
        return std::tuple{
            field("clients", &R::clients),       field("projects", &R::projects),   field("quotes", &R::quotes),
            field("activities", &R::activities), field("orders", &R::orders),       field("invoices", &R::invoices),
            field("pieces", &R::pieces),         field("suppliers", &R::suppliers), field("facilities", &R::facilities),
            field("accounts", &R::accounts),
        };
    }
};

struct GlobalSearchMeta {
    QString query;
    qint64 total = 0;
    GlobalSearchCounts counts;

    CALVORA_RECORD_FUNCTIONS(GlobalSearchMeta);
    static constexpr std::string_view recordName = "GlobalSearchMeta";
    static constexpr auto fields() {
        using R = GlobalSearchMeta;
        return std::tuple{
            field("query", &R::query).required(),
            field("total", &R::total).required(),
            field("counts", &R::counts).required(),
        };
    }
};

// One section of the ordered display: a kind, its matches best first, its best score.
struct GlobalSearchSection {
    GlobalSearchResultType type = GlobalSearchResultType::client;
    QList<GlobalSearchItem> items;
    double score = 0.0;
};

struct GlobalSearchResult {
    QList<GlobalSearchItem> clients;
    QList<GlobalSearchItem> projects;
    QList<GlobalSearchItem> quotes;
    QList<GlobalSearchItem> activities;
    QList<GlobalSearchItem> orders;
    QList<GlobalSearchItem> invoices;
    QList<GlobalSearchItem> pieces;
    QList<GlobalSearchItem> suppliers;
    QList<GlobalSearchItem> facilities;
    QList<GlobalSearchItem> accounts;
    Boxed<GlobalSearchMeta> meta;

    CALVORA_RECORD_FUNCTIONS(GlobalSearchResult);
    static constexpr std::string_view recordName = "GlobalSearchResult";
    static constexpr auto fields() {
        using R = GlobalSearchResult;
        return std::tuple{
            field("clients", &R::clients),       field("projects", &R::projects),   field("quotes", &R::quotes),
            field("activities", &R::activities), field("orders", &R::orders),       field("invoices", &R::invoices),
            field("pieces", &R::pieces),         field("suppliers", &R::suppliers), field("facilities", &R::facilities),
            field("accounts", &R::accounts),     field("meta", &R::meta),
        };
    }

    // All ten lists empty; the meta plays no part.
    bool isEmpty() const;
    // The non-empty kinds as sections, items by relevance to `query` (ties keep the
    // backend's order), sections by their best score (ties by the kind's rank: project,
    // client, quote, order, invoice, activity, piece, supplier, facility, account).
    QList<GlobalSearchSection> orderedSections(const QString& query) const;
};

// The score of a match: title equal 1000, starting with the query 850, a word starting with
// it 750, containing it 650; the title's digits equal to the query's 980, equal without
// leading zeros 960, ending with them 700, containing them 600 (whichever is higher); else
// 200 when the subtitle contains the query and 50 otherwise; 0 for an empty query.
double relevanceScore(const GlobalSearchItem& item, const QString& query);
// The text without its leading zeros ("00420" gives "420", "000" gives "0").
QString stripLeadingZeros(const QString& text);

}  // namespace calvora
