#include "core/constants/permission_dependencies.h"
#include "data/models/company/auth_company.h"
#include "data/models/company/model_test_support.h"

#include <gtest/gtest.h>

#include <optional>

namespace calvora {
namespace {

using PermissionMap = std::optional<OrderedMap<QString, bool>>;

AuthCompany membership(std::optional<QString> role, PermissionMap permissions) {
    AuthCompany company;
    company.name = QStringLiteral("Shop");
    company.userRole = std::move(role);
    company.userPermissions = std::move(permissions);
    return company;
}

OrderedMap<QString, bool> grants(std::initializer_list<std::pair<QString, bool>> entries) {
    OrderedMap<QString, bool> map;
    for (const auto& [key, value] : entries)
        map.insert(key, value);
    return map;
}

struct PermissionCase {
    const char* name;
    std::optional<QString> role;
    PermissionMap permissions;
    QString key;
    bool has;
    bool denies;
};

class PermissionChecks : public ::testing::Test {
protected:
    void TearDown() override { PermissionDependencies::resetToBuiltIn(); }
};

TEST_F(PermissionChecks, HasAndDeniesByRoleAndMap) {
    const QString owner = QStringLiteral("owner");
    const QString sales = QStringLiteral("sales");
    const PermissionCase cases[] = {
        // The owner: everything but the opt-in keys.
        {"owner without map, plain key", owner, std::nullopt, "projects.view", true, false},
        {"owner without map, company.delete", owner, std::nullopt, "company.delete", true, false},
        {"owner without map, opt-in cost key", owner, std::nullopt, "pricing.view_costs", false, false},
        {"owner with map granting costs", owner, grants({{"pricing.view_costs", true}}), "pricing.view_costs", true,
         false},
        {"owner refused prices despite implying grant", owner,
         grants({{"pricing.view_prices", false}, {"crm.create_quotes", true}}), "pricing.view_prices", false, true},
        {"owner with prices implied by drawings.edit", owner, grants({{"drawings.edit", true}}), "pricing.view_prices",
         true, false},
        {"owner refused a plain key still holds it", owner, grants({{"projects.view", false}}), "projects.view", true,
         false},
        // A role with a map: explicit values, then implications.
        {"role with explicit grant", sales, grants({{"projects.view", true}}), "projects.view", true, false},
        {"role with explicit refusal", sales, grants({{"projects.view", false}}), "projects.view", false, true},
        {"role with implied key", sales, grants({{"projects.create", true}}), "crm.view_clients", true, false},
        {"role with refusal beating implication", sales,
         grants({{"projects.create", true}, {"crm.view_clients", false}}), "crm.view_clients", false, true},
        {"role with empty map", sales, grants({}), "projects.view", false, true},
        {"role with implying key refused", sales, grants({{"projects.create", false}}), "crm.view_clients", false,
         true},
        // A role without a map: nothing granted, nothing denied.
        {"role without map", sales, std::nullopt, "projects.view", false, false},
        {"no role without map", std::nullopt, std::nullopt, "crm.approve_quotes", false, false},
        // Role names are case-sensitive: "Owner" is not the owner.
        {"Owner in capitals", QStringLiteral("Owner"), grants({}), "company.delete", false, true},
        {"admin decided by map", QStringLiteral("admin"), grants({{"company.edit", true}}), "company.delete", false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AuthCompany company = membership(c.role, c.permissions);
        EXPECT_EQ(company.hasPermission(c.key), c.has);
        EXPECT_EQ(company.deniesPermission(c.key), c.denies);
    }
}

TEST_F(PermissionChecks, RolesNamedGettersAndModules) {
    const AuthCompany admin = membership(QStringLiteral("admin"), grants({{"company.edit", true}}));
    EXPECT_TRUE(admin.isAdmin());
    EXPECT_FALSE(admin.isOwner());
    EXPECT_FALSE(admin.isMember());
    EXPECT_TRUE(admin.canEditCompany());
    EXPECT_FALSE(admin.canDeleteCompany());

    const AuthCompany owner = membership(QStringLiteral("owner"), std::nullopt);
    EXPECT_TRUE(owner.isOwner());
    EXPECT_TRUE(owner.isAdmin());
    EXPECT_TRUE(owner.canApproveQuotes());
    EXPECT_TRUE(owner.canManageLeadSources());
    EXPECT_TRUE(owner.canManageGoHighLevel());
    EXPECT_FALSE(owner.canViewPrices());
    EXPECT_FALSE(owner.canViewCosts());

    EXPECT_TRUE(membership(QStringLiteral("member"), std::nullopt).isMember());
    EXPECT_FALSE(membership(std::nullopt, std::nullopt).isAdmin());

    AuthCompany withModules = owner;
    withModules.disabledModules = {QStringLiteral("marketplace")};
    EXPECT_TRUE(withModules.isModuleDisabled(QStringLiteral("marketplace")));
    EXPECT_FALSE(withModules.isModuleDisabled(QStringLiteral("Marketplace")));
}

TEST_F(PermissionChecks, AssignedOnlyScheduleCountsOnlyExplicitValues) {
    const struct {
        const char* name;
        const char* role;
        PermissionMap permissions;
        bool expected;
    } cases[] = {
        {"assigned only", "sales", grants({{"visibility.assigned_only", true}}), true},
        {"schedule_all lifts it", "sales",
         grants({{"visibility.assigned_only", true}, {"visibility.schedule_all", true}}), false},
        {"schedule_all false keeps it", "sales",
         grants({{"visibility.assigned_only", true}, {"visibility.schedule_all", false}}), true},
        {"owner never", "owner", grants({{"visibility.assigned_only", true}}), false},
        {"no map", "sales", std::nullopt, false},
        {"flag absent", "sales", grants({{"projects.view", true}}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(membership(QString::fromLatin1(c.role), c.permissions).seesOnlyAssignedSchedule(), c.expected);
    }
}

TEST_F(PermissionChecks, ImplicationsFollowTheCatalogueTableOnceLoaded) {
    const AuthCompany company = membership(QStringLiteral("sales"), grants({{"quotes.special", true}}));
    EXPECT_FALSE(company.hasPermission(QStringLiteral("crm.view_clients")));
    PermissionDependencies::loadFromCatalog(
        PermissionDependencyTable{{QStringLiteral("crm.view_clients"), {QStringLiteral("quotes.special")}}});
    EXPECT_TRUE(company.hasPermission(QStringLiteral("crm.view_clients")));
    // The built-in row is replaced, not merged.
    const AuthCompany creator = membership(QStringLiteral("sales"), grants({{"projects.create", true}}));
    EXPECT_FALSE(creator.hasPermission(QStringLiteral("crm.view_clients")));
}

}  // namespace
}  // namespace calvora
