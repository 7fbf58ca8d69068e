#include "presentation/common/shell/workspace_tabs_persistence.h"

#include <QLoggingCategory>
#include <QSet>

#include <exception>
#include <utility>

#include "core/async/detach.h"
#include "core/router/router.h"
#include "core/state/state.h"
#include "presentation/common/shell/workspace_tab_catalog.h"
#include "presentation/common/shell/workspace_tabs_notifier.h"
#include "session/auth/auth_provider.h"

namespace calvora {

namespace {

Q_LOGGING_CATEGORY(lcTabPersistence, "calvora.workspace.persistence")

// What a save is about: each tab's start route and label, in order. Showing another tab
// or maximising leaves it as it is.
bool sameSaveKey(const WorkspaceTabsState& a, const WorkspaceTabsState& b) {
    if (a.tabs.size() != b.tabs.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.tabs.size(); ++i) {
        if (a.tabs[i].route != b.tabs[i].route || a.tabs[i].label != b.tabs[i].label) {
            return false;
        }
    }
    return true;
}

void noteUnreadTabs(const char* reason) {
    qCDebug(lcTabPersistence) << "[WorkspaceTabs] stored tabs not read:" << reason;
}

QCoro::Task<> writeTabs(std::shared_ptr<WorkspaceTabsStore> store, QList<StoredWorkspaceTab> tabs) {
    QCoro::Task<> writing = store->updateWorkspaceTabs(std::move(tabs));
    co_await writing;
}

}  // namespace

UserPreferencesTabsStore::UserPreferencesTabsStore(std::shared_ptr<UserPreferencesDataSource> source)
    : source_(std::move(source)) {
}

QCoro::Task<QList<StoredWorkspaceTab>> UserPreferencesTabsStore::getWorkspaceTabs() {
    std::shared_ptr<UserPreferencesDataSource> source = source_;
    QCoro::Task<QList<StoredWorkspaceTab>> reading = source->getWorkspaceTabs();
    QList<StoredWorkspaceTab> tabs = co_await reading;
    co_return tabs;
}

QCoro::Task<> UserPreferencesTabsStore::updateWorkspaceTabs(QList<StoredWorkspaceTab> tabs) {
    std::shared_ptr<UserPreferencesDataSource> source = source_;
    QCoro::Task<> writing = source->updateWorkspaceTabs(std::move(tabs));
    co_await writing;
}

WorkspaceTabsPersistence::WorkspaceTabsPersistence(ProviderContainer& container, QObject* parent)
    : WorkspaceTabsPersistence(container, Options{}, parent) {
}

WorkspaceTabsPersistence::WorkspaceTabsPersistence(ProviderContainer& container, Options options, QObject* parent)
    : QObject(parent), container_(container), alive_(container.lifetime()), options_(std::move(options)) {
    owner_ = sessionIdentity(container_.read(authProvider));
    syncRouterListeners(container_.read(workspaceTabsProvider));
    tabsSubscription_ = container_.listen(workspaceTabsProvider,
                                          [this](const std::optional<WorkspaceTabsState>& previous,
                                                 const WorkspaceTabsState& next) { tabsChanged(previous, next); });
    sessionSubscription_ = container_.listen(
        authProvider, [this](const std::optional<AuthState>&, const AuthState& next) { sessionChanged(next); });
}

WorkspaceTabsPersistence::~WorkspaceTabsPersistence() {
    saveTimer_.cancel();
    dropRouterListeners();
}

AppLocalizations WorkspaceTabsPersistence::texts() const {
    if (options_.texts) {
        return options_.texts();
    }
    return AppLocalizations::current().value_or(AppLocalizations(Locale()));
}

void WorkspaceTabsPersistence::start() {
    if (started_) {
        return;
    }
    started_ = true;
    beginRestore();
}

void WorkspaceTabsPersistence::beginRestore() {
    if (!owner_ || !ownerSignedIn()) {
        return;  // restored when someone signs in
    }
    std::shared_ptr<WorkspaceTabsStore> store = container_.read(workspaceTabsStoreProvider);
    if (!store) {
        finishRestore(QList<StoredWorkspaceTab>(), generation_);
        return;
    }
    detach(restore(this, std::move(store), generation_), "[WorkspaceTabs] restore");
}

QCoro::Task<> WorkspaceTabsPersistence::restore(QPointer<WorkspaceTabsPersistence> self,
                                                std::shared_ptr<WorkspaceTabsStore> store, quint64 generation) {
    std::optional<QList<StoredWorkspaceTab>> stored;
    try {
        QCoro::Task<QList<StoredWorkspaceTab>> reading = store->getWorkspaceTabs();
        stored = co_await reading;
    } catch (const std::exception& error) {
        noteUnreadTabs(error.what());
    } catch (...) {
        noteUnreadTabs("unknown error");
    }
    if (self) {
        self->finishRestore(stored, generation);
    }
}

void WorkspaceTabsPersistence::finishRestore(const std::optional<QList<StoredWorkspaceTab>>& stored,
                                             quint64 generation) {
    if (generation != generation_ || !containerAlive()) {
        return;  // begun for someone who is no longer signed in
    }
    if (stored && !stored->isEmpty() && ownerSignedIn()) {
        try {
            const AppLocalizations language = texts();
            const QList<WorkspaceTabSpec> catalogue = workspaceTabCatalog(container_, language);
            container_.notifier(workspaceTabsProvider)
                .hydrate(*stored, catalogue, [&language](const QString& route, const std::optional<QString>& label) {
                    return restoredTabSpec(route, label, language);
                });
        } catch (const std::exception& error) {
            qCWarning(lcTabPersistence) << "[WorkspaceTabs] stored tabs not restored:" << error.what();
        }
    }
    hydrated_ = true;
    emit hydrationFinished();
}

bool WorkspaceTabsPersistence::ownerSignedIn() const {
    return containerAlive() && owner_ && sessionIdentity(container_.read(authProvider)) == owner_;
}

void WorkspaceTabsPersistence::sessionChanged(const AuthState& next) {
    const std::optional<SessionIdentity> identity = sessionIdentity(next);
    if (!identity) {
        // Signed out or between states: nothing may be saved for anyone now.
        saveTimer_.cancel();
        return;
    }
    if (identity == owner_) {
        return;
    }
    saveTimer_.cancel();
    hydrated_ = false;
    ++generation_;
    owner_ = identity;
    // The previous user's tabs close with their routers and pages.
    container_.invalidate(workspaceTabsProvider);
    container_.read(workspaceTabsProvider);
    if (!started_) {
        return;
    }
    // After every other listener of this session change (the user-scope reset among them),
    // so that nothing clears the new user's tabs once they are restored.
    QPointer<WorkspaceTabsPersistence> self(this);
    container_.runAfterChanges([self, generation = generation_] {
        if (self && self->generation_ == generation) {
            self->beginRestore();
        }
    });
}

void WorkspaceTabsPersistence::tabsChanged(const std::optional<WorkspaceTabsState>& previous,
                                           const WorkspaceTabsState& next) {
    syncRouterListeners(next);
    if (previous && sameSaveKey(*previous, next)) {
        return;
    }
    scheduleSave(next);
}

void WorkspaceTabsPersistence::syncRouterListeners(const WorkspaceTabsState& state) {
    QSet<const Router*> live;
    for (const WorkspaceTab& tab : state.tabs) {
        if (const Router* router = tab.router()) {
            live.insert(router);
        }
    }
    for (auto it = routerListeners_.begin(); it != routerListeners_.end();) {
        if (!it->router || !live.contains(it.key())) {
            QObject::disconnect(it->connection);
            it = routerListeners_.erase(it);
        } else {
            ++it;
        }
    }
    for (const WorkspaceTab& tab : state.tabs) {
        Router* router = tab.router();
        if (!router || routerListeners_.contains(router)) {
            continue;
        }
        QMetaObject::Connection connection = connect(router, &Router::changed, this, [this] {
            if (containerAlive()) {
                scheduleSave(container_.read(workspaceTabsProvider));
            }
        });
        routerListeners_.insert(router, RouterListener{router, connection});
    }
}

void WorkspaceTabsPersistence::dropRouterListeners() {
    for (const RouterListener& listener : std::as_const(routerListeners_)) {
        QObject::disconnect(listener.connection);
    }
    routerListeners_.clear();
}

void WorkspaceTabsPersistence::scheduleSave(const WorkspaceTabsState& state) {
    if (!hydrated_ || !ownerSignedIn()) {
        return;
    }
    saveTimer_.cancel();
    QPointer<WorkspaceTabsPersistence> self(this);
    saveTimer_ = container_.timers().start(kSaveDelay, [self, state, generation = generation_] {
        if (self && self->generation_ == generation) {
            self->save(state);
        }
    });
}

void WorkspaceTabsPersistence::save(const WorkspaceTabsState& state) {
    if (!ownerSignedIn()) {
        return;
    }
    std::shared_ptr<WorkspaceTabsStore> store = container_.read(workspaceTabsStoreProvider);
    if (!store) {
        return;
    }
    detach(writeTabs(std::move(store), storedFormOf(state)), "[WorkspaceTabs] save", [](std::exception_ptr) {});
}

}  // namespace calvora
