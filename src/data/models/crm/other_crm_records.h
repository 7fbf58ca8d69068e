#pragma once

// Small records that the settings, finance, inventory, import and audit screens read: trash
// entries, connected calendar accounts, bank-feed and Xero accounts, the answer of a bulk
// piece creation, company form documents, inbound lead sources, and import batches.
// All are plain values read from replies except ImportBatch and its summary, which are
// value records with a writer.
#include "core/json/record.h"
#include "data/models/crm/client_storage.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

struct TrashItem {
    QString id = QStringLiteral("null");
    QString type;
    QString title = QStringLiteral("—");  // an em dash when the backend sends a blank one
    std::optional<QString> subtitle;
    std::optional<QString> thumbnailUrl;
    std::optional<DateTime> deletedAt;
    std::optional<TrashDeletedBy> deletedBy;

    static TrashItem fromJson(const Json& json);
};

struct GoogleCalendarAccount {
    QString id;
    QString email;
    bool syncToGoogle = false;
    std::optional<QString> syncCalendarId;
    QString syncScope = QStringLiteral("company");
    QString eventVisibility = QStringLiteral("default");
    bool visibleToTeam = true;
    std::optional<QList<qint64>> visibleToUserIds;
    bool needsReconnect = false;

    static GoogleCalendarAccount fromJson(const Json& json);
};

struct MicrosoftCalendarAccount {
    QString id;
    QString email;
    bool syncToMicrosoft = false;
    std::optional<QString> syncCalendarId;
    QString syncScope = QStringLiteral("company");

    static MicrosoftCalendarAccount fromJson(const Json& json);
};

struct BankFeedAccount {
    QString id = QStringLiteral("null");
    QString name = QStringLiteral("null");
    std::optional<QString> mask;
    std::optional<QString> accountType;
    std::optional<QString> institutionName;
    std::optional<QString> connectionId;
    std::optional<double> currentBalance;
    std::optional<DateTime> lastSyncedAt;
    std::optional<QString> provider;

    static BankFeedAccount fromJson(const Json& json);

    // The name, and " ••" + mask when there is a mask.
    QString label() const;
    bool isCard() const;    // account type "credit_card"
    bool isStripe() const;  // provider "stripe"
};

struct XeroAccount {
    QString id;
    QString code;
    QString name;
    QString type;

    static XeroAccount fromJson(const Json& json);

    // "code · name", or the name alone without a code.
    QString label() const;
};

// The answer of a bulk creation of inventory pieces.
struct BulkCreateResult {
    qint64 piecesCount = 0;
    std::optional<QString> financialTransactionId;

    static BulkCreateResult fromJson(const Json& json);
};

// A PDF form the company uploads once to attach it to quotes.
struct CompanyFormDocument {
    QString id = QStringLiteral("null");
    QString name = QStringLiteral("Form");
    qint64 size = 0;  // bytes

    static CompanyFormDocument fromJson(const Json& json);
};

// An object whose keys and values are all taken as their text forms; anything else gives
// an empty map.
OrderedMap<QString, QString> textMapFromJson(const Json& value);

// An inbound lead endpoint and the mapping of its incoming fields.
struct LeadSource {
    QString id = QStringLiteral("null");
    QString name;
    QString endpointUrl;
    std::optional<QString> kanbanStageId;
    OrderedMap<QString, QString> fieldMap;
    bool isActive = true;
    qint64 receivedCount = 0;
    qint64 leadsCount = 0;

    static LeadSource fromJson(const Json& json);
};

struct LeadSourceSample {
    OrderedMap<QString, QString> fields;
    QList<QString> mappableFields;

    static LeadSourceSample fromJson(const Json& json);

    bool isEmpty() const { return fields.isEmpty(); }
};

struct ImportBatchSummary {
    qint64 created = 0;
    qint64 updated = 0;

    CALVORA_RECORD_FUNCTIONS(ImportBatchSummary);
    static constexpr std::string_view recordName = "ImportBatchSummary";
    static constexpr auto fields() {
        return std::tuple{
            field("created", &ImportBatchSummary::created),
            field("updated", &ImportBatchSummary::updated),
        };
    }
};

// One run of a data import.
struct ImportBatch {
    QString id = QStringLiteral("null");
    QString type;
    QString source;
    std::optional<QString> label;
    QString status;
    ImportBatchSummary summary;
    std::optional<QString> userName;
    std::optional<DateTime> revertedAt;
    std::optional<DateTime> createdAt;

    CALVORA_RECORD_FUNCTIONS(ImportBatch);
    static constexpr std::string_view recordName = "ImportBatch";
    static constexpr auto fields() {
        using R = ImportBatch;
        return std::tuple{
            field("id", &R::id, idFromJson),        field("type", &R::type).required(),
            field("source", &R::source).required(), field("label", &R::label),
            field("status", &R::status).required(), field("summary", &R::summary),
            field("user_name", &R::userName),       field("reverted_at", &R::revertedAt),
            field("created_at", &R::createdAt),
        };
    }
};

}  // namespace calvora
