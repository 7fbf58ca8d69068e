#pragma once

// A project's quotes, orders and invoices together, as the project's document loader
// fetches them, with the questions a view of the quote -> order -> invoice chain asks.
//
// The quote, order and invoice records have not landed yet; the holder takes them as type
// parameters: an order needs a `quoteId` and an invoice an `orderId`, each a QString or an
// optional QString (an invoice without an order id matches no order).
#include <QList>
#include <QString>

#include <optional>
#include <type_traits>

namespace calvora {

namespace document_detail {

template <class Id>
bool documentIdMatches(const Id& stored, const QString& wanted) {
    if constexpr (std::is_same_v<std::remove_cvref_t<Id>, QString>)
        return stored == wanted;
    else
        return stored.has_value() && *stored == wanted;
}

}  // namespace document_detail

template <class Quote, class Order, class Invoice>
struct ProjectDocumentHierarchy {
    QList<Quote> quotes;
    QList<Order> orders;
    QList<Invoice> invoices;

    bool hasAnyDocument() const { return !quotes.isEmpty() || !orders.isEmpty() || !invoices.isEmpty(); }

    // The first order, in list order, made from the quote.
    std::optional<Order> getOrderForQuote(const QString& quoteId) const {
        for (const Order& order : orders) {
            if (document_detail::documentIdMatches(order.quoteId, quoteId))
                return order;
        }
        return std::nullopt;
    }

    // The first invoice, in list order, of the order.
    std::optional<Invoice> getInvoiceForOrder(const QString& orderId) const {
        for (const Invoice& invoice : invoices) {
            if (document_detail::documentIdMatches(invoice.orderId, orderId))
                return invoice;
        }
        return std::nullopt;
    }
};

}  // namespace calvora
