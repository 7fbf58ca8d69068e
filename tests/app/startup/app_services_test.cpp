#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

#include "app/startup/app_services.h"
#include "core/cache/local_cache_service.h"
#include "core/state/state.h"
#include "core/storage/key_value_store.h"
#include "core/storage/preference_store.h"
#include "core/storage/preference_store_provider.h"

namespace calvora {
namespace {

// The stores of one start of the program, in directories of their own.
struct OpenedStores {
    QTemporaryDir directory;
    AppStores stores;

    OpenedStores() {
        stores.preferences = std::make_shared<PreferenceStore>(directory.path());
        auto keyValues = std::make_shared<KeyValueStore>();
        if (keyValues->open(QStringLiteral("store"), directory.path())) {
            stores.keyValueStore = std::move(keyValues);
        }
    }
};

TEST(AppContainerOptions, EachContainerGetsTheStoresItsStartOpened) {
    OpenedStores first;
    OpenedStores second;
    ASSERT_TRUE(first.stores.keyValueStore && second.stores.keyValueStore);
    ASSERT_TRUE(first.stores.keyValueStore->put(QString::fromLatin1(LocalCacheService::kMetadataBox),
                                                QString::fromLatin1(LocalCacheService::kLastSyncKey),
                                                Json("2026-03-04T05:06:07.000Z")));

    ProviderContainer one(appContainerOptions(first.stores));
    ProviderContainer two(appContainerOptions(second.stores));
    EXPECT_EQ(one.read(preferenceStoreProvider), first.stores.preferences);
    EXPECT_EQ(two.read(preferenceStoreProvider), second.stores.preferences);

    // The local cache of each container works on its own start's key-value store.
    const std::shared_ptr<LocalCacheService> oneCache = one.read(localCacheServiceProvider);
    const std::shared_ptr<LocalCacheService> twoCache = two.read(localCacheServiceProvider);
    ASSERT_TRUE(oneCache->initialize());
    ASSERT_TRUE(twoCache->initialize());
    EXPECT_TRUE(oneCache->getLastSyncTime().has_value());
    EXPECT_FALSE(twoCache->getLastSyncTime().has_value());
}

}  // namespace
}  // namespace calvora
