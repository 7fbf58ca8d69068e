#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include <QSet>

#include "core/constants/company_modules.h"

using namespace calvora;

namespace {

TEST(CompanyModules, TableIsConsistent) {
    const auto& modules = CompanyModules::all();
    ASSERT_EQ(modules.size(), 29);
    EXPECT_EQ(modules.first().key, QStringLiteral("clients"));
    EXPECT_EQ(modules.last().key, QStringLiteral("changelog"));

    QSet<QString> keys;
    QSet<QString> routes;
    for (const CompanyModule& module : modules) {
        EXPECT_FALSE(keys.contains(module.key)) << module.key.toStdString();
        keys.insert(module.key);
        for (const QString& route : module.routes) {
            EXPECT_TRUE(route.startsWith(QLatin1Char('/'))) << route.toStdString();
            EXPECT_FALSE(routes.contains(route)) << "route listed twice: " << route.toStdString();
            routes.insert(route);
            EXPECT_EQ(CompanyModules::routeToKey(route), module.key) << route.toStdString();
        }
    }
    EXPECT_EQ(routes.size(), 29);  // marketplace has none, whatsapp has two
}

TEST(CompanyModules, RouteToKeyAndCardKeys) {
    EXPECT_EQ(CompanyModules::routeToKey(QStringLiteral("/sms")), QStringLiteral("whatsapp"));
    EXPECT_EQ(CompanyModules::routeToKey(QStringLiteral("/analytics")), QStringLiteral("reports"));
    EXPECT_EQ(CompanyModules::routeToKey(QStringLiteral("/inventory/piece-holds")), QStringLiteral("piece_holds"));
    EXPECT_FALSE(CompanyModules::routeToKey(QStringLiteral("/settings")).has_value());
    EXPECT_FALSE(CompanyModules::routeToKey(QStringLiteral("/clients/5")).has_value());
    EXPECT_FALSE(CompanyModules::routeToKey(QString()).has_value());
    EXPECT_EQ(CompanyModules::projectCardKey(QStringLiteral("drawing")), QStringLiteral("project_card.drawing"));
}

}  // namespace
