#include "app/startup/scoped_providers.h"

#include "core/async/run_task.h"
#include "core/state/state.h"
#include "presentation/common/shell/facility_scope_cache.h"
#include "presentation/common/shell/project_facility_preference_cache.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace calvora {
namespace {

TEST(ScopedProviders, ChoosingAFacilityRefreshesEveryFacilityScopedListInOrder) {
    ProviderContainer container;
    QStringList refreshed;
    FacilityScopedRefreshes& refreshes = *container.read(facilityScopedRefreshesProvider);
    // Registered out of order; refreshed in the fixed order.
    for (const QString& name :
         {QStringLiteral("dashboardSummaryProvider"), QStringLiteral("clientsListProvider"),
          QStringLiteral("invalidateProjectsKanbanCache"), QStringLiteral("facilitiesListProvider")}) {
        ASSERT_TRUE(refreshes.add(name, [&refreshed, name](ProviderContainer&) { refreshed.append(name); }));
    }
    EXPECT_FALSE(refreshes.add(QStringLiteral("somethingElse"), [](ProviderContainer&) {}));

    EXPECT_EQ(container.read(activeFacilityIdProvider), std::nullopt) << "all facilities until one is chosen";
    runTask(container.notifier(activeFacilityIdProvider).setActiveFacility(QStringLiteral("f2")));
    EXPECT_EQ(container.read(activeFacilityIdProvider), QStringLiteral("f2"));
    EXPECT_EQ(container.read(facilityScopeCacheProvider)->activeFacilityId(), QStringLiteral("f2"))
        << "the request header follows";
    EXPECT_EQ(refreshed, (QStringList{"facilitiesListProvider", "clientsListProvider", "invalidateProjectsKanbanCache",
                                      "dashboardSummaryProvider"}));

    // "All facilities": none, and the lists are refreshed all the same.
    refreshed.clear();
    runTask(container.notifier(activeFacilityIdProvider).setActiveFacility(QString()));
    EXPECT_EQ(container.read(activeFacilityIdProvider), std::nullopt);
    EXPECT_EQ(container.read(facilityScopeCacheProvider)->activeFacilityId(), std::nullopt);
    EXPECT_EQ(refreshed.size(), 4);
}

// A facility chosen in one program (or test) never scopes another's requests or lists, and
// only the lists registered on a container are refreshed by its choice.
TEST(ScopedProviders, EachContainerKeepsItsOwnFacilityAndRefreshes) {
    ProviderContainer first;
    ProviderContainer second;
    EXPECT_NE(first.read(facilityScopeCacheProvider), second.read(facilityScopeCacheProvider));
    EXPECT_NE(first.read(projectFacilityPreferenceCacheProvider), second.read(projectFacilityPreferenceCacheProvider));
    int secondRefreshes = 0;
    second.read(facilityScopedRefreshesProvider)->add(QStringLiteral("clientsListProvider"), [&](ProviderContainer&) {
        ++secondRefreshes;
    });

    runTask(first.notifier(activeFacilityIdProvider).setActiveFacility(QStringLiteral("f1")));
    first.read(projectFacilityPreferenceCacheProvider)->setLastFacility(QStringLiteral("p1"));
    EXPECT_EQ(first.read(activeFacilityIdProvider), QStringLiteral("f1"));
    EXPECT_EQ(second.read(activeFacilityIdProvider), std::nullopt);
    EXPECT_EQ(second.read(facilityScopeCacheProvider)->activeFacilityId(), std::nullopt);
    EXPECT_EQ(second.read(projectFacilityPreferenceCacheProvider)->lastFacilityId(), std::nullopt);
    EXPECT_EQ(secondRefreshes, 0);
}

// Start-up hands the container the cache its preparation loaded: the holder starts from it.
TEST(ScopedProviders, TheActiveFacilityStartsFromTheCacheTheContainerIsGiven) {
    auto loaded = std::make_shared<FacilityScopeCache>();
    runTask(loaded->setActiveFacility(QStringLiteral("f7")));
    ProviderContainer container{ContainerOptions{.overrides = {facilityScopeCacheProvider.overrideWithValue(loaded)}}};
    EXPECT_EQ(container.read(activeFacilityIdProvider), QStringLiteral("f7"));
    runTask(container.notifier(activeFacilityIdProvider).setActiveFacility(QStringLiteral("f8")));
    EXPECT_EQ(loaded->activeFacilityId(), QStringLiteral("f8"));
}

}  // namespace
}  // namespace calvora
