#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

#include "core/navigation/connectivity.h"
#include "app/navigation/financial_visibility.h"
#include "app/navigation/user_capabilities.h"
#include "core/state/state.h"
#include "core/storage/preference_store.h"
#include "core/storage/preference_store_provider.h"
#include "data/models/company/auth_user.h"
#include "session/auth/auth_provider.h"
#include "support/qt_printers.h"

namespace calvora {
namespace {

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

class ScriptedMonitor final : public ConnectivityMonitor {
public:
    QList<ConnectionKind> current{ConnectionKind::wifi};
    bool failing = false;
    int checks = 0;

    QCoro::Task<QList<ConnectionKind>> checkConnectivity() override {
        ++checks;
        if (failing) {
            throw std::runtime_error("no connectivity service");
        }
        co_return current;
    }
    void change(QList<ConnectionKind> kinds) { emit connectivityChanged(kinds); }
};

class ConnectivityTest : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedMonitor> monitor = std::make_shared<ScriptedMonitor>();
    ProviderContainer container{
        ContainerOptions{.overrides = {connectivityMonitorProvider.overrideWith(
                             [this](Ref) -> std::shared_ptr<ConnectivityMonitor> { return monitor; })}}};
};

TEST_F(ConnectivityTest, StartsOnlineThenFollowsThePlatform) {
    monitor->current = {ConnectionKind::none, ConnectionKind::wifi};
    EXPECT_TRUE(container.read(isOnlineProvider));
    settle();
    EXPECT_EQ(monitor->checks, 1);
    EXPECT_FALSE(container.read(isOnlineProvider));  // only the first kind counts
    monitor->change({ConnectionKind::ethernet});
    EXPECT_TRUE(container.read(isOnlineProvider));
    monitor->change({});
    EXPECT_FALSE(container.read(isOnlineProvider));
}

TEST_F(ConnectivityTest, AFailedCheckLeavesTheStateAndAnswersFalse) {
    container.read(connectivityProvider);
    settle();
    monitor->change({ConnectionKind::none});
    monitor->failing = true;
    bool answer = true;
    // The lambda is named: its coroutine reads the captures through it after the call returns.
    auto check = [&]() -> QCoro::Task<> {
        answer = co_await container.notifier(connectivityProvider).checkConnectivity();
    };
    auto checking = check();
    settle();
    EXPECT_FALSE(answer);
    EXPECT_FALSE(container.read(connectivityProvider).isOnline);
}

AuthState sessionWith(std::optional<AuthCompany> company, UserType type = UserType::fabricator) {
    AuthUser user;
    user.email = QStringLiteral("ann@shop.test");
    user.userType = type;
    if (company) {
        user.company = *company;
    }
    AuthState state;
    state.status = AuthStatus::authenticated;
    state.user = user;
    return state;
}

AuthCompany membership(const QString& role, std::optional<bool> viewPrices) {
    AuthCompany company;
    company.userRole = role;
    OrderedMap<QString, bool> permissions;
    if (viewPrices) {
        permissions.insert(QStringLiteral("pricing.view_prices"), *viewPrices);
    }
    company.userPermissions = permissions;
    return company;
}

TEST(UserCapabilities, OnlyShopUsersSell) {
    ProviderContainer container;
    EXPECT_EQ(container.read(currentUserTypeProvider), UserType::fabricator);
    EXPECT_TRUE(container.read(canSellProvider));
    container.notifier(authProvider).setState(sessionWith(std::nullopt, UserType::homeowner));
    EXPECT_EQ(container.read(currentUserTypeProvider), UserType::homeowner);
    EXPECT_FALSE(container.read(canSellProvider));
    container.notifier(authProvider).setState(sessionWith(std::nullopt, UserType::professional));
    EXPECT_FALSE(container.read(canSellProvider));
}

class FinancialVisibilityTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::shared_ptr<PreferenceStore> store = std::make_shared<PreferenceStore>(dir.path());
    ProviderContainer container{ContainerOptions{.overrides = {preferenceStoreProvider.overrideWithValue(store)}}};
    const QString key = QString::fromLatin1(FinancialVisibilityNotifier::kPreferenceKey);
};

TEST_F(FinancialVisibilityTest, AMemberWithoutThePricePermissionNeverSeesAmounts) {
    store->setBool(key, true);
    container.notifier(authProvider).setState(sessionWith(membership(QStringLiteral("member"), false)));
    EXPECT_FALSE(container.read(financialVisibilityProvider));
    EXPECT_FALSE(container.notifier(financialVisibilityProvider).toggle());
    EXPECT_FALSE(container.read(financialVisibilityProvider));
    EXPECT_EQ(store->getBool(key), true);  // nothing stored

    // An owner holds the price permission only when it is granted.
    container.notifier(authProvider).setState(sessionWith(membership(QStringLiteral("owner"), std::nullopt)));
    EXPECT_FALSE(container.read(financialVisibilityProvider));
}

TEST_F(FinancialVisibilityTest, OthersFollowTheirStoredChoiceAndToggleIt) {
    EXPECT_TRUE(container.read(financialVisibilityProvider));  // no user, nothing stored
    store->setBool(key, false);
    container.notifier(authProvider).setState(sessionWith(membership(QStringLiteral("member"), true)));
    EXPECT_FALSE(container.read(financialVisibilityProvider));
    EXPECT_TRUE(container.notifier(financialVisibilityProvider).toggle());
    EXPECT_TRUE(container.read(financialVisibilityProvider));
    EXPECT_EQ(store->getBool(key), true);
    // A user without a company is not limited.
    container.notifier(authProvider).setState(sessionWith(std::nullopt));
    EXPECT_TRUE(container.read(financialVisibilityProvider));
}

TEST_F(FinancialVisibilityTest, EachContainerKeepsTheChoiceInItsOwnStore) {
    QTemporaryDir otherDir;
    auto otherStore = std::make_shared<PreferenceStore>(otherDir.path());
    otherStore->setBool(key, false);
    ProviderContainer other{ContainerOptions{.overrides = {preferenceStoreProvider.overrideWithValue(otherStore)}}};
    EXPECT_TRUE(container.read(financialVisibilityProvider));
    EXPECT_FALSE(other.read(financialVisibilityProvider));

    EXPECT_TRUE(container.notifier(financialVisibilityProvider).toggle());
    EXPECT_EQ(store->getBool(key), false);
    EXPECT_EQ(otherStore->getBool(key), false);
    EXPECT_TRUE(other.notifier(financialVisibilityProvider).toggle());
    EXPECT_EQ(otherStore->getBool(key), true);
    EXPECT_EQ(store->getBool(key), false);
}

TEST_F(FinancialVisibilityTest, WithoutAStoreAmountsShowAndTheChoiceCannotChange) {
    ProviderContainer storeless{
        ContainerOptions{.overrides = {preferenceStoreProvider.overrideWithValue(std::shared_ptr<PreferenceStore>())}}};
    EXPECT_TRUE(storeless.read(financialVisibilityProvider));
    EXPECT_FALSE(storeless.notifier(financialVisibilityProvider).toggle());
    EXPECT_TRUE(storeless.read(financialVisibilityProvider));
}

}  // namespace
}  // namespace calvora
