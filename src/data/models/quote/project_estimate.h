#pragma once

// An estimate document of a project, kept in step with QuickBooks. Its reader accepts any
// JSON object and never fails: unreadable values fall back to the defaults.
#include "data/models/quote/quote_record_rules.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

// The estimate date rule: null gives none; any other value is read as an ISO 8601 date or
// date-time through its text form, and none when it does not parse.
std::optional<DateTime> estimateDateTimeFromJson(const Json& value);

// Of an array, its JSON objects in order (other elements skipped); anything else none.
QList<SharedJson> estimateLineItemsFromJson(const Json& value);

namespace project_estimate_detail {
// "quickbooks_estimate_id" of the mapping object ("quick_books_mapping", else
// "quickBooksMapping" when that is absent or null); null when there is no mapping object.
Json pickQuickbooksEstimateId(const Json& object);
}  // namespace project_estimate_detail

struct ProjectEstimate {
    QString id = QStringLiteral("null");
    QString projectId = QStringLiteral("null");
    std::optional<QString> number;
    QString status = QStringLiteral("draft");  // "sent", "accepted", "converted"; others show as drafts
    QString currency = QStringLiteral("USD");
    double subtotal = 0.0;
    double tax = 0.0;
    double total = 0.0;
    QList<SharedJson> lineItems;
    std::optional<QString> notes;
    std::optional<DateTime> validUntil;
    std::optional<DateTime> sentAt;
    std::optional<DateTime> acceptedAt;
    std::optional<QString> quickbooksEstimateId;
    std::optional<DateTime> createdAt;

    static ProjectEstimate fromJson(const Json& json);

    CALVORA_RECORD_FUNCTIONS(ProjectEstimate);
    static constexpr std::string_view recordName = "ProjectEstimate";
    static constexpr auto fields() {
        using R = ProjectEstimate;
        return std::tuple{
            field("id", &R::id, idFromJson).readOnly(),
            field("project_id", &R::projectId, idFromJson).readOnly(),
            field("number", &R::number, nullableIdFromJson).readOnly(),
            field("status", &R::status, idFromJson).readOnly(),
            field("currency", &R::currency, idFromJson).readOnly(),
            field("subtotal", &R::subtotal, QuoteMoney{}).readOnly(),
            field("tax", &R::tax, QuoteMoney{}).readOnly(),
            field("total", &R::total, QuoteMoney{}).readOnly(),
            field("line_items", &R::lineItems, estimateLineItemsFromJson).readOnly(),
            field("notes", &R::notes, nullableIdFromJson).readOnly(),
            field("valid_until", &R::validUntil, estimateDateTimeFromJson).readOnly(),
            field("sent_at", &R::sentAt, estimateDateTimeFromJson).readOnly(),
            field("accepted_at", &R::acceptedAt, estimateDateTimeFromJson).readOnly(),
            field("quickbooks_estimate_id", &R::quickbooksEstimateId, nullableIdFromJson)
                .pick(project_estimate_detail::pickQuickbooksEstimateId)
                .readOnly(),
            field("created_at", &R::createdAt, estimateDateTimeFromJson).readOnly(),
        };
    }
};

}  // namespace calvora
