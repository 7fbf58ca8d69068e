#pragma once

// The company's quote approval rules (QuoteWorkflowSettings) and one step of a quote's
// approval trail (QuoteApprovalHistory).
#include "data/models/company/user.h"
#include "data/models/crm/client.h"
#include "data/models/quote/quote_enums.h"
#include "data/models/quote/quote_record_rules.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

struct QuoteWorkflowSettings {
    bool approvalRequired = false;
    QList<QString> approverRoles = {QStringLiteral("owner"), QStringLiteral("admin")};
    std::optional<double> minAmountForApproval;  // none: no threshold
    QList<QString> notifyChannels = {QStringLiteral("push"), QStringLiteral("email")};
    std::optional<double> autoApproveBelow;  // approved without an approver below this
    bool autoCreateOrderOnAcceptance = false;

    static QuoteWorkflowSettings fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(QuoteWorkflowSettings);
    static constexpr std::string_view recordName = "QuoteWorkflowSettings";
    static constexpr auto fields() {
        using R = QuoteWorkflowSettings;
        return std::tuple{
            field("approval_required", &R::approvalRequired),
            field("approver_roles", &R::approverRoles),
            field("min_amount_for_approval", &R::minAmountForApproval),
            field("notify_channels", &R::notifyChannels),
            field("auto_approve_below", &R::autoApproveBelow),
            field("auto_create_order_on_acceptance", &R::autoCreateOrderOnAcceptance),
        };
    }
};

struct QuoteApprovalHistory {
    QString id;
    QString quoteId;
    std::optional<QString> userId;
    std::optional<QString> clientId;
    ActorType actorType = ActorType::user;
    std::optional<QString> actorName;  // the name to show
    ApprovalAction action = ApprovalAction::created;
    std::optional<QString> actionLabel;  // a label of the step given by the backend
    std::optional<QString> comment;
    SharedJson metadata;
    std::optional<QString> recipientEmail;  // where a sending step went
    std::optional<QString> ipAddress;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;
    Boxed<User> user;
    // Read through the client reader, which first turns its numbers given as text into
    // numbers.
    Boxed<Client> client;

    static QuoteApprovalHistory fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(QuoteApprovalHistory);
    static constexpr std::string_view recordName = "QuoteApprovalHistory";
    static constexpr auto fields() {
        using R = QuoteApprovalHistory;
        return std::tuple{
            field("id", &R::id).required(),
            field("quote_id", &R::quoteId).required(),
            field("user_id", &R::userId, parseStringNullable),
            field("client_id", &R::clientId),
            field("actor_type", &R::actorType),
            field("actor_name", &R::actorName),
            field("action", &R::action).required(),
            field("action_label", &R::actionLabel),
            field("comment", &R::comment),
            field("metadata", &R::metadata, quoteObjectJson),
            field("recipient_email", &R::recipientEmail),
            field("ip_address", &R::ipAddress),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
            field("user", &R::user),
            field("client", &R::client),
        };
    }
};

}  // namespace calvora
