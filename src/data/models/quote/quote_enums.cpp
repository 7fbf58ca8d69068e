#include "data/models/quote/quote_enums.h"

#include "data/models/quote/quote_model_texts.h"
#include "l10n/app_localizations.h"

namespace calvora {

namespace {

constexpr quint32 kQuoteGrey = 0xFF9E9E9E;
constexpr quint32 kQuoteBlue = 0xFF2196F3;
constexpr quint32 kQuoteGreen = 0xFF4CAF50;
constexpr quint32 kQuoteRed = 0xFFE53935;
constexpr quint32 kQuoteOrange = 0xFFFF9800;
constexpr quint32 kOrderOrange = 0xFFFFA726;
constexpr quint32 kOrderPurple = 0xFF9C27B0;

// The member whose member name (not its JSON text) is exactly `name`.
template <TabledEnum E>
std::optional<E> enumByMemberName(QStringView name) {
    for (const auto& entry : enumTableOf<E>.entries) {
        const auto member = entry.memberName();
        if (name == QLatin1String(member.data(), static_cast<qsizetype>(member.size())))
            return entry.value;
    }
    return std::nullopt;
}

}  // namespace

namespace QuoteStatusX {

quint32 color(QuoteStatus status) {
    switch (status) {
        case QuoteStatus::sent:
            return kQuoteBlue;
        case QuoteStatus::accepted:
            return kQuoteGreen;
        case QuoteStatus::rejected:
            return kQuoteRed;
        case QuoteStatus::expired:
            return kQuoteOrange;
        case QuoteStatus::draft:
        case QuoteStatus::superseded:
            break;
    }
    return kQuoteGrey;
}

quint32 colorOf(QStringView status) {
    return color(enumByMemberName<QuoteStatus>(status).value_or(QuoteStatus::draft));
}

}  // namespace QuoteStatusX

quint32 color(OrderStatus status) {
    switch (status) {
        case OrderStatus::completed:
            return kQuoteGreen;
        case OrderStatus::cancelled:
            return kQuoteRed;
        case OrderStatus::onHold:
            return kOrderOrange;
        case OrderStatus::active:
            break;
    }
    return kQuoteBlue;
}

quint32 color(OrderPaymentStatus status) {
    switch (status) {
        case OrderPaymentStatus::partial:
            return kOrderOrange;
        case OrderPaymentStatus::paid:
            return kQuoteGreen;
        case OrderPaymentStatus::refunded:
            return kOrderPurple;
        case OrderPaymentStatus::unpaid:
            break;
    }
    return kQuoteRed;
}

quint32 color(QuickBooksStatus status) {
    switch (status) {
        case QuickBooksStatus::exported:
            return kQuoteGreen;
        case QuickBooksStatus::needsAttention:
            return kOrderOrange;
        case QuickBooksStatus::notExported:
        case QuickBooksStatus::disabled:
            break;
    }
    return kQuoteGrey;
}

MaterialIcon icon(OrderPaymentStatus status) {
    switch (status) {
        case OrderPaymentStatus::partial:
            return MaterialIcon::filled(QStringLiteral("timelapse"));
        case OrderPaymentStatus::paid:
            return MaterialIcon::filled(QStringLiteral("check_circle"));
        case OrderPaymentStatus::refunded:
            return MaterialIcon::filled(QStringLiteral("undo"));
        case OrderPaymentStatus::unpaid:
            break;
    }
    return MaterialIcon::filled(QStringLiteral("money_off"));
}

QString getLabel(OrderStatus status, const AppLocalizations& l10n) {
    switch (status) {
        case OrderStatus::completed:
            return l10n.orderStatusCompleted();
        case OrderStatus::cancelled:
            return l10n.cancelled();
        case OrderStatus::onHold:
            return l10n.orderStatusOnHold();
        case OrderStatus::active:
            break;
    }
    return l10n.orderStatusActive();
}

QString getLabel(OrderPaymentStatus status, const AppLocalizations& l10n) {
    switch (status) {
        case OrderPaymentStatus::partial:
            return QuoteModelTexts(l10n).paymentStatusPartial();
        case OrderPaymentStatus::paid:
            return l10n.paymentStatusPaid();
        case OrderPaymentStatus::refunded:
            return l10n.refunded();
        case OrderPaymentStatus::unpaid:
            break;
    }
    return QuoteModelTexts(l10n).paymentStatusUnpaid();
}

namespace OrderPaymentStatusX {

std::optional<quint32> colorOf(QStringView status) {
    if (const auto member = enumByMemberName<OrderPaymentStatus>(status))
        return color(*member);
    return std::nullopt;
}

}  // namespace OrderPaymentStatusX

}  // namespace calvora
