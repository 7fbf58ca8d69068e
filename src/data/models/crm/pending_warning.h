#pragma once

// Projects with unmet stage requirements, as the dashboard's pending-actions card lists
// them, and what a stage move returns. Plain values read from replies.
//
// StageWarning and ActionResult belong with the board and the CRM data source, which have
// not landed yet; they live here, beside the records that carry them, until then.
#include "core/json/record.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

// One stage requirement of a project.
struct StageWarning {
    QString type;
    QString label;
    bool met = false;
    std::optional<QString> action;
    std::optional<QString> stageName;
    std::optional<QString> reqKey;
    std::optional<QString> skipMode;
    bool skipped = false;

    static StageWarning fromJson(const Json& json);
};

// The result of one automatic action of a stage move.
struct ActionResult {
    QString type = QStringLiteral("unknown");
    QString status = QStringLiteral("unknown");  // "success", "skipped" or "error"
    QString message;

    static ActionResult fromJson(const Json& json);
};

struct StageUpdateResult {
    QList<ActionResult> actionResults;

    bool hasResults() const { return !actionResults.isEmpty(); }
};

struct PendingActionDates {
    std::optional<DateTime> createdAt;
    std::optional<DateTime> stageChangedAt;
    std::optional<DateTime> scheduledInstallationAt;

    static PendingActionDates fromJson(const Json& json);
};

// The client's contact data.
struct PendingActionContact {
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> cell;
    std::optional<QString> address;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> zipCode;

    static PendingActionContact fromJson(const Json& json);

    // The phone when filled, else the cell when filled.
    std::optional<QString> bestPhone() const;
    // A filled e-mail or a best phone.
    bool hasContact() const;
    // The filled parts of address, city, state and postal code joined with ", ".
    std::optional<QString> oneLineAddress() const;
};

// The job-site address.
struct PendingActionAddress {
    std::optional<QString> address;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> zipCode;
    std::optional<QString> formatted;
    std::optional<QString> contactName;
    std::optional<QString> contactPhone;

    static PendingActionAddress fromJson(const Json& json);

    // The filled formatted address, else the filled parts joined with ", ".
    std::optional<QString> oneLine() const;
    // A filled formatted address, street or city (a state or postal code alone is none).
    bool hasAddress() const;
};

struct ProjectPendingWarning {
    QString projectId;
    QString projectName;
    std::optional<QString> clientName;
    std::optional<QString> stageName;
    std::optional<QString> stageColor;
    QList<StageWarning> warnings;
    std::optional<PendingActionAddress> address;        // none unless an object was sent
    std::optional<PendingActionContact> clientContact;  // none unless an object was sent
    std::optional<PendingActionDates> dates;            // none unless an object was sent

    static ProjectPendingWarning fromJson(const Json& json);

    // The job site's line when it has an address, else the client contact's address line.
    std::optional<QString> bestAddressLine() const;
};

}  // namespace calvora
