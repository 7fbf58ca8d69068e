#pragma once

// Two replies the company and team data sources read that have no record among the company
// models: a subdomain check and one day's exception to a member's work hours. They belong
// with the messaging and the scheduling records, which have not landed yet; they move there
// when those do.
#include "core/json/json.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace calvora {

// The answer to "/companies/check-subdomain".
struct SubdomainCheckResult {
    bool available = false;
    std::optional<QString> subdomain;
    QList<QString> suggestions;
    std::optional<QString> error;  // "reserved", "invalid_format", "taken", ...

    bool isReserved() const { return error == QStringLiteral("reserved"); }
    bool isInvalidFormat() const { return error == QStringLiteral("invalid_format"); }

    // "available" (false when absent), "subdomain", "suggestions" (texts; empty when
    // absent), "error"; "message" is read and not kept. Throws JsonReadError for a value of
    // the wrong kind.
    static SubdomainCheckResult fromJson(const Json& json);
    bool operator==(const SubdomainCheckResult&) const = default;
};

// One day on which a member works other hours than the weekly ones, or not at all.
struct MemberDayOverride {
    QString id;                    // any value as its text form
    QString teamMemberId;          // the same
    QDate date;                    // "yyyy-MM-dd", required
    bool enabled = true;           // false: the member does not work that day
    std::optional<QString> start;  // times of day such as "08:00"
    std::optional<QString> end;
    std::optional<QString> lunchStart;
    std::optional<QString> lunchEnd;

    // Throws JsonReadError (with the key) for a missing or malformed date or a value of the
    // wrong kind.
    static MemberDayOverride fromJson(const Json& json);
    bool operator==(const MemberDayOverride&) const = default;
};

}  // namespace calvora
