#pragma once

// What the first-run and profile screen tests stand on: the real session holder,
// repositories and data sources over the real backend client, with the backend answered in
// memory by a scripted fake (no sockets); fake platform services; fake timers; a window with
// a theme and a language, a router over the screens under test and plain pages for where
// they lead.

#include "core/async/run_task.h"
#include "core/json/json.h"
#include "core/network/form_data.h"
#include "core/network/interceptor.h"
#include "presentation/common/routing/app_screen_registry.h"
#include "core/router/router.h"
#include "core/router/router_view.h"
#include "core/services/permission_service.h"
#include "core/state/providers.h"
#include "core/storage/preference_store.h"
#include "core/storage/secure_storage.h"
#include "core/theme/app_theme.h"
#include "data/models/company/auth_user.h"
#include "l10n/localization_scope.h"
#include "session/auth/auth_provider.h"
#include "presentation/common/account_kit/services/account_screen_services.h"

#include <QList>
#include <QProcess>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace calvora::screen_testing {

// One request the fake backend saw.
struct SeenRequest {
    QString method;
    QString path;
    Json body;      // JSON bodies; null otherwise
    Json query;     // query parameters
    FormData form;  // multipart bodies
    bool multipart = false;
    QString authorization;  // the "Authorization" header as sent; empty when none
};

// An answer: a reply with a status (200-299 succeed, others fail as the client fails
// them), a transport failure, or a reply held back for `after` on the fake clock.
struct Answer {
    int status = 200;
    Json body = Json::object();
    bool unreachable = false;
    Milliseconds after{0};

    static Answer ok(Json body) { return Answer{200, std::move(body)}; }
    static Answer fail(int status, Json body = Json::object()) { return Answer{status, std::move(body)}; }
    static Answer down() { return Answer{0, Json(), true}; }
    static Answer later(Json body, Milliseconds after) { return Answer{200, std::move(body), false, after}; }
};

// Answers by "METHOD /path" (path without query): a handler for the key, else 404.
class FakeBackend {
public:
    using Handler = std::function<Answer(const SeenRequest&)>;

    void on(const QString& key, Handler handler) { handlers_[key] = std::move(handler); }
    void on(const QString& key, Answer answer) {
        handlers_[key] = [answer](const SeenRequest&) { return answer; };
    }

    QList<SeenRequest> requests(const QString& key = {}) const;
    std::shared_ptr<Interceptor> interceptor(TimerSource& timers);

private:
    QMap<QString, Handler> handlers_;
    QList<SeenRequest> seen_;
};

// Platform services that record what the screens asked.
struct FakeServices {
    std::optional<QByteArray> pickedImage;  // what the picker gives
    std::optional<QString> pickError;       // the picker fails with this text
    QString uploadedUrl = QStringLiteral("https://files.test/avatar.jpg");
    std::optional<QString> uploadError;  // the upload fails with this text
    QStringList uploads;                 // "fileName|path existed"
    QStringList uploadedPaths;           // the files the uploads read
    OAuthCallbackResult oauth;
    int oauthCalls = 0;
    Milliseconds oauthTakes{0};  // the browser sign-in takes this long
    std::optional<CepAddress> postalCodeAnswer;
    QMap<QString, CepAddress> postalCodeAnswers;  // by code, before postalCodeAnswer
    QMap<QString, Milliseconds> postalCodeTakes;  // the lookup of a code takes this long
    QStringList postalCodeLookups;
    QList<AddressDetails> suggestions;
    QStringList suggestionQueries;
    QList<QPair<QString, Json>> events;
    Json detected = Json::object();
    int detections = 0;
    QList<AppLocale> localesSet;
};

// A location platform whose answers a test sets; a request can be held until released.
class FakeLocationPlatform : public LocationPlatform {
public:
    bool serviceEnabled = true;
    LocationPermission answer = LocationPermission::WhileInUse;
    int requests = 0;
    int settingsOpened = 0;
    Milliseconds requestTakes{0};
    TimerSource* timers = nullptr;

    QCoro::Task<LocationPermission> checkPermission() override;
    QCoro::Task<LocationPermission> requestPermission() override;
    QCoro::Task<bool> isLocationServiceEnabled() override;
    QCoro::Task<bool> openLocationSettings() override;
};

// A user as the session holds it.
AuthUser makeUser(bool withCompany, UserType type = UserType::fabricator,
                  ApprovalStatus approval = ApprovalStatus::approved);

struct HarnessOptions {
    // Puts the screens under test into the registry the test router builds pages from.
    std::function<void(AppScreenRegistry&)> registerScreens;
    Locale locale{QStringLiteral("en"), QStringLiteral("US")};
    // A real backend to talk to ("http://127.0.0.1:PORT/api/v1") instead of the fake.
    QString backendUrl;
    bool dark = false;
    QSize size{1100, 900};
};

// One screen under test in a shown window.
class ScreenHarness {
public:
    explicit ScreenHarness(HarnessOptions options = {});
    ~ScreenHarness();

    ManualTimerSource timers;
    // The container's credential store (a new memory store for each harness).
    std::shared_ptr<SecureStorage> credentials =
        std::make_shared<SecureStorage>(std::make_unique<MemorySecureBackend>());
    FakeBackend backend;
    std::shared_ptr<FakeServices> services = std::make_shared<FakeServices>();
    std::shared_ptr<FakeLocationPlatform> locationPlatform = std::make_shared<FakeLocationPlatform>();

    // Builds the container, the permission holder, the window and the router at `location`.
    void open(const QString& location);

    ProviderContainer& container() { return *container_; }
    Router& router() { return *router_; }
    QWidget* window() { return window_.get(); }
    PreferenceStore& preferences() { return *preferences_; }
    PermissionNotifier& permissions() { return *permissionNotifier_; }
    QString location() const { return router_->location(); }
    // The page on top, as T (null when it is another page).
    template <typename T>
    T* page() const {
        return qobject_cast<T*>(view_->currentPage());
    }
    QWidget* currentPage() const { return view_->currentPage(); }

    // The session of a signed-in user (the restore settled first).
    void signIn(const AuthUser& user, bool needsSettingsConfirmation = false);
    AuthState session() { return container_->read(authProvider); }

    // Lets events, fake timers and pending work run until `condition` holds (or the limit).
    bool waitFor(const std::function<bool()>& condition, Milliseconds limit = Milliseconds(3000));
    // Runs the event loop briefly, firing due fake timers.
    void settle(Milliseconds fakeTime = Milliseconds(0));

    // The text of the snack message on screen, or empty.
    QString snackText() const;
    // The confirmation dialog open over the window, or null; answer it by its buttons.
    bool answerConfirmation(bool confirm);
    bool confirmationOpen() const;

    // A picture of the window (for looking at the screens).
    QImage grab();

private:
    HarnessOptions options_;
    std::unique_ptr<LocalizationScope> scope_;
    QTemporaryDir dir_;
    std::shared_ptr<PreferenceStore> preferences_;
    std::unique_ptr<ProviderContainer> container_;
    std::unique_ptr<PermissionNotifier> permissionNotifier_;
    std::unique_ptr<QWidget> window_;
    AppScreenRegistry registry_;
    std::unique_ptr<Router> router_;
    RouterView* view_ = nullptr;
};

// The stand-in backend program on a free loopback port with its database in a temporary
// directory; the address is read from its first line.
class BackendProcess {
public:
    BackendProcess();
    ~BackendProcess();
    const QString& baseUrl() const { return baseUrl_; }
    QString output();

private:
    QTemporaryDir dir_;
    std::unique_ptr<QProcess> process_;
    QString output_;
    QString baseUrl_;
};

// The routes the tests' router knows: the registered screens, and plain pages (object
// name = path) for every other place they lead to.
std::shared_ptr<const RouteTable> testRouteTable(const AppScreenRegistry& screens);

}  // namespace calvora::screen_testing
