#pragma once

// The enumerations that quotes, orders, the commission rules and the approval trail carry
// in their JSON, with their display colours (ARGB) and labels.
#include "core/json/enum_table.h"
// CommissionType and CommissionRateType, with their labels, are declared with the company
// records, which carry them too.
#include "data/models/company/company_enums.h"
#include "data/models/company/material_icon.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace calvora {

class AppLocalizations;

enum class QuoteStatus { draft, sent, accepted, rejected, expired, superseded };

constexpr auto enumTable(QuoteStatus) {
    return makeEnumTable<QuoteStatus>("QuoteStatus", {
                                                         {QuoteStatus::draft, "draft"},
                                                         {QuoteStatus::sent, "sent"},
                                                         {QuoteStatus::accepted, "accepted"},
                                                         {QuoteStatus::rejected, "rejected"},
                                                         {QuoteStatus::expired, "expired"},
                                                         {QuoteStatus::superseded, "superseded"},
                                                     });
}

// The colour of a quote status given by its member name ("sent"); a name that matches no
// member exactly (case counts) is coloured as a draft.
namespace QuoteStatusX {
quint32 colorOf(QStringView status);
quint32 color(QuoteStatus status);
}  // namespace QuoteStatusX

enum class QuoteApprovalStatus { pending, approved, rejected };

constexpr auto enumTable(QuoteApprovalStatus) {
    return makeEnumTable<QuoteApprovalStatus>("QuoteApprovalStatus", {
                                                                         {QuoteApprovalStatus::pending, "pending"},
                                                                         {QuoteApprovalStatus::approved, "approved"},
                                                                         {QuoteApprovalStatus::rejected, "rejected"},
                                                                     });
}

enum class OrderStatus { active, completed, cancelled, onHold };

constexpr auto enumTable(OrderStatus) {
    return makeEnumTable<OrderStatus>("OrderStatus", {
                                                         {OrderStatus::active, "active"},
                                                         {OrderStatus::completed, "completed"},
                                                         {OrderStatus::cancelled, "cancelled"},
                                                         {OrderStatus::onHold, "on_hold", "onHold"},
                                                     });
}

enum class OrderPaymentStatus { unpaid, partial, paid, refunded };

constexpr auto enumTable(OrderPaymentStatus) {
    return makeEnumTable<OrderPaymentStatus>("OrderPaymentStatus", {
                                                                       {OrderPaymentStatus::unpaid, "unpaid"},
                                                                       {OrderPaymentStatus::partial, "partial"},
                                                                       {OrderPaymentStatus::paid, "paid"},
                                                                       {OrderPaymentStatus::refunded, "refunded"},
                                                                   });
}

enum class QuickBooksStatus { notExported, exported, needsAttention, disabled };

constexpr auto enumTable(QuickBooksStatus) {
    return makeEnumTable<QuickBooksStatus>("QuickBooksStatus",
                                           {
                                               {QuickBooksStatus::notExported, "not_exported", "notExported"},
                                               {QuickBooksStatus::exported, "exported"},
                                               {QuickBooksStatus::needsAttention, "needs_attention", "needsAttention"},
                                               {QuickBooksStatus::disabled, "disabled"},
                                           });
}

quint32 color(OrderStatus status);
quint32 color(OrderPaymentStatus status);
quint32 color(QuickBooksStatus status);

// The icon shown beside a payment status; each status has its own.
MaterialIcon icon(OrderPaymentStatus status);

// Labels in the catalogue's language.
QString getLabel(OrderStatus status, const AppLocalizations& l10n);
QString getLabel(OrderPaymentStatus status, const AppLocalizations& l10n);

namespace OrderPaymentStatusX {
// The colour of the payment status whose member name equals `status` exactly; none for
// any other text ("Paid", "overdue").
std::optional<quint32> colorOf(QStringView status);
}  // namespace OrderPaymentStatusX

// Who took a step of a quote's approval trail.
enum class ActorType { user, client, system };

constexpr auto enumTable(ActorType) {
    return makeEnumTable<ActorType>("ActorType", {
                                                     {ActorType::user, "user"},
                                                     {ActorType::client, "client"},
                                                     {ActorType::system, "system"},
                                                 });
}

enum class ApprovalAction {
    created,
    submitted,
    approved,
    rejected,
    revisionRequested,
    sent,
    resent,
    acceptedByClient,
    rejectedByClient,
    viewed,
    followUpSent,
    expired,
    convertedToOrder,
};

constexpr auto enumTable(ApprovalAction) {
    return makeEnumTable<ApprovalAction>(
        "ApprovalAction", {
                              {ApprovalAction::created, "created"},
                              {ApprovalAction::submitted, "submitted"},
                              {ApprovalAction::approved, "approved"},
                              {ApprovalAction::rejected, "rejected"},
                              {ApprovalAction::revisionRequested, "revision_requested", "revisionRequested"},
                              {ApprovalAction::sent, "sent"},
                              {ApprovalAction::resent, "resent"},
                              {ApprovalAction::acceptedByClient, "accepted_by_client", "acceptedByClient"},
                              {ApprovalAction::rejectedByClient, "rejected_by_client", "rejectedByClient"},
                              {ApprovalAction::viewed, "viewed"},
                              {ApprovalAction::followUpSent, "follow_up_sent", "followUpSent"},
                              {ApprovalAction::expired, "expired"},
                              {ApprovalAction::convertedToOrder, "converted_to_order", "convertedToOrder"},
                          });
}

}  // namespace calvora
