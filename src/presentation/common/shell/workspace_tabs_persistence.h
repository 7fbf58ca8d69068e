#pragma once

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/async/timer_source.h"
#include "core/state/element.h"
#include "core/state/providers.h"
#include "data/datasources/user_preferences/user_preferences_data_source.h"
#include "l10n/app_localizations.h"
#include "presentation/common/shell/user_scope_reset.h"
#include "presentation/common/shell/workspace_tab.h"

namespace calvora {

class ProviderContainer;
class Router;
struct AuthState;

// The signed-in user's stored tab list on the backend ("/me/preferences/workspace-tabs").
// Failures are thrown as the data source throws them.
class WorkspaceTabsStore {
public:
    virtual ~WorkspaceTabsStore() = default;
    virtual QCoro::Task<QList<StoredWorkspaceTab>> getWorkspaceTabs() = 0;
    virtual QCoro::Task<> updateWorkspaceTabs(QList<StoredWorkspaceTab> tabs) = 0;
};

// The tab list kept on the server through the user-preferences data source.
class UserPreferencesTabsStore : public WorkspaceTabsStore {
public:
    explicit UserPreferencesTabsStore(std::shared_ptr<UserPreferencesDataSource> source);
    QCoro::Task<QList<StoredWorkspaceTab>> getWorkspaceTabs() override;
    QCoro::Task<> updateWorkspaceTabs(QList<StoredWorkspaceTab> tabs) override;

private:
    std::shared_ptr<UserPreferencesDataSource> source_;
};

// Where the tab list is kept: the signed-in user's preferences on the server. A container
// may override it with none: tabs are then neither restored nor saved.
inline const Provider<std::shared_ptr<WorkspaceTabsStore>> workspaceTabsStoreProvider{
    "workspaceTabsStoreProvider", [](Ref ref) -> std::shared_ptr<WorkspaceTabsStore> {
        return std::make_shared<UserPreferencesTabsStore>(ref.watch(userPreferencesDataSourceProvider));
    }};

// Keeps the open tabs in the signed-in user's stored list: restores the list once per user
// and saves every later change of the tabs, debounced. The workspace host owns one and
// calls start() after its first frame; destroying it drops a pending save unsaved.
//
// Restoring: only while no tab is open (tabs the user opened first stay, the stored ones
// are not merged in); each stored entry becomes a catalogue section, a record page or a
// drawing, else it is dropped; read failures are ignored (no tab restored). Nothing is
// saved before the restore has ended, so the restore itself saves nothing.
//
// Saving: adding, closing, reordering or renaming a tab, and navigating inside any tab,
// saves the list (each tab's current route and label) 1 s after the last such change;
// showing another tab or maximising saves nothing. Failures are ignored; the next change
// saves again.
//
// Users: the tabs belong to the session's user and company. When another user or company
// signs in, a pending save is dropped, every tab is closed and that user's list is
// restored; a restore still under way for the previous one is discarded. While nobody is
// signed in nothing is saved. So one user's tabs are never shown to, nor saved for, another.
class WorkspaceTabsPersistence : public QObject {
    Q_OBJECT
public:
    static constexpr Milliseconds kSaveDelay{1000};

    struct Options {
        // The texts of restored tabs' default labels; none: AppLocalizations::current(),
        // else English.
        std::function<AppLocalizations()> texts{};
    };

    explicit WorkspaceTabsPersistence(ProviderContainer& container, QObject* parent = nullptr);
    WorkspaceTabsPersistence(ProviderContainer& container, Options options, QObject* parent = nullptr);
    ~WorkspaceTabsPersistence() override;

    // Restores the signed-in user's list, once (later calls do nothing).
    void start();

    // Whether the restore for the current user has ended (saving is on).
    bool isHydrated() const { return hydrated_; }
    bool isSavePending() const { return saveTimer_.isActive(); }

signals:
    // A restore ended (also when it failed or restored nothing).
    void hydrationFinished();

private:
    static QCoro::Task<> restore(QPointer<WorkspaceTabsPersistence> self, std::shared_ptr<WorkspaceTabsStore> store,
                                 quint64 generation);
    void finishRestore(const std::optional<QList<StoredWorkspaceTab>>& stored, quint64 generation);
    void beginRestore();

    void tabsChanged(const std::optional<WorkspaceTabsState>& previous, const WorkspaceTabsState& next);
    void sessionChanged(const AuthState& next);
    void syncRouterListeners(const WorkspaceTabsState& state);
    void dropRouterListeners();
    void scheduleSave(const WorkspaceTabsState& state);
    void save(const WorkspaceTabsState& state);
    bool ownerSignedIn() const;
    bool containerAlive() const { return !alive_.expired(); }
    AppLocalizations texts() const;

    ProviderContainer& container_;
    std::weak_ptr<const void> alive_;
    Options options_;
    ProviderSubscription tabsSubscription_;
    ProviderSubscription sessionSubscription_;
    TimerHandle saveTimer_;
    bool started_ = false;
    bool hydrated_ = false;
    // Whose tabs the state holds; restores and saves are for this identity only.
    std::optional<SessionIdentity> owner_;
    // Moves on at each change of owner: work begun for an earlier one is dropped.
    quint64 generation_ = 0;
    struct RouterListener {
        QPointer<Router> router;
        QMetaObject::Connection connection;
    };
    QHash<const Router*, RouterListener> routerListeners_;
};

}  // namespace calvora
