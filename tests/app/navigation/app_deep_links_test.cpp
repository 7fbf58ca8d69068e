#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

#include "app/navigation/app_deep_links.h"
#include "app/routes/app_router.h"
#include "core/state/state.h"
#include "core/storage/preference_store.h"
#include "support/qt_printers.h"

namespace calvora {
namespace {

class ScriptedLinks final : public DeepLinkSource {
public:
    int started = 0;
    void startDelivering() override { ++started; }
    void send(const QString& link) { emit linkReceived(QUrl(link)); }
};

PermissionNotifier::Dependencies noPermissionPlatform(PreferenceStore* preferences) {
    PermissionNotifier::Dependencies dependencies;
    dependencies.preferences = preferences;
    return dependencies;
}

class AppDeepLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        AuthUser user;
        user.email = QStringLiteral("ann@shop.test");
        AuthCompany company;
        company.id = QStringLiteral("c1");
        user.company = company;
        AuthState session;
        session.status = AuthStatus::authenticated;
        session.user = user;
        container.notifier(authProvider).setState(session);
        routing = std::make_unique<AppRouting>(AppRoutingOptions{.container = &container,
                                                                 .permissions = &permissions,
                                                                 .screens = &screens,
                                                                 .pendingSignIns = &pending,
                                                                 .reportLocation = {},
                                                                 .observers = {},
                                                                 .initialLocation = QStringLiteral("/dashboard")});
    }

    ProviderContainer container;
    QTemporaryDir dir;
    PreferenceStore preferences{dir.path()};
    PermissionNotifier permissions{noPermissionPlatform(&preferences)};
    AppScreenRegistry screens;
    PendingSignIns pending;
    std::unique_ptr<AppRouting> routing;
    ScriptedLinks links;
    std::shared_ptr<CloudFilesImported> cloudImports = std::make_shared<CloudFilesImported>();
};

TEST_F(AppDeepLinksTest, LinksBecomeLocationsOnceTheFirstFrameIsUp) {
    AppDeepLinks deepLinks(routing->router(), &links, cloudImports);
    deepLinks.setUpAfterFirstFrame();
    links.send(QStringLiteral("tovrel://projects/42?tab=files"));
    EXPECT_EQ(routing->router().location(), QStringLiteral("/dashboard"));
    QCoreApplication::processEvents();
    EXPECT_EQ(links.started, 1);
    links.send(QStringLiteral("tovrel://projects/42?tab=files"));
    EXPECT_EQ(routing->router().location(), QStringLiteral("/projects/detail/42?tab=files"));
    links.send(QStringLiteral("tovrel://login"));
    EXPECT_EQ(routing->router().location(), QStringLiteral("/dashboard"));  // signed in: sent home
}

TEST_F(AppDeepLinksTest, LinksPassTheGates) {
    AppDeepLinks deepLinks(routing->router(), &links, cloudImports);
    deepLinks.setUp();
    container.notifier(authProvider).setState(AuthState::signedOut());
    QCoreApplication::processEvents();
    links.send(QStringLiteral("tovrel://clients/detail/7"));
    EXPECT_EQ(routing->router().location(), QStringLiteral("/auth/login?redirect=%2Fclients%2Fdetail%2F7"));
}

TEST_F(AppDeepLinksTest, NothingArrivesAfterDisposal) {
    AppDeepLinks deepLinks(routing->router(), &links, cloudImports);
    deepLinks.setUp();
    deepLinks.setUp();
    EXPECT_EQ(links.started, 1);
    deepLinks.dispose();
    EXPECT_EQ(deepLinks.service(), nullptr);
    links.send(QStringLiteral("tovrel://clients"));
    EXPECT_EQ(routing->router().location(), QStringLiteral("/dashboard"));
}

TEST_F(AppDeepLinksTest, CloudImportCountsReachTheAnnouncerHandedIn) {
    AppDeepLinks deepLinks(routing->router(), &links, cloudImports);
    deepLinks.setUp();
    QSignalSpy imported(cloudImports.get(), &CloudFilesImported::imported);
    links.send(QStringLiteral("tovrel://files?cloud_files_imported=2"));
    ASSERT_EQ(imported.count(), 1);
    EXPECT_EQ(imported[0][0].toInt(), 2);
    EXPECT_EQ(routing->router().location(), QStringLiteral("/dashboard"));
}

}  // namespace
}  // namespace calvora
