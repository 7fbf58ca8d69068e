#pragma once

// The sign-in screens on the real session holder, its repository, data source and HTTP
// client, with the backend answered from a script in memory (no sockets), the browser of
// the Google sign-in played by a fake that calls the loopback listener back, and a window
// with the application's route table in which the screens are opened by their routes.

#include "core/async/timer_source.h"
#include "core/json/json.h"
#include "core/network/interceptor.h"
#include "presentation/common/routing/app_screen_registry.h"
#include "presentation/common/routing/oauth_callback_link.h"
#include "core/router/router.h"
#include "core/router/router_view.h"
#include "core/services/social_auth_service.h"
#include "core/state/providers.h"
#include "core/storage/secure_storage.h"
#include "l10n/localization_scope.h"
#include "presentation/common/dialogs/snack_bar_helper.h"
#include "session/auth/auth_provider.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace calvora::auth_screens_testing {

// One scripted answer: a reply with a status, a transport failure, or a reply held back
// until the test releases it (to look at the screen while the request runs).
struct Reply {
    int status = 200;
    Json body = Json::object();
    bool unreachable = false;
    bool held = false;

    static Reply ok(Json body) { return Reply{200, std::move(body), false, false}; }
    static Reply fail(int status, Json body = Json::object()) { return Reply{status, std::move(body), false, false}; }
    static Reply unreachableBackend() { return Reply{0, Json(), true, false}; }
    static Reply heldBack(Json body) { return Reply{200, std::move(body), false, true}; }
};

struct SeenRequest {
    QString method;
    QString path;
    Json body;
};

// Answers by "METHOD /path": queued answers first, then the standing one, else 404.
class ScriptedBackend {
public:
    void answer(const QString& key, Reply reply) { standing_[key] = std::move(reply); }
    void queue(const QString& key, QList<Reply> replies) { queued_[key] = std::move(replies); }
    QList<SeenRequest> requests(const QString& key = {}) const;
    int count(const QString& key) const { return int(requests(key).size()); }
    // Lets every held reply answer.
    void release() { holdClock_.runAll(); }
    std::shared_ptr<Interceptor> interceptor();

private:
    QCoro::Task<RequestStep> handle(RequestOptions options);

    QMap<QString, Reply> standing_;
    QMap<QString, QList<Reply>> queued_;
    QList<SeenRequest> seen_;
    ManualTimerSource holdClock_;
};

// What the browser of the Google sign-in does: opens or not, and which query it calls
// the loopback listener back with (none: it never comes back).
struct FakeBrowser {
    bool opens = true;
    std::optional<QString> callbackQuery = QStringLiteral("token=google-token");
    QStringList opened;
};

// The platform's Apple sign-in: available or not; an identity token, or a cancellation.
struct FakeApple {
    bool available = false;
    std::optional<QString> identityToken = QStringLiteral("apple-id-token");
};

Json userJson(const QString& id, const QString& email, bool withCompany = true,
              const QString& userType = QStringLiteral("fabricator"),
              const QString& name = QStringLiteral("Ann Stone"));
Json loginReply(const Json& user, const QString& token);
Json currentUserReply(const Json& user, bool needsUserType = false, bool needsName = false,
                      bool needsSettingsConfirmation = false);
Json userReply(const Json& user);
Json settingsReply();

class AuthScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens `location` and answers its page as a T (null when it is not one).
    template <typename T>
    T* open(const QString& location) {
        router->go(location);
        settle();
        return page<T>();
    }
    template <typename T>
    T* page() const {
        QWidget* current = view->currentPage();
        if (auto* typed = qobject_cast<T*>(current)) {
            return typed;
        }
        return current ? current->findChild<T*>() : nullptr;
    }

    AuthState session() const { return container->read(authProvider); }
    AuthNotifier& auth() { return container->notifier(authProvider); }
    // Signs in through the session holder, as a user with everything set unless told.
    void signIn(const Json& user, bool needsUserType = false, bool needsName = false);
    QString location() const { return router->location(); }

    // The message on show, or empty.
    QString snackText() const;
    SnackBarKind snackKind() const;
    // Lets posted events and short waits run.
    void settle(int milliseconds = 20);
    bool waitFor(const std::function<bool()>& condition, int milliseconds = 3000);

    ScriptedBackend backend;
    // The sign-ins this "program" started; the route table checks callback links against it.
    PendingSignIns pendingSignIns;
    FakeBrowser browser;
    FakeApple apple;
    // The legal pages the screens asked to open (the container's opener records them).
    QList<QUrl> openedLegalPages;
    ManualTimerSource* containerTimers = nullptr;  // set in SetUp when useManualTimers
    bool useManualTimers = false;                  // set before SetUp (in the test's constructor)
    // Set before SetUp: the real backend client, its address from CALVORA_API_BASE_URL,
    // instead of the scripted backend.
    bool useRealBackend = false;
    QStringList serviceCalls;
    std::unique_ptr<LocalizationScope> scope;
    std::unique_ptr<ManualTimerSource> manualTimers;
    // The container's credential store (a new memory store for each test).
    std::shared_ptr<SecureStorage> credentials =
        std::make_shared<SecureStorage>(std::make_unique<MemorySecureBackend>());
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<AppScreenRegistry> registry;
    std::unique_ptr<QWidget> window;
    Router* router = nullptr;
    RouterView* view = nullptr;
};

}  // namespace calvora::auth_screens_testing
