#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/cache/local_cache_service.h"
#include "core/cache/offline_mode_state.h"
#include "core/navigation/connectivity.h"
#include "presentation/common/routing/app_shell_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/locale.h"
#include "l10n/text_checks.h"
#include "presentation/common/dialogs/snack_bar_helper.h"
#include "presentation/common/scaffold/auto_save_feedback.h"
#include "presentation/common/scaffold/shell_banners.h"
#include "presentation/common/scaffold/shell_colors.h"
#include "presentation/common/scaffold/shell_gates.h"
#include "scaffold_test_support.h"

namespace calvora {
namespace {

using namespace scaffold_test;

AppShellTexts englishShell() {
    return AppShellTexts(AppLocalizations(Locale()));
}

// A state holder the tests publish offline-mode states through.
class TestOfflineNotifier : public Notifier<OfflineModeState> {
public:
    OfflineModeState build() override { return {}; }
};
inline const NotifierProvider<TestOfflineNotifier> testOfflineProvider{"testOfflineProvider"};

TEST(ShellTexts, EveryRowHasItsFourForms) {
    EXPECT_TRUE(findTextProblems(AppShellTexts::entries()).isEmpty());
    const AppShellTexts pt(AppLocalizations(Locale(QStringLiteral("pt"), QStringLiteral("BR"))));
    EXPECT_EQ(pt.pendingChanges(1), QStringLiteral("1 alterações pendentes"));
    EXPECT_EQ(englishShell().impersonatingUser({}), QStringLiteral("Viewing as "));
    EXPECT_EQ(englishShell().downloadingUpdate(46), QStringLiteral("Downloading... 46%"));
}

TEST(OfflineBanner, ContentByState) {
    const AppShellTexts texts = englishShell();
    struct Case {
        const char* name;
        OfflineModeState state;
        bool visible;
        QColor fill;
        QString title;
        std::optional<QString> subtitle;
        OfflineBannerTrailing trailing;
    };
    const std::vector<Case> cases = {
        {"online idle", {}, false, {}, {}, std::nullopt, OfflineBannerTrailing::none},
        {"offline empty",
         {.isOnline = false},
         true,
         ShellColors::offline(),
         "Offline Mode",
         QString("Using cached data"),
         OfflineBannerTrailing::none},
        {"offline queued",
         {.isOnline = false, .pendingOperations = 3},
         true,
         ShellColors::offline(),
         "Offline Mode",
         QString("3 pending changes"),
         OfflineBannerTrailing::countBadge},
        {"offline syncing",
         {.isOnline = false, .pendingOperations = 3, .syncStatus = SyncStatus::syncing},
         true,
         ShellColors::offline(),
         "Offline Mode",
         QString("3 pending changes"),
         OfflineBannerTrailing::spinner},
        {"syncing",
         {.syncStatus = SyncStatus::syncing},
         true,
         ShellColors::syncing(),
         "Syncing...",
         std::nullopt,
         OfflineBannerTrailing::spinner},
        {"partial",
         {.syncStatus = SyncStatus::partial},
         true,
         ShellColors::syncPending(),
         "Sync pending",
         QString("0 pending changes"),
         OfflineBannerTrailing::none},
        {"error",
         {.syncStatus = SyncStatus::error},
         true,
         ShellColors::syncError(),
         "Sync error",
         std::nullopt,
         OfflineBannerTrailing::none},
    };
    for (const Case& c : cases) {
        const OfflineBannerContent content = offlineBannerContent(c.state, texts);
        EXPECT_EQ(content.visible, c.visible) << c.name;
        if (!c.visible) {
            continue;
        }
        EXPECT_EQ(content.fill, c.fill) << c.name;
        EXPECT_EQ(content.title, c.title) << c.name;
        EXPECT_EQ(content.subtitle, c.subtitle) << c.name;
        EXPECT_EQ(content.trailing, c.trailing) << c.name;
    }
}

TEST(OfflineBanner, AppearsAndLeavesWithTheState) {
    ShellViewHooks hooks;
    hooks.offlineMode = [](ConsumerRef& ref) { return ref.watch(testOfflineProvider); };
    ProviderContainer container({.overrides = {withHooks(std::move(hooks))}});
    auto* banner = new OfflineBanner(container);
    auto window = windowWith(banner, 800, 80);
    window->show();
    EXPECT_TRUE(banner->isHidden());
    container.notifier(testOfflineProvider).setState({.isOnline = false, .pendingOperations = 2});
    QCoreApplication::processEvents();
    EXPECT_FALSE(banner->isHidden());
    EXPECT_EQ(banner->content().subtitle, QStringLiteral("2 pending changes"));
    container.notifier(testOfflineProvider).setState({});
    QCoreApplication::processEvents();
    EXPECT_TRUE(banner->isHidden());
}

// Without a hook the strip follows the program's offline-mode holder.
class OfflineMonitor : public ConnectivityMonitor {
public:
    QCoro::Task<QList<ConnectionKind>> checkConnectivity() override { co_return QList<ConnectionKind>{kind}; }
    ConnectionKind kind = ConnectionKind::wifi;
};

TEST(OfflineBanner, FollowsTheProgramsOfflineState) {
    auto monitor = std::make_shared<OfflineMonitor>();
    QTemporaryDir dir;
    auto cache = std::make_shared<LocalCacheService>(LocalCacheService::Options{.directory = dir.path()});
    ProviderContainer container({.overrides = {connectivityMonitorProvider.overrideWithValue(monitor),
                                               localCacheServiceProvider.overrideWithValue(cache)}});
    auto* banner = new OfflineBanner(container);
    auto window = windowWith(banner, 800, 80);
    window->show();
    QTest::qWait(10);  // the offline-mode holder starts following right after it is built
    EXPECT_TRUE(banner->isHidden());
    emit monitor->connectivityChanged({ConnectionKind::none});
    EXPECT_TRUE(waitUntil([&] { return !banner->isHidden(); }, 2000));
    EXPECT_EQ(banner->content().title, QStringLiteral("Offline Mode"));
    EXPECT_EQ(banner->content().subtitle, QStringLiteral("Using cached data"));
    emit monitor->connectivityChanged({ConnectionKind::ethernet});
    EXPECT_TRUE(waitUntil([&] { return banner->isHidden(); }, 2000));
}

TEST(ImpersonationBanner, ShownOnlyWhileImpersonating) {
    ProviderContainer container;
    AuthState state = shopUser();
    setSession(container, state);
    auto* banner = new ImpersonationBanner(container);
    auto window = windowWith(banner, 800, 60);
    window->show();
    EXPECT_TRUE(banner->isHidden());
    state.isImpersonating = true;
    setSession(container, state);
    QCoreApplication::processEvents();
    EXPECT_FALSE(banner->isHidden());
    EXPECT_EQ(banner->messageText(), QStringLiteral("Viewing as "));
    state.impersonatedUserName = QStringLiteral("Bob Stone");
    setSession(container, state);
    QCoreApplication::processEvents();
    EXPECT_EQ(banner->messageText(), QStringLiteral("Viewing as Bob Stone"));
    state.isImpersonating = false;
    setSession(container, state);
    QCoreApplication::processEvents();
    EXPECT_TRUE(banner->isHidden());
}

TEST(CompanySetupBar, ShowsTheSetUpTexts) {
    FinishCompanySetupBar bar;
    bar.resize(600, 60);
    bar.show();
    EXPECT_EQ(bar.titleText(), QStringLiteral("Set Up Your Company"));
    EXPECT_EQ(bar.hintText(), QStringLiteral("Jobs, quotes and the dashboard unlock when it's done."));
    ConciergePrefillBanner note;
    note.show();
    EXPECT_EQ(note.titleText(), QStringLiteral("The Concierge filled out this form for you"));
}

TEST(AutoSaveFeedback, EverySignalCarriesTheNextNumber) {
    ProviderContainer container;
    AutoSaveFeedback& feedback = container.notifier(autoSaveFeedbackProvider);
    EXPECT_EQ(container.read(autoSaveFeedbackProvider), std::nullopt);
    EXPECT_EQ(feedback.saved().seq, 1);
    EXPECT_EQ(feedback.saved().seq, 2);
    const AutoSaveSignal failed = feedback.failed();
    EXPECT_EQ(failed.seq, 3);
    EXPECT_TRUE(failed.failed);
    EXPECT_EQ(failed.message, std::nullopt);
    EXPECT_EQ(feedback.failed(QStringLiteral("disk full")).message, QStringLiteral("disk full"));
    EXPECT_EQ(container.read(autoSaveFeedbackProvider)->seq, 4);
}

TEST(AutoSaveFeedback, ListenerTurnsSignalsIntoMessages) {
    ProviderContainer container;
    auto* content = new QWidget;
    auto* listener = new AutoSaveToastListener(container, content);
    auto window = windowWith(listener, 800, 600);
    SnackBarHost* host = SnackBarHost::install(window.get());
    window->show();
    AutoSaveFeedback& feedback = container.notifier(autoSaveFeedbackProvider);

    feedback.saved();
    ASSERT_TRUE(host->current());
    EXPECT_EQ(host->current()->text(), QStringLiteral("Saved successfully"));
    SnackBar* first = host->current();
    feedback.saved();
    // The second save is a new signal: a second message.
    ASSERT_TRUE(host->current());
    EXPECT_NE(host->current(), first);
    EXPECT_EQ(host->current()->text(), QStringLiteral("Saved successfully"));
    feedback.failed();
    EXPECT_EQ(host->current()->text(), QStringLiteral("Failed to save"));
    EXPECT_EQ(host->current()->kind(), SnackBarKind::error);
    feedback.failed(QString());
    EXPECT_EQ(host->current()->text(), QStringLiteral("Error saving: "));
    feedback.failed(QStringLiteral("offline"));
    EXPECT_EQ(host->current()->text(), QStringLiteral("Error saving: offline"));
}

TEST(PermissionGuard, LoaderThenChildOrWall) {
    ProviderContainer container;
    container.notifier(authProvider).setState(AuthState::initial());
    auto* child = new QLabel(QStringLiteral("reports"));
    auto* guard = new PermissionGuard(
        container, [](const AuthState& s) { return s.company() && s.company()->hasPermission("reports.view"); }, child);
    auto window = windowWith(guard, 800, 600);
    window->show();
    EXPECT_EQ(guard->showing(), PermissionGuard::Showing::loader);
    setSession(container, shopUser(permissionMap({{"reports.view", false}})));
    QCoreApplication::processEvents();
    EXPECT_EQ(guard->showing(), PermissionGuard::Showing::denial);
    ASSERT_NE(guard->denialView(), nullptr);
    EXPECT_TRUE(guard->denialView()->inherits("calvora::AccessDeniedWall"));
    setSession(container, shopUser(permissionMap({{"reports.view", true}})));
    QCoreApplication::processEvents();
    EXPECT_EQ(guard->showing(), PermissionGuard::Showing::child);
}

}  // namespace
}  // namespace calvora
