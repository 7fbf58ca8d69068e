#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "core/utils/delivery_calculator.h"
#include "core/utils/detail_layout.h"
#include "core/utils/fiscal_vat.h"
#include "core/utils/material_category_mapper.h"
#include "core/utils/oauth_callback_result.h"
#include "core/utils/portal_url_helper.h"
#include "core/utils/quickbooks_url.h"

using namespace calvora;

namespace {

const PortalDomains kDomains{
    QStringLiteral("newportal.test"),
    {QStringLiteral("oldportal.test"), QStringLiteral("legacy.example"), QStringLiteral("first.example")}};

TEST(PortalUrl, BaseAddress) {
    EXPECT_EQ(resolvePortalBaseUrl(QString(), kDomains), QStringLiteral("https://newportal.test"));
    EXPECT_EQ(resolvePortalBaseUrl(QStringLiteral("acme"), kDomains), QStringLiteral("https://acme.newportal.test"));
    EXPECT_EQ(kDomains.apiHosts(),
              (QStringList{"api.newportal.test", "api.oldportal.test", "api.legacy.example", "api.first.example"}));
    // The configured domains build the same shapes.
    EXPECT_TRUE(resolvePortalBaseUrl(QStringLiteral("acme")).startsWith(QStringLiteral("https://acme.")));
}

TEST(PortalUrl, MovesOnlyAddressesOnEarlierHosts) {
    struct Case {
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {"http://acme.oldportal.test/quotes/7?token=ab%20c&x=1",
         "https://acme.newportal.test/quotes/7?token=ab%20c&x=1"},
        {"https://acme.legacy.example:8443/q#top", "https://acme.newportal.test/q"},
        {"https://user:pw@ACME.Legacy.Example/a", "https://acme.newportal.test/a"},
        {"https://api.oldportal.test/portal/acme/quotes/7", "https://api.newportal.test/acme/quotes/7"},
        {"https://api.legacy.example/portalx/y", "https://api.newportal.test/portalx/y"},
        {"https://api.oldportal.test/other/path", "https://api.newportal.test/other/path"},
        // Unchanged: current hosts, other hosts, the bare earlier domain, non-addresses.
        {"https://api.newportal.test/portal/acme", "https://api.newportal.test/portal/acme"},
        {"https://acme.newportal.test/q", "https://acme.newportal.test/q"},
        {"https://example.com/portal/acme", "https://example.com/portal/acme"},
        {"https://oldportal.test/x", "https://oldportal.test/x"},
        {"https://evil-oldportal.test/x", "https://evil-oldportal.test/x"},
        {"not an address", "not an address"},
        {"http://[::1", "http://[::1"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(normalizeClientPortalUrl(QString::fromUtf8(c.input), kDomains), QString::fromUtf8(c.expected))
            << c.input;
    }
}

TEST(PortalUrl, DepositLink) {
    EXPECT_EQ(buildQuoteDepositPaymentUrl(std::nullopt, kDomains), QString());
    EXPECT_EQ(buildQuoteDepositPaymentUrl(QString(), kDomains), QString());
    EXPECT_EQ(buildQuoteDepositPaymentUrl(QStringLiteral("http://a.first.example/pay/1"), kDomains),
              QStringLiteral("https://a.newportal.test/pay/1"));
}

TEST(FiscalVat, SpreadsTheDiscountInCents) {
    struct Case {
        const char* name;
        QList<FiscalVatLine> lines;
        double discount;
        double vat;
    };
    const QList<Case> cases = {
        {"two lines", {{100.00, 20}, {50.00, 10}}, 15.00, 22.50},
        // Shares 0.33, 0.33 and 0.34: VAT 0.67 × 10 % rounds to 7 cents, 0.66 to 7.
        {"last takes the rest", {{1, 10}, {1, 10}, {1, 10}}, 1.00, 0.21},
        {"no lines", {}, 5, 0},
        {"under a cent", {{0.004, 20}}, 0, 0},
        {"no discount", {{10.05, 21}}, 0, 2.11},
        {"half cent away from zero", {{0.5, 1}}, 0, 0.01},
        {"negative rounds away from zero", {{-0.5, 1}, {10, 0}}, 0, -0.01},
        {"single line takes all", {{100, 10}}, 30, 7},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(fiscalInvoiceVat(c.lines, c.discount), c.vat, 1e-9) << c.name;
}

TEST(MaterialCategory, TypeNamesMapToStoredCategories) {
    struct Case {
        const char* name;
        bool known;
        const char* value;
    };
    const Case cases[] = {
        {"Natural Stone", true, "granite"},       {"  QUARTZ ", true, "quartz"},
        {"Solid Surface", true, "solid_surface"}, {"solidsurface", true, "solid_surface"},
        {"Ultra Compact", true, "ultra_compact"}, {"Other", true, "other"},
        {"Sintered stone", false, "other"},       {"", false, "other"},
        {"natural  stone", false, "other"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isKnownMaterialCategoryTypeName(QString::fromUtf8(c.name)), c.known) << c.name;
        EXPECT_EQ(materialCategoryValueForTypeName(QString::fromUtf8(c.name)), QString::fromUtf8(c.value)) << c.name;
    }
}

TEST(DeliveryCalculator, AddsSurchargesForPositiveArea) {
    DeliveryPricing pricing = DeliveryPricing::fromJson(Json::parse(
        R"({"delivery_fee": "50", "delivery_size_surcharge_per_sqft": 0.5,
            "delivery_weight_surcharge_per_lb": 0.02, "offers_local_delivery": true})"));
    EXPECT_EQ(pricing.defaultWeightPerSqft, 18);
    EXPECT_NEAR(DeliveryCalculator::calculate(pricing, 40.0), 84.40, 1e-9);
    EXPECT_EQ(DeliveryCalculator::calculate(pricing, std::nullopt), 50);
    EXPECT_EQ(DeliveryCalculator::calculate(pricing, 0.0), 50);
    EXPECT_EQ(DeliveryCalculator::calculate(pricing, -3.0), 50);

    pricing.sizeSurchargePerSqft = -1;
    EXPECT_NEAR(DeliveryCalculator::calculate(pricing, 40.0), 64.40, 1e-9);

    const DeliveryPricing empty =
        DeliveryPricing::fromJson(Json::parse(R"({"delivery_fee": "abc", "delivery_default_weight_per_sqft": "20"})"));
    EXPECT_FALSE(empty.deliveryFee.has_value());
    EXPECT_EQ(empty.defaultWeightPerSqft, 20);
    EXPECT_EQ(DeliveryCalculator::calculate(empty, 40.0), 0);
    EXPECT_EQ(DeliveryCalculator::calculate(DeliveryPricing::fromJson(Json()), 10.0), 0);
}

TEST(DetailLayout, UserChoiceThenCompanyRule) {
    const DetailLayoutCompanySettings projectOnly{QStringLiteral("rows"), QStringList{QStringLiteral("project")}};
    const DetailLayoutCompanySettings allStacked{QStringLiteral("rows"), std::nullopt};
    const DetailLayoutCompanySettings emptyList{QStringLiteral("rows"), QStringList{}};
    const DetailLayoutCompanySettings columns{QStringLiteral("columns"), QStringList{QStringLiteral("project")}};
    const auto rows = std::optional<QString>(QStringLiteral("rows"));
    const auto cols = std::optional<QString>(QStringLiteral("columns"));
    const auto autoLayout = std::optional<QString>(QStringLiteral("auto"));

    EXPECT_FALSE(detailRowsLayoutFor(cols, allStacked, DetailScreen::project));
    EXPECT_TRUE(detailRowsLayoutFor(rows, columns, DetailScreen::client));
    EXPECT_TRUE(detailRowsLayoutFor(autoLayout, projectOnly, DetailScreen::project));
    EXPECT_FALSE(detailRowsLayoutFor(autoLayout, projectOnly, DetailScreen::client));
    EXPECT_TRUE(detailRowsLayoutFor(std::nullopt, allStacked, DetailScreen::account));
    EXPECT_TRUE(detailRowsLayoutFor(autoLayout, emptyList, DetailScreen::client));
    EXPECT_FALSE(detailRowsLayoutFor(autoLayout, columns, DetailScreen::project));
    EXPECT_FALSE(detailRowsLayoutFor(std::nullopt, std::nullopt, DetailScreen::activity));
    EXPECT_FALSE(detailRowsLayoutFor(QStringLiteral("weird"), std::nullopt, DetailScreen::activity));
    EXPECT_FALSE(detailRowsLayout(autoLayout, projectOnly));
    EXPECT_TRUE(
        detailRowsLayout(autoLayout, DetailLayoutCompanySettings{QStringLiteral("rows"), QStringList{"activity"}}));
}

TEST(SmallDomainHelpers, QuickBooksLinksAndSignInResult) {
    const QString live = quickBooksAppUrl(QStringLiteral("invoice?txnId=42"), false);
    const QString sandbox = quickBooksAppUrl(QStringLiteral("invoice?txnId=42"), true);
    EXPECT_TRUE(live.startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(live.endsWith(QStringLiteral("/app/invoice?txnId=42")));
    EXPECT_NE(live, sandbox);
    EXPECT_TRUE(sandbox.endsWith(QStringLiteral("/app/invoice?txnId=42")));

    EXPECT_TRUE((OAuthCallbackResult{QStringLiteral("t"), {}, {}, {}}).isSuccess());
    EXPECT_FALSE((OAuthCallbackResult{QStringLiteral("t"), {}, {}, QStringLiteral("denied")}).isSuccess());
    EXPECT_FALSE((OAuthCallbackResult{QString(), {}, {}, {}}).isSuccess());
    EXPECT_FALSE(OAuthCallbackResult{}.isSuccess());
}

}  // namespace
