#include "core/router/route_table.h"
#include "core/router/router.h"
#include "data/models/company/mail_outgoing_server_hint.h"
#include "data/models/company/model_test_support.h"
#include "l10n/localization_scope.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

namespace calvora {
namespace {

AuthUser userWithRole(const QString& role, std::optional<OrderedMap<QString, bool>> permissions) {
    AuthUser user;
    user.name = QStringLiteral("U");
    user.email = QStringLiteral("u@example.com");
    AuthCompany company;
    company.name = QStringLiteral("C");
    company.userRole = role;
    company.userPermissions = std::move(permissions);
    user.company = company;
    return user;
}

TEST(MailOutgoingServerHint, ButtonOnlyForUsersWhoMayEditTheCompany) {
    LocalizationScope scope(Locale("pt", "BR"));
    MailOutgoingServerHint hint(nullptr, false, Qt::AlignHCenter);
    EXPECT_TRUE(hint.hintLabel()->text().startsWith(QStringLiteral("Para enviar orçamentos")));
    EXPECT_EQ(hint.openButton()->text(), QStringLiteral("Abrir servidor de envio"));

    EXPECT_TRUE(hint.openButton()->isHidden());  // no user
    hint.setUser(userWithRole(QStringLiteral("member"), OrderedMap<QString, bool>{}));
    EXPECT_TRUE(hint.openButton()->isHidden());
    hint.setUser(userWithRole(QStringLiteral("owner"), std::nullopt));
    EXPECT_FALSE(hint.openButton()->isHidden());
    AuthUser noCompany = userWithRole(QStringLiteral("owner"), std::nullopt);
    noCompany.company.reset();
    hint.setUser(noCompany);
    EXPECT_TRUE(hint.openButton()->isHidden());

    scope.setLocale(Locale("it", "IT"));
    EXPECT_EQ(hint.openButton()->text(), QStringLiteral("Apri server di invio"));
}

TEST(MailOutgoingServerHint, PressingTheButtonClosesTheSheetFirstWhenAsked) {
    LocalizationScope scope;
    std::vector<RouteEntry> routes;
    for (const char* path : {"/settings", "/settings/mail/add", "/settings/email-template"}) {
        RouteEntry route;
        route.path = QString::fromLatin1(path);
        route.builder = [](const RouteState&) { return new QWidget; };
        routes.push_back(std::move(route));
    }
    auto table = std::make_shared<const RouteTable>(std::move(routes));
    for (const bool pop : {true, false}) {
        SCOPED_TRACE(pop);
        RouterConfig config;
        config.table = table;
        config.initialLocation = QStringLiteral("/settings");
        Router router(config);
        router.push(QStringLiteral("/settings/mail/add"));
        MailOutgoingServerHint hint(&router, pop, Qt::AlignLeft);
        hint.setUser(
            userWithRole(QStringLiteral("admin"), OrderedMap<QString, bool>{{QStringLiteral("company.edit"), true}}));
        hint.openButton()->click();
        EXPECT_EQ(router.location(), QStringLiteral("/settings/email-template"));
        router.pop();
        EXPECT_EQ(router.location(), pop ? QStringLiteral("/settings") : QStringLiteral("/settings/mail/add"));
    }
}

}  // namespace
}  // namespace calvora
