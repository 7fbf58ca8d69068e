#include "app/startup/scoped_providers.h"

#include "core/async/run_task.h"
#include "core/state/state.h"
#include "presentation/common/shell/facility_scope_cache.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace calvora {
namespace {

class ScopedProvidersTest : public ::testing::Test {
protected:
    void SetUp() override { FacilityScopeCache::resetForTests(); }
    void TearDown() override {
        clearFacilityScopedProvidersForTests();
        FacilityScopeCache::resetForTests();
    }
};

TEST_F(ScopedProvidersTest, ChoosingAFacilityRefreshesEveryFacilityScopedListInOrder) {
    QStringList refreshed;
    // Registered out of order; refreshed in the fixed order.
    for (const QString& name : {QStringLiteral("dashboardSummaryProvider"), QStringLiteral("clientsListProvider"),
                                QStringLiteral("invalidateProjectsKanbanCache"), QStringLiteral("facilitiesListProvider")}) {
        ASSERT_TRUE(registerFacilityScopedProvider(name, [&refreshed, name](ProviderContainer&) { refreshed.append(name); }));
    }
    EXPECT_FALSE(registerFacilityScopedProvider(QStringLiteral("somethingElse"), [](ProviderContainer&) {}));

    ProviderContainer container;
    EXPECT_EQ(container.read(activeFacilityIdProvider), std::nullopt) << "all facilities until one is chosen";
    runTask(container.notifier(activeFacilityIdProvider).setActiveFacility(QStringLiteral("f2")));
    EXPECT_EQ(container.read(activeFacilityIdProvider), QStringLiteral("f2"));
    EXPECT_EQ(FacilityScopeCache::activeFacilityId(), QStringLiteral("f2")) << "the request header follows";
    EXPECT_EQ(refreshed, (QStringList{"facilitiesListProvider", "clientsListProvider", "invalidateProjectsKanbanCache",
                                      "dashboardSummaryProvider"}));

    // "All facilities": none, and the lists are refreshed all the same.
    refreshed.clear();
    runTask(container.notifier(activeFacilityIdProvider).setActiveFacility(QString()));
    EXPECT_EQ(container.read(activeFacilityIdProvider), std::nullopt);
    EXPECT_EQ(FacilityScopeCache::activeFacilityId(), std::nullopt);
    EXPECT_EQ(refreshed.size(), 4);
}

}  // namespace
}  // namespace calvora
