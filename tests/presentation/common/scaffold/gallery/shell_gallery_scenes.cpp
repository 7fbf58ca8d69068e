#include "shell_gallery_scenes.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "core/cache/offline_mode_state.h"
#include "presentation/common/routing/app_routes.h"
#include "presentation/common/routing/app_screen_registry.h"
#include "core/router/router.h"
#include "core/router/router_view.h"
#include "core/state/consumer.h"
#include "core/state/state.h"
#include "core/storage/preference_store.h"
#include "core/storage/preference_store_provider.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_application.h"
#include "core/theme/theme_scope.h"
#include "data/models/company/auth_company.h"
#include "data/models/company/auth_user.h"
#include "presentation/common/scaffold/app_shell_views.h"
#include "presentation/common/scaffold/shell_view_hooks.h"
#include "presentation/common/scaffold/support_sidebar_shell.h"
#include "presentation/common/shell/workspace_routing.h"
#include "presentation/common/shell/workspace_tabs_notifier.h"
#include "presentation/common/views/view_kit.h"
#include "session/auth/auth_provider.h"

namespace calvora::shell_gallery {

namespace {

AuthState sessionFor(const QString& scene) {
    if (scene == QLatin1String("signed_out")) {
        return AuthState::signedOut();
    }
    AuthUser user;
    user.id = QStringLiteral("u1");
    user.name = QStringLiteral("Ann Baker");
    user.email = QStringLiteral("ann@shop.test");
    user.userType = UserType::fabricator;
    if (scene != QLatin1String("new_fabricator")) {
        AuthCompany company;
        company.id = QStringLiteral("c1");
        company.name = QStringLiteral("Stone Works");
        company.userRole = QStringLiteral("owner");
        user.company = company;
    }
    AuthState state;
    state.status = AuthStatus::authenticated;
    state.user = user;
    if (scene == QLatin1String("new_fabricator")) {
        state.isImpersonating = true;
        state.impersonatedUserName = QStringLiteral("Bob Stone");
    }
    return state;
}

// A page standing in for a feature screen: its title on the page.
QWidget* placeholderPage(const QString& title) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 24, 24, 24);
    auto* label = new QLabel(title, page);
    styleLabel(label, roleFont(*currentTheme(), TextRole::headlineSmall, FontWeight::w600),
               currentTheme()->colorScheme.onSurface);
    layout->addWidget(label);
    layout->addStretch(1);
    return page;
}

ShellViewHooks featureValues(const QString& scene) {
    ShellViewHooks hooks;
    if (scene != QLatin1String("signed_out")) {
        hooks.unreadMessageCount = [](ConsumerRef&) { return 3; };
    }
    hooks.timeClockEnabled = [](ConsumerRef&) { return true; };
    hooks.timeClockStatus = [](ConsumerRef&) {
        return std::optional<TimeClockNavStatus>(TimeClockNavStatus{.completedToday = true, .todayTotalMinutes = 480});
    };
    hooks.supportPanel = [](ProviderContainer&) { return placeholderPage(QStringLiteral("Concierge")); };
    if (scene == QLatin1String("shop_wide")) {
        hooks.offlineMode = [](ConsumerRef&) { return OfflineModeState{.isOnline = false, .pendingOperations = 2}; };
    }
    if (scene == QLatin1String("new_fabricator")) {
        hooks.messageToast = [](ConsumerRef&) {
            return std::optional<MessageToast>(
                MessageToast{.kind = ChatMessageKind::text,
                             .content = QStringLiteral("The slabs for the Miller job are in."),
                             .senderName = QStringLiteral("Dana Lee"),
                             .conversationId = QStringLiteral("42")});
        };
    }
    return hooks;
}

QString startFor(const QString& scene) {
    if (scene == QLatin1String("signed_out") || scene == QLatin1String("new_fabricator")) {
        return QStringLiteral("/");
    }
    return QStringLiteral("/dashboard");
}

}  // namespace

QList<Scene> scenes() {
    return {
        {QStringLiteral("signed_out"), QSize(960, 600)},
        {QStringLiteral("shop_wide"), QSize(1280, 720)},
        {QStringLiteral("shop_narrow"), QSize(420, 760)},
        {QStringLiteral("new_fabricator"), QSize(900, 600)},
    };
}

QImage renderScene(const Scene& scene, const AppThemeData& theme) {
    applyTheme(theme);

    // No stored support flags: every scene starts from the defaults.
    ProviderContainer container(
        {.overrides = {shellViewHooksProvider.overrideWithValue(
                           std::make_shared<const ShellViewHooks>(featureValues(scene.name))),
                       preferenceStoreProvider.overrideWithValue(std::shared_ptr<PreferenceStore>())}});
    container.notifier(authProvider).setState(sessionFor(scene.name));
    AppScreenRegistry screens;
    for (const auto& [path, title] :
         {std::pair{"/dashboard", "Dashboard"}, std::pair{"/", "Marketplace"}, std::pair{"/quotes", "Quotes"}}) {
        screens.add(QLatin1String(path), {.build = [title = QString::fromLatin1(title)](const RouteState&) {
                        return placeholderPage(title);
                    }});
    }
    installAppShellViews({.container = &container, .screens = &screens});
    RouterConfig config;
    config.table = buildAppRouteTable(screens);
    config.initialLocation = startFor(scene.name);
    Router router(std::move(config));
    container.notifier(workspaceRoutingProvider)
        .attach(
            [&screens](const QString& location) {
                RouterConfig tab;
                tab.table = buildAppRouteTable(screens);
                tab.initialLocation = location;
                return std::make_unique<Router>(std::move(tab));
            },
            &router);

    QImage image;
    {
        QWidget window;
        applyTheme(&window, theme);
        attachContainer(&window, container);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.setAutoFillBackground(true);
        window.setFixedSize(scene.size);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* view = new RouterView(&router);
        layout->addWidget(buildAppShellChrome(container, router, view));
        window.show();
        if (scene.name == QLatin1String("shop_wide")) {
            container.notifier(workspaceTabsProvider)
                .open({.route = QStringLiteral("/quotes"),
                       .label = QStringLiteral("Quotes"),
                       .icon = QStringLiteral("requestQuote"),
                       .customLabel = std::nullopt});
            container.notifier(workspaceTabsProvider).activate(0);
        }
        // Let the frame settle (and a toast finish sliding in).
        QApplication::processEvents();
        if (scene.name == QLatin1String("new_fabricator")) {
            QTest::qWait(350);
        }
        layout->activate();
        QApplication::processEvents();
        image = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    return image;
}

}  // namespace calvora::shell_gallery
