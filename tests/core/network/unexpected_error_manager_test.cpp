#include "backend_client_test_support.h"

#include <gtest/gtest.h>

namespace calvora::testing {
namespace {

UnexpectedErrorContext contextOf(const QString& method, const QString& path, int status) {
    return UnexpectedErrorContext{.method = method, .path = path, .statusCode = status};
}

TEST(UnexpectedErrorManager, ThrottlesRepeatsAndCapsTheRun) {
    ManualTimerSource clock;
    UnexpectedErrorManager manager(clock);
    QStringList delivered;
    const auto record = [&](const UnexpectedErrorContext& c) {
        delivered.append(c.method + ":" + c.path + ":" + QString::number(c.statusCode));
    };

    // Nothing is counted while no one listens.
    manager.notify(contextOf("POST", "/quotes", 500));
    EXPECT_EQ(manager.reportCount(), 0);
    manager.setOnUnexpectedError(record);

    manager.notify(contextOf("POST", "/quotes", 500));
    clock.advance(30s);
    manager.notify(contextOf("POST", "/quotes", 500));  // same key within 60 s
    manager.notify(contextOf("PUT", "/quotes", 500));   // another method
    manager.notify(contextOf("POST", "/quotes", 500));  // no longer the last key
    clock.advance(59999ms);
    manager.notify(contextOf("POST", "/quotes", 500));  // last key, 59.999 s later
    clock.advance(1ms);
    manager.notify(contextOf("POST", "/quotes", 500));  // a full minute later
    EXPECT_EQ(delivered, QStringList({"POST:/quotes:500", "PUT:/quotes:500", "POST:/quotes:500", "POST:/quotes:500"}));

    for (int i = 0; i < 10; ++i) {
        manager.notify(contextOf("GET", "/clients/" + QString::number(i), 500));
    }
    EXPECT_EQ(manager.reportCount(), UnexpectedErrorManager::kMaxReportsPerRun);
    EXPECT_EQ(delivered.size(), 10);
    EXPECT_EQ(delivered.last(), "GET:/clients/5:500");
}

TEST(UnexpectedErrorManager, AFailingCallbackStaysInside) {
    UnexpectedErrorManager manager;
    manager.setOnUnexpectedError([](const UnexpectedErrorContext&) { throw std::runtime_error("ticket queue full"); });
    EXPECT_NO_THROW(manager.notify(contextOf("POST", "/quotes", 500)));
    EXPECT_EQ(manager.reportCount(), 1);
}

TEST(UnexpectedErrorRules, TransientDeployErrors) {
    struct Case {
        Json body;
        bool transient;
    };
    const Case cases[] = {
        {{{"message", "fopen(/var/www/storage/logs/laravel.log): Permission denied"}}, true},
        {{{"message", "include(bootstrap/cache/packages.php): Failed to open stream"}}, true},
        {{{"message", "routes-v7.php: No such file or directory"}}, true},
        {"<pre>Permission denied writing laravel.log</pre>", true},
        {{{"message", "permission denied: laravel.log"}}, false},  // case-sensitive
        {{{"message", "Permission denied"}}, false},
        {{{"error", "Permission denied laravel.log"}}, false},  // only "message" of an object
        {Json(), false},
        {Json::object(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.dump());
        EXPECT_EQ(isTransientDeployError(c.body), c.transient);
    }
}

TEST(UnexpectedErrorRules, SensitiveRequestBodiesAreLeftOut) {
    struct Case {
        const char* path;
        bool leftOut;
    };
    const Case cases[] = {
        {"/payments", true},
        {"/invoices/4/payments/charge", true},
        {"/quotes/9/charge-card", true},
        {"/brazil-accounting/omie/connect", true},
        {"/auth/login", true},
        {"/auth/social/login", true},
        {"/auth/register", true},
        {"/auth/change-password", true},
        {"/auth/reset-password", true},
        {"/auth/device-token", true},
        {"/invitations/abc/accept-with-registration", true},
        {"/api-tokens", true},
        {"/lead-sources/3/regenerate-token", true},
        {"/companies/3/settings/email-template/smtp", true},
        {"/mail/accounts/4", true},
        {"/payment-gateways/stripe", true},
        {"/Payment-Gateways/stripe", true},
        {"/quotes", false},
        {"/clients/5", false},
        {"/brazil-accounting/omie/status", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(isRequestBodyLeftOutOfReports(c.path), c.leftOut);
    }
}

TEST(UnexpectedErrorRules, OnlyUnexpectedServerErrorsAreReportable) {
    struct Case {
        int status;
        const char* path;
        bool reportable;
    };
    const Case cases[] = {
        {500, "/quotes", true},  {501, "/quotes", true},  {524, "/quotes", true},  {502, "/quotes", false},
        {503, "/quotes", false}, {504, "/quotes", false}, {521, "/quotes", false}, {522, "/quotes", false},
        {523, "/quotes", false}, {499, "/quotes", false}, {0, "/quotes", false},   {500, "/support/tickets/3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.path);
        EXPECT_EQ(isReportableServerError(c.status, c.path, Json::object()), c.reportable);
    }
}

}  // namespace
}  // namespace calvora::testing
