// The workspace tabs kept on the server end to end: the program's tab store over the
// user-preferences data source and the real backend client (bearer token from secure
// storage) against the stand-in backend. Tabs saved on one machine come back on the next
// start for the same user, and never for another.

#include "core/async/run_task.h"
#include "core/network/api_mutation_events.h"
#include "core/network/backend_http_client.h"
#include "core/network/token_invalidation_manager.h"
#include "core/storage/secure_storage_provider.h"
#include "local_backend_test_support.h"
#include "presentation/common/shell/workspace_tabs_notifier.h"
#include "presentation/common/shell/workspace_tabs_persistence.h"
#include "shell_test_support.h"

#include <gtest/gtest.h>

namespace calvora {
namespace {

using namespace std::chrono_literals;
using local_backend::testing::BackendFixture;
using shell_test::PlainRouting;

class TabsTestAuthNotifier : public AuthNotifier {
public:
    explicit TabsTestAuthNotifier(AuthState initial) : initial_(std::move(initial)) {}
    AuthState build() override { return initial_; }

private:
    AuthState initial_;
};

// One start of the program for one signed-in user: its own container, client and tabs.
struct ProgramRun {
    ProgramRun(const QString& baseUrl, const QString& token, const QString& userId) {
        // As a session restore leaves it: the token stored and handed to the client.
        auto storage = std::make_shared<SecureStorage>(std::make_unique<MemorySecureBackend>());
        runTask(storage->write(QStringLiteral("auth_token"), token));
        runTask(storage->write(QStringLiteral("user_id"), userId));
        ContainerOptions options;
        options.timers = &clock;
        options.overrides.push_back(secureStorageProvider.overrideWithValue(storage));
        options.overrides.push_back(httpClientProvider.overrideWith([baseUrl](Ref ref) {
            HttpClientOptions client = backendHttpClientOptions();
            client.baseUrl = baseUrl;
            return createBackendHttpClient(backendClientServices(ref), client);
        }));
        const AuthState session = shell_test::signedIn(userId);
        options.overrides.push_back(
            authProvider.overrideWith([session] { return std::make_shared<TabsTestAuthNotifier>(session); }));
        container = std::make_unique<ProviderContainer>(std::move(options));
        container->read(tokenInvalidationManagerProvider)->setToken(token, userId);
        routing = std::make_unique<PlainRouting>(*container);
        WorkspaceTabsPersistence::Options keeperOptions;
        keeperOptions.texts = [] { return shell_test::english(); };
        keeper = std::make_unique<WorkspaceTabsPersistence>(*container, keeperOptions);
        keeper->start();
    }
    ~ProgramRun() {
        keeper.reset();
        routing.reset();
        container.reset();
    }

    bool restored() {
        return runUntil([this] { return keeper->isHydrated(); }, {.timeLimit = 10000ms});
    }
    WorkspaceTabsNotifier& tabs() { return container->notifier(workspaceTabsProvider); }
    QList<StoredWorkspaceTab> shown() { return storedFormOf(container->read(workspaceTabsProvider)); }
    // Lets the debounced save go and waits for the backend's answer to it.
    bool saved() {
        bool answered = false;
        QMetaObject::Connection feed =
            QObject::connect(container->read(apiMutationEventsProvider).get(), &ApiMutationEvents::paths,
                             [&answered](const QString& path) {
                                 answered = answered || path.endsWith(QStringLiteral("/me/preferences/workspace-tabs"));
                             });
        clock.advance(WorkspaceTabsPersistence::kSaveDelay);
        const bool done = runUntil([&answered] { return answered; }, {.timeLimit = 10000ms});
        QObject::disconnect(feed);
        return done;
    }

    ManualTimerSource clock;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<PlainRouting> routing;
    std::unique_ptr<WorkspaceTabsPersistence> keeper;
};

QString userIdOf(BackendFixture& backend, const QString& token) {
    const Json user = backend.client().get(QStringLiteral("/auth/user"), token).body["data"]["user"];
    return user.contains("id") ? QString::fromStdString(user["id"].dump()) : QString();
}

TEST(WorkspaceTabsRoundTripTest, TabsSavedOnOneStartComeBackOnTheNextForTheSameUserOnly) {
    BackendFixture backend;
    ASSERT_TRUE(backend.ok());
    const QString ann = backend.createOwnerWithCompany(QStringLiteral("ann@shop.test"), QStringLiteral("Alpha"));
    const QString bob = backend.createOwnerWithCompany(QStringLiteral("bob@shop.test"), QStringLiteral("Beta"));
    const QString annId = userIdOf(backend, ann);
    const QString bobId = userIdOf(backend, bob);
    ASSERT_FALSE(annId.isEmpty());
    ASSERT_FALSE(bobId.isEmpty());
    const QString baseUrl = backend.client().baseUrl();

    const QList<StoredWorkspaceTab> annsTabs = {{std::nullopt, QStringLiteral("/quotes")},
                                                {QStringLiteral("Kitchen job"), QStringLiteral("/projects/detail/12")}};
    {
        ProgramRun first(baseUrl, ann, annId);
        ASSERT_TRUE(first.restored());
        EXPECT_TRUE(first.shown().isEmpty());  // nothing stored yet
        ASSERT_TRUE(first.tabs().open(WorkspaceTabSpec{QStringLiteral("/quotes"), QStringLiteral("Quotes"),
                                                       QStringLiteral("requestQuote"), std::nullopt}));
        ASSERT_TRUE(
            first.tabs().open(WorkspaceTabSpec{QStringLiteral("/projects/detail/12"), QStringLiteral("Kitchen job"),
                                               QStringLiteral("folder"), QStringLiteral("Kitchen job")}));
        ASSERT_EQ(first.shown(), annsTabs);
        ASSERT_TRUE(first.saved());
    }

    {
        ProgramRun next(baseUrl, ann, annId);
        ASSERT_TRUE(next.restored());
        EXPECT_EQ(next.shown(), annsTabs);
        EXPECT_EQ(next.container->read(workspaceTabsProvider).activeIndex, 0);
    }

    {
        ProgramRun other(baseUrl, bob, bobId);
        ASSERT_TRUE(other.restored());
        EXPECT_TRUE(other.shown().isEmpty());
    }
    // The backend holds Ann's list as the program sent it.
    EXPECT_EQ(backend.client().get(QStringLiteral("/me/preferences/workspace-tabs"), ann).body["data"],
              storedWorkspaceTabsToJson(annsTabs));
}

}  // namespace
}  // namespace calvora
