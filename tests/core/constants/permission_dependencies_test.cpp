#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include <QSet>

#include "core/constants/permission_dependencies.h"

using namespace calvora;

namespace {

class PermissionDependenciesTest : public ::testing::Test {
protected:
    void TearDown() override { PermissionDependencies::resetToBuiltIn(); }
};

TEST_F(PermissionDependenciesTest, ImplicitPermissionNeedsARowAndATrueValue) {
    const Json orders = {{"orders.create", true}};
    struct Case {
        const char* name;
        Json map;
        const char* key;
        bool expected;
    };
    const Case cases[] = {
        {"no map", Json(), "crm.view_clients", false},
        {"not an object", Json::array({"orders.create"}), "crm.view_clients", false},
        {"implied", orders, "crm.view_clients", true},
        {"row without that key", orders, "orders.view", false},
        {"key without a row", orders, "orders.create", false},
        {"value false", Json{{"orders.create", false}}, "crm.view_clients", false},
        {"value not a bool", Json{{"orders.create", "true"}}, "crm.view_clients", false},
        {"value one", Json{{"orders.create", 1}}, "crm.view_clients", false},
        {"second in row", Json{{"payments.manage_plans", true}}, "invoices.view", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PermissionDependencies::hasImplicitPermission(c.map, QString::fromUtf8(c.key)), c.expected) << c.name;
    }
}

TEST_F(PermissionDependenciesTest, GrantedByAndMissingKeepTableOrder) {
    EXPECT_EQ(PermissionDependencies::getImplicitlyGrantedBy(QStringLiteral("invoices.create")),
              (QStringList{QStringLiteral("crm.view_clients"), QStringLiteral("projects.view"),
                           QStringLiteral("orders.view")}));
    EXPECT_EQ(PermissionDependencies::getMissingDependencies(Json{{"projects.view", true}},
                                                             QStringLiteral("invoices.create")),
              (QStringList{QStringLiteral("crm.view_clients"), QStringLiteral("orders.view")}));
    EXPECT_EQ(PermissionDependencies::getMissingDependencies(Json(), QStringLiteral("pieces.edit")),
              QStringList{QStringLiteral("suppliers.view")});
    EXPECT_TRUE(PermissionDependencies::getImplicitlyGrantedBy(QStringLiteral("nothing.here")).isEmpty());
}

// Every implying key is an action that needs the row's view: no row implies itself and
// the built-in table names each implied permission once.
TEST_F(PermissionDependenciesTest, BuiltInTableIsWellFormed) {
    QSet<QString> implied;
    for (const PermissionDependency& row : PermissionDependencies::builtInTable()) {
        EXPECT_FALSE(implied.contains(row.first)) << row.first.toStdString();
        implied.insert(row.first);
        EXPECT_FALSE(row.second.isEmpty()) << row.first.toStdString();
        EXPECT_FALSE(row.second.contains(row.first)) << row.first.toStdString();
        for (const QString& key : row.second)
            EXPECT_EQ(key.count(QLatin1Char('.')), 1) << key.toStdString();
    }
    EXPECT_EQ(implied.size(), 11);
}

TEST_F(PermissionDependenciesTest, CatalogueReplacesTableUnlessEmpty) {
    PermissionDependencies::loadFromCatalog(Json::object());
    PermissionDependencies::loadFromCatalog(PermissionDependencyTable{});
    PermissionDependencies::loadFromCatalog(Json("not an object"));
    EXPECT_EQ(PermissionDependencies::table(), PermissionDependencies::builtInTable());

    const Json catalogue =
        Json::parse(R"({"stock.view": ["stock.move", 5, "stock.count"], "crm.view_clients": ["x.y"]})");
    PermissionDependencies::loadFromCatalog(catalogue);
    ASSERT_EQ(PermissionDependencies::table().size(), 2);
    EXPECT_EQ(PermissionDependencies::table().first().first, QStringLiteral("stock.view"));
    EXPECT_TRUE(
        PermissionDependencies::hasImplicitPermission(Json{{"stock.count", true}}, QStringLiteral("stock.view")));
    // The old rows are gone.
    EXPECT_FALSE(PermissionDependencies::hasImplicitPermission(Json{{"orders.create", true}},
                                                               QStringLiteral("crm.view_clients")));

    PermissionDependencies::loadFromCatalog(Json::object());
    EXPECT_EQ(PermissionDependencies::table().size(), 2);
}

}  // namespace
