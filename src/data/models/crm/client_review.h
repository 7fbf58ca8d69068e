#pragma once

// Reviews: a client's rating of the shop with the summaries it carries, the shop's review
// figures and settings, one company's review of another, and the review section of a stage
// move's preview.
#include "core/json/record.h"
#include "data/models/company/record_rules.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

struct ClientInfo {
    QString id;
    QString name;
    std::optional<QString> email;

    CALVORA_RECORD_FUNCTIONS(ClientInfo);
    static constexpr std::string_view recordName = "ClientInfo";
    static constexpr auto fields() {
        using R = ClientInfo;
        return std::tuple{
            field("id", &R::id, idOrEmptyFromJson),
            field("name", &R::name).required(),
            field("email", &R::email),
        };
    }
};

struct ProjectInfo {
    QString id;
    QString name;

    CALVORA_RECORD_FUNCTIONS(ProjectInfo);
    static constexpr std::string_view recordName = "ProjectInfo";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &ProjectInfo::id, idOrEmptyFromJson),
            field("name", &ProjectInfo::name).required(),
        };
    }
};

struct ApproverInfo {
    QString id;
    QString name;

    CALVORA_RECORD_FUNCTIONS(ApproverInfo);
    static constexpr std::string_view recordName = "ApproverInfo";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &ApproverInfo::id, idOrEmptyFromJson),
            field("name", &ApproverInfo::name).required(),
        };
    }
};

struct SupportTicketInfo {
    QString id;
    QString ticketNumber;
    QString status;

    CALVORA_RECORD_FUNCTIONS(SupportTicketInfo);
    static constexpr std::string_view recordName = "SupportTicketInfo";
    static constexpr auto fields() {
        using R = SupportTicketInfo;
        return std::tuple{
            field("id", &R::id, idOrEmptyFromJson),
            field("ticket_number", &R::ticketNumber).required(),
            field("status", &R::status).required(),
        };
    }
};

struct ClientReview {
    QString id;
    qint64 rating = 0;
    std::optional<QString> ratingLabel;
    std::optional<QString> comment;
    std::optional<QString> clientName;
    std::optional<QString> clientEmail;
    std::optional<QString> clientId;
    Boxed<ClientInfo> client;
    std::optional<QString> projectId;
    Boxed<ProjectInfo> project;
    QString status;  // "pending", "approved" or "rejected"
    std::optional<QString> statusLabel;
    bool isApproved = false;
    bool isFeatured = false;
    bool isPositive = false;
    bool isNegative = false;
    std::optional<DateTime> approvedAt;
    Boxed<ApproverInfo> approvedBy;
    std::optional<QString> rejectionReason;
    bool googleInvited = false;
    bool googleClicked = false;
    std::optional<DateTime> googleInvitedAt;
    std::optional<DateTime> googleClickedAt;
    std::optional<QString> supportTicketId;
    Boxed<SupportTicketInfo> supportTicket;
    std::optional<QString> source;
    std::optional<QString> invitationId;
    DateTime createdAt;
    DateTime updatedAt;

    CALVORA_RECORD_FUNCTIONS(ClientReview);
    static constexpr std::string_view recordName = "ClientReview";
    static constexpr auto fields() {
        using R = ClientReview;
        return std::tuple{
            field("id", &R::id, idOrEmptyFromJson),
            field("rating", &R::rating).required(),
            field("rating_label", &R::ratingLabel),
            field("comment", &R::comment),
            field("client_name", &R::clientName),
            field("client_email", &R::clientEmail),
            field("client_id", &R::clientId, nullableIdFromJson),
            field("client", &R::client),
            field("project_id", &R::projectId, nullableIdFromJson),
            field("project", &R::project),
            field("status", &R::status).required(),
            field("status_label", &R::statusLabel),
            field("is_approved", &R::isApproved),
            field("is_featured", &R::isFeatured),
            field("is_positive", &R::isPositive),
            field("is_negative", &R::isNegative),
            field("approved_at", &R::approvedAt),
            field("approved_by", &R::approvedBy),
            field("rejection_reason", &R::rejectionReason),
            field("google_invited", &R::googleInvited),
            field("google_clicked", &R::googleClicked),
            field("google_invited_at", &R::googleInvitedAt),
            field("google_clicked_at", &R::googleClickedAt),
            field("support_ticket_id", &R::supportTicketId, nullableIdFromJson),
            field("support_ticket", &R::supportTicket),
            field("source", &R::source),
            field("invitation_id", &R::invitationId, nullableIdFromJson),
            field("created_at", &R::createdAt).required(),
            field("updated_at", &R::updatedAt).required(),
        };
    }

    bool isPending() const { return status == QLatin1String("pending"); }
};

struct RatingDistribution {
    qint64 count = 0;
    double percentage = 0.0;

    CALVORA_RECORD_FUNCTIONS(RatingDistribution);
    static constexpr std::string_view recordName = "RatingDistribution";
    static constexpr auto fields() {
        return std::tuple{
            field("count", &RatingDistribution::count).required(),
            field("percentage", &RatingDistribution::percentage, StringToDoubleConverter{}),
        };
    }
};

struct GoogleStats {
    qint64 invited = 0;
    qint64 clicked = 0;
    double conversionRate = 0.0;

    CALVORA_RECORD_FUNCTIONS(GoogleStats);
    static constexpr std::string_view recordName = "GoogleStats";
    static constexpr auto fields() {
        using R = GoogleStats;
        return std::tuple{
            field("invited", &R::invited).required(),
            field("clicked", &R::clicked).required(),
            field("conversion_rate", &R::conversionRate, StringToDoubleConverter{}),
        };
    }
};

struct InvitationStats {
    qint64 total = 0;
    qint64 pending = 0;
    qint64 sent = 0;
    qint64 completed = 0;
    qint64 expired = 0;

    CALVORA_RECORD_FUNCTIONS(InvitationStats);
    static constexpr std::string_view recordName = "InvitationStats";
    static constexpr auto fields() {
        using R = InvitationStats;
        return std::tuple{
            field("total", &R::total).required(),     field("pending", &R::pending).required(),
            field("sent", &R::sent).required(),       field("completed", &R::completed).required(),
            field("expired", &R::expired).required(),
        };
    }
};

struct ClientReviewStatistics {
    qint64 total = 0;
    qint64 pending = 0;
    double average = 0.0;
    qint64 nps = 0;
    OrderedMap<QString, RatingDistribution> distribution;  // "1" to "5"
    GoogleStats google;
    InvitationStats invitations;
    double conversionRate = 0.0;

    CALVORA_RECORD_FUNCTIONS(ClientReviewStatistics);
    static constexpr std::string_view recordName = "ClientReviewStatistics";
    static constexpr auto fields() {
        using R = ClientReviewStatistics;
        return std::tuple{
            field("total", &R::total).required(),
            field("pending", &R::pending).required(),
            field("average", &R::average, StringToDoubleConverter{}),
            field("nps", &R::nps).required(),
            field("distribution", &R::distribution).required(),
            field("google", &R::google).required(),
            field("invitations", &R::invitations).required(),
            field("conversion_rate", &R::conversionRate, StringToDoubleConverter{}),
        };
    }
};

struct ReviewSettings {
    std::optional<QString> googlePlaceId;
    bool reviewRequestEnabled = true;
    qint64 reviewRequestDelayHours = 24;
    qint64 reviewMinimumRating = 4;
    bool reviewAutoTicketEnabled = true;
    bool reviewWidgetEnabled = false;
    std::optional<QString> reviewCustomMessage;
    QString reviewWidgetTheme = QStringLiteral("light");
    std::optional<QString> googleReviewUrl;  // from the server; not sent back
    bool canRequestReview = false;           // from the server; not sent back
    std::optional<QString> reviewWidgetLayout;
    std::optional<qint64> reviewWidgetMaxReviews;
    std::optional<bool> reviewWidgetShowRating;
    std::optional<bool> reviewWidgetShowDate;
    std::optional<QString> reviewEmailSubject;

    CALVORA_RECORD_FUNCTIONS(ReviewSettings);
    static constexpr std::string_view recordName = "ReviewSettings";
    static constexpr auto fields() {
        using R = ReviewSettings;
        return std::tuple{
            field("google_place_id", &R::googlePlaceId),
            field("review_request_enabled", &R::reviewRequestEnabled),
            field("review_request_delay_hours", &R::reviewRequestDelayHours),
            field("review_minimum_rating", &R::reviewMinimumRating),
            field("review_auto_ticket_enabled", &R::reviewAutoTicketEnabled),
            field("review_widget_enabled", &R::reviewWidgetEnabled),
            field("review_custom_message", &R::reviewCustomMessage),
            field("review_widget_theme", &R::reviewWidgetTheme),
            field("google_review_url", &R::googleReviewUrl),
            field("can_request_review", &R::canRequestReview),
            field("review_widget_layout", &R::reviewWidgetLayout),
            field("review_widget_max_reviews", &R::reviewWidgetMaxReviews),
            field("review_widget_show_rating", &R::reviewWidgetShowRating),
            field("review_widget_show_date", &R::reviewWidgetShowDate),
            field("review_email_subject", &R::reviewEmailSubject),
        };
    }
};

struct ReviewCompany {
    QString id = QStringLiteral("null");
    QString name;
    std::optional<QString> tradeName;
    std::optional<QString> logo;

    CALVORA_RECORD_FUNCTIONS(ReviewCompany);
    static constexpr std::string_view recordName = "ReviewCompany";
    static constexpr auto fields() {
        using R = ReviewCompany;
        return std::tuple{
            field("id", &R::id, idFromJson),
            field("name", &R::name).required(),
            field("trade_name", &R::tradeName),
            field("logo", &R::logo),
        };
    }
};

// One company's review of another (optionally about an inventory piece).
struct Review {
    QString id = QStringLiteral("null");
    QString reviewerCompanyId;
    QString reviewedCompanyId;
    std::optional<QString> pieceId;
    qint64 rating = 0;
    std::optional<QString> comment;
    bool isApproved = false;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;
    Boxed<ReviewCompany> reviewer;

    CALVORA_RECORD_FUNCTIONS(Review);
    static constexpr std::string_view recordName = "Review";
    static constexpr auto fields() {
        using R = Review;
        return std::tuple{
            field("id", &R::id, idFromJson),
            field("reviewer_company_id", &R::reviewerCompanyId).required(),
            field("reviewed_company_id", &R::reviewedCompanyId).required(),
            field("piece_id", &R::pieceId),
            field("rating", &R::rating).required(),
            field("comment", &R::comment),
            field("is_approved", &R::isApproved),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
            field("reviewer", &R::reviewer),
        };
    }
};

// One mail recipient of a stage action. (It belongs with the board's stage preview, which
// has not landed yet.)
struct EmailRecipient {
    QString email;
    std::optional<QString> label;
    bool on = true;

    static EmailRecipient fromJson(const Json& json);
};

// The review-request section of a stage move's preview.
struct ReviewRequestInfo {
    qint64 delayHours = 24;  // hours after completion
    QList<EmailRecipient> recipients;

    static ReviewRequestInfo fromJson(const Json& json);
};

}  // namespace calvora
