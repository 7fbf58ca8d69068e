// The order record, its summaries and statistics, and the order's invoice rules.
#include "data/models/quote/order.h"
#include "data/models/quote/quote_model_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/text_checks.h"
#include "quote_test_support.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace calvora;
using namespace calvora::quote_test;

namespace {

Json minimalOrder() {
    return json(R"({"id": "o1", "company_id": "c1", "project_id": "p1"})");
}

Json invoiceJson(const char* status, double total, double paid, double balance) {
    Json invoice = json(R"({"id": "i", "company_id": "c1", "currency": "USD"})");
    invoice["status"] = status;
    invoice["total"] = total;
    invoice["total_paid"] = paid;
    invoice["balance_due"] = balance;
    return invoice;
}

Order orderWithInvoices(double total, std::initializer_list<Json> invoices, const char* strategy = nullptr) {
    Json j = minimalOrder();
    j["total"] = total;
    j["invoices"] = Json::array();
    for (const auto& invoice : invoices)
        j["invoices"].push_back(invoice);
    if (strategy)
        j["tax_allocation_strategy"] = strategy;
    return read<Order>(j);
}

}  // namespace

TEST(OrderRecord, FixtureReadsWritesAndReadsAgainUnchanged) {
    const Order order = read<Order>(loadFixture("order_full.json"));
    const Order again = writtenAndReadAgain(order);
    EXPECT_EQ(again, order);
    EXPECT_EQ(qHash(again), qHash(order));
    EXPECT_EQ(writeJson(again.toJson()), writeJson(order.toJson()));

    EXPECT_EQ(order.createdBy, 7);
    EXPECT_EQ(order.subtotal, 1250.5);
    EXPECT_EQ(order.paymentStatus, OrderPaymentStatus::partial);
    EXPECT_EQ(order.quickbooksStatus, QuickBooksStatus::needsAttention);
    EXPECT_EQ(order.status, OrderStatus::onHold);
    EXPECT_EQ(order.sqft, 42.5);
    EXPECT_FALSE(order.depositAmount.has_value());
    ASSERT_TRUE(order.payments.has_value());
    ASSERT_EQ(order.payments->size(), 2);
    EXPECT_EQ(order.payments->at(1).date, QStringLiteral("05/03/2024 kept as sent"));
    EXPECT_EQ(order.payments->at(1).method, QStringLiteral("cash"));
    ASSERT_TRUE(order.quoteSummary.has_value());
    EXPECT_EQ(order.quoteSummary->total, 1353.67);
    EXPECT_TRUE(order.quoteSummary->depositPaid);
    ASSERT_TRUE(order.creator.has_value());
    EXPECT_EQ(order.creator->name, QStringLiteral("Pat Manager"));

    const Json written = order.toJson();
    EXPECT_EQ(written.size(), 61u);
    EXPECT_EQ(written["status"], "on_hold");
    EXPECT_EQ(written["quickbooks_status"], "needs_attention");
    EXPECT_EQ(written["created_by"], 7);
    EXPECT_EQ(written["quote"].size(), 15u);
    EXPECT_EQ(written["payments"][1]["date"], "05/03/2024 kept as sent");
    EXPECT_EQ(written["drawing_snapshot"]["version"], 4);

    const QString text = recordToString(order);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Order(id: o-1, companyId: c-1, createdBy: 7, projectId: p-42")));
    EXPECT_TRUE(text.contains(QStringLiteral("quoteSummary: QuoteSummary(id: q-1001")));
    EXPECT_TRUE(text.contains(QStringLiteral("status: OrderStatus.onHold")));
}

TEST(OrderRecord, SmallestReplyReadsWithTheDefaults) {
    const Order order = read<Order>(minimalOrder());
    EXPECT_EQ(order.currency, QStringLiteral("USD"));
    EXPECT_EQ(order.subtotal + order.tax + order.discountAmount + order.total + order.amountPaid + order.balanceDue,
              0.0);
    EXPECT_EQ(order.paymentStatus, OrderPaymentStatus::unpaid);
    EXPECT_EQ(order.quickbooksStatus, QuickBooksStatus::notExported);
    EXPECT_EQ(order.status, OrderStatus::active);
    EXPECT_EQ(order.billToType, QStringLiteral("client"));
    EXPECT_FALSE(order.depositRequired || order.commissionEnabled || order.commissionVisibleToCustomer);
    EXPECT_TRUE(order.invoices.isEmpty());
    EXPECT_FALSE(order.payments || order.lineItems || order.commissionPerItem || order.quoteSummary);
    const Json written = order.toJson();
    EXPECT_EQ(written.size(), 61u);
    EXPECT_EQ(written["invoices"], Json::array());
    EXPECT_TRUE(written["payments"].is_null());
}

TEST(OrderRecord, ReadingRules) {
    struct Good {
        const char* key;
        const char* value;
        const char* written;
    };
    const Good good[] = {
        {"status", R"("on_hold")", R"("on_hold")"},
        {"subtotal", R"("1250.5")", "1250.5"},
        {"subtotal", R"("1.250,50")", "0.0"},
        {"sqft", R"("lots")", "null"},
        {"created_by", "7.9", "7"},
        {"payments", "null", "null"},
        {"invoices", "null", "[]"},
        {"quote", R"({"id": "q1"})",
         R"({"id": "q1", "number": null, "status": "draft", "currency": "USD", "subtotal": 0.0, "tax": 0.0,
             "total": 0.0, "valid_until": null, "sent_at": null, "accepted_at": null, "created_at": null,
             "deposit_required": false, "deposit_paid": false, "deposit_percentage": null, "deposit_amount": null})"},
    };
    for (const auto& c : good) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        Json input = minimalOrder();
        input[c.key] = json(c.value);
        EXPECT_EQ(read<Order>(input).toJson()[c.key], json(c.written));
    }

    struct Bad {
        const char* key;
        const char* value;
        const char* path;
        const char* message;
    };
    const Bad bad[] = {
        {"status", R"("onHold")", "status",
         "`onHold` is not one of the supported values: active, completed, cancelled, on_hold"},
        {"payment_status", R"("overdue")", "payment_status",
         "`overdue` is not one of the supported values: unpaid, partial, paid, refunded"},
        {"created_by", R"("7")", "created_by", nullptr},
        {"project_id", "42", "project_id", nullptr},
        {"quote_id", "42", "quote_id", nullptr},
        {"invoices", R"([{"id": "i1"}, "i2"])", "invoices[1]", nullptr},
        {"quote", R"({"number": "Q"})", "quote.id", nullptr},
        {"payments", R"([{"id": "p1"}])", "payments[0].date", nullptr},
        {"drawing_snapshot", "[]", "drawing_snapshot", nullptr},
        {"creator", R"({"id": 7, "email": false})", "creator.email", nullptr},
        {"project", R"({"id": "p", "company_id": 3})", "project.company_id", nullptr},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        Json input = minimalOrder();
        input[c.key] = json(c.value);
        const JsonReadError error = failure([&] { return Order::fromJson(input); });
        EXPECT_EQ(error.path(), QString::fromLatin1(c.path));
        if (c.message) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
        }
    }
    const Json noProject = json(R"({"id": "o1", "company_id": "c1"})");
    EXPECT_EQ(failure([&] { return Order::fromJson(noProject); }).kind(), JsonReadError::Kind::Missing);
}

TEST(OrderRules, RelatedAndActiveInvoices) {
    Json j = minimalOrder();
    j["invoice"] = invoiceJson("sent", 100, 0, 100);
    EXPECT_EQ(read<Order>(j).relatedInvoices().size(), 1);

    j["invoices"] = Json::array({invoiceJson("paid", 50, 50, 0), invoiceJson("cancelled", 50, 0, 50)});
    const Order order = read<Order>(j);
    const auto related = order.relatedInvoices();
    ASSERT_EQ(related.size(), 2);
    EXPECT_EQ(related[0].get()["status"], "paid");
    const auto active = order.activeInvoices();
    ASSERT_EQ(active.size(), 1);
    EXPECT_EQ(active[0].get()["status"], "paid");

    EXPECT_TRUE(read<Order>(minimalOrder()).relatedInvoices().isEmpty());
}

TEST(OrderRules, MultiInvoiceBilling) {
    struct Case {
        const char* strategy;
        const char* effective;
        bool expected;
    };
    const Case cases[] = {
        {"last_invoice", nullptr, true}, {"last_invoice", "proportional", false},
        {nullptr, "last_invoice", true}, {"LAST_INVOICE", nullptr, false},
        {nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        Order order;
        if (c.strategy)
            order.taxAllocationStrategy = QString::fromLatin1(c.strategy);
        if (c.effective)
            order.effectiveTaxAllocationStrategy = QString::fromLatin1(c.effective);
        EXPECT_EQ(order.isMultiInvoiceBilling(), c.expected);
    }
}

TEST(OrderRules, CanCreateInvoice) {
    EXPECT_FALSE(orderWithInvoices(100.0, {invoiceJson("sent", 99.99, 0, 99.99)}).canCreateInvoice());
    EXPECT_TRUE(orderWithInvoices(100.0, {invoiceJson("sent", 99.98, 0, 99.98)}).canCreateInvoice());
    EXPECT_TRUE(orderWithInvoices(100.0, {invoiceJson("cancelled", 100.0, 0, 100)}).canCreateInvoice());
    EXPECT_TRUE(
        orderWithInvoices(100.0, {invoiceJson("paid", 40, 40, 0), invoiceJson("sent", 40, 0, 40)}).canCreateInvoice());
    EXPECT_FALSE(orderWithInvoices(0.0, {}).canCreateInvoice());

    EXPECT_FALSE(orderWithInvoices(100.0, {invoiceJson("sent", 10, 0, 10)}, "last_invoice").canCreateInvoice());
    EXPECT_TRUE(orderWithInvoices(100.0, {invoiceJson("cancelled", 10, 0, 10)}, "last_invoice").canCreateInvoice());
    EXPECT_TRUE(orderWithInvoices(100.0, {}, "last_invoice").canCreateInvoice());
}

TEST(OrderRules, UnpaidInvoiceForPayment) {
    struct Case {
        const char* status;
        double total;
        double paid;
        double balance;
        bool given;
    };
    const Case cases[] = {
        {"paid", 500, 0, 500, false},
        {"sent", 500, 0, 0, true},       // nothing paid yet: the total is due
        {"sent", 500, 500, 0, false},    // paid in full
        {"sent", 500, 0, 0.005, false},  // the balance counts once above 0
        {"partially_paid", 500, 200, 300, true},
        {"cancelled", 500, 0, 500, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.status << " total " << c.total << " paid " << c.paid << " balance "
                                        << c.balance);
        const Order order = orderWithInvoices(1000.0, {invoiceJson(c.status, c.total, c.paid, c.balance)});
        EXPECT_EQ(!order.unpaidInvoiceForPayment().isNull(), c.given);
    }
    Json first = invoiceJson("sent", 100, 0, 100);
    first["id"] = "first";
    Json second = invoiceJson("sent", 200, 0, 200);
    second["id"] = "second";
    EXPECT_EQ(orderWithInvoices(1000.0, {first, second}).unpaidInvoiceForPayment().get()["id"], "first");
}

TEST(OrderRules, DisplayName) {
    Order order;
    order.id = QStringLiteral("o7");
    EXPECT_EQ(order.displayName(), QStringLiteral("Order o7"));
    order.project = readRecord<Project>(json(R"({"id": "p", "company_id": "c", "title": "Smith kitchen"})"));
    EXPECT_EQ(order.displayName(), QStringLiteral("Smith kitchen"));
    order.name = QStringLiteral("Named");
    EXPECT_EQ(order.displayName(), QStringLiteral("Named"));
    order.number = QString(QLatin1String(""));
    EXPECT_EQ(order.displayName(), QString());
}

TEST(OrderEnums, ColoursLabelsAndIcons) {
    EXPECT_EQ(OrderPaymentStatusX::colorOf(u"paid"), 0xFF4CAF50u);
    EXPECT_FALSE(OrderPaymentStatusX::colorOf(u"Paid").has_value());
    EXPECT_FALSE(OrderPaymentStatusX::colorOf(u"overdue").has_value());
    EXPECT_EQ(color(OrderStatus::onHold), 0xFFFFA726u);
    EXPECT_EQ(color(OrderPaymentStatus::refunded), 0xFF9C27B0u);
    EXPECT_EQ(color(QuickBooksStatus::disabled), 0xFF9E9E9Eu);

    QSet<QString> icons;
    for (auto status : {OrderPaymentStatus::unpaid, OrderPaymentStatus::partial, OrderPaymentStatus::paid,
                        OrderPaymentStatus::refunded})
        icons.insert(icon(status).name);
    EXPECT_EQ(icons.size(), 4);

    const AppLocalizations english(Locale(QStringLiteral("en")));
    const AppLocalizations portuguese(Locale(QStringLiteral("pt")));
    const AppLocalizations italian(Locale(QStringLiteral("it")));
    EXPECT_EQ(getLabel(OrderPaymentStatus::unpaid, english), QStringLiteral("Unpaid"));
    EXPECT_EQ(getLabel(OrderPaymentStatus::partial, portuguese), QStringLiteral("Parcialmente Pago"));
    EXPECT_EQ(getLabel(OrderPaymentStatus::refunded, italian), QStringLiteral("Rimborsato"));
    EXPECT_EQ(getLabel(OrderStatus::onHold, portuguese), QStringLiteral("Em Espera"));
    EXPECT_EQ(getLabel(OrderStatus::cancelled, italian), QStringLiteral("Annullato"));
    EXPECT_TRUE(findTextProblems(QuoteModelTexts::entries()).isEmpty());
}

TEST(OrderSummaries, StatsAndPaymentRecords) {
    const OrderStats stats = read<OrderStats>(loadFixture("order_stats.json"));
    EXPECT_EQ(stats.totalOrders, 12);
    EXPECT_EQ(stats.totalRevenue, 45210.75);
    ASSERT_TRUE(stats.thisMonth.has_value());
    EXPECT_EQ(stats.thisMonth->revenue, 12000.0);
    EXPECT_EQ(writtenAndReadAgain(stats), stats);

    const OrderStats empty = read<OrderStats>(Json::object());
    EXPECT_EQ(empty.totalOrders + empty.unpaidCount + empty.needsExport + empty.needsAttention + empty.finishedActive,
              0);
    EXPECT_FALSE(empty.thisMonth.has_value());
    EXPECT_TRUE(empty.toJson()["this_month"].is_null());

    const Json textCount = json(R"({"total_orders": "12"})");
    EXPECT_EQ(failure([&] { return OrderStats::fromJson(textCount); }).path(), QStringLiteral("total_orders"));
    const Json emptyObject = Json::object();
    failure([&] { return QuoteSummary::fromJson(emptyObject); });
    failure([&] { return PaymentRecord::fromJson(emptyObject); });
    const Json numericDate = json(R"({"id": "p", "date": 20240301})");
    failure([&] { return PaymentRecord::fromJson(numericDate); });

    EXPECT_EQ(read<PaymentRecord>(json(R"({"id": "p", "date": "d", "amount": "12,50"})")).amount, 0.0);
    EXPECT_EQ(read<PaymentRecord>(json(R"({"id": "p", "date": "d", "amount": "125.50"})")).amount, 125.5);
    EXPECT_FALSE(read<QuoteSummary>(json(R"({"id": "q", "deposit_amount": "many"})")).depositAmount.has_value());
    EXPECT_EQ(read<QuoteSummary>(json(R"({"id": "q", "status": "pondering"})")).status, QStringLiteral("pondering"));
    EXPECT_TRUE(recordToString(read<PaymentRecord>(json(R"({"id": "p", "date": "d"})")))
                    .endsWith(QStringLiteral("viaQuickBooks: false)")));
}
