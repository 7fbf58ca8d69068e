#include "presentation/common/states/app_loader.h"
#include "presentation/common/states/async_builder.h"
#include "presentation/common/states/empty_state.h"
#include "presentation/common/states/error_state.h"
#include "presentation/common/states/quotes_empty_state.h"

#include "core/errors/app_exception.h"
#include "core/router/route_table.h"
#include "core/router/router.h"
#include "core/theme/theme_application.h"
#include "l10n/localization_scope.h"
#include "core/state/consumer.h"
#include "core/state/provider_container.h"
#include "presentation/common/overlay/fallback_router.h"
#include "presentation/common/overlay/navigator.h"
#include "support/qt_printers.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace calvora {
namespace {

class StatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        scope_ = std::make_unique<LocalizationScope>(Locale(QStringLiteral("en"), QStringLiteral("US")));
        host_ = std::make_unique<QWidget>();
        applyTheme(host_.get(), AppTheme::lightTheme());
        host_->resize(800, 600);
        host_->show();
    }
    void TearDown() override {
        host_.reset();
        scope_.reset();
    }

    template <typename View>
    View* place(View* view) {
        view->setParent(host_.get());
        view->show();
        QCoreApplication::processEvents();
        return view;
    }

    std::unique_ptr<LocalizationScope> scope_;
    std::unique_ptr<QWidget> host_;
};

TEST_F(StatesTest, EmptyStateShowsButtonsOnlyWithLabelAndAction) {
    struct Case {
        const char* name;
        EmptyStateOptions options;
        bool action;
        bool secondary;
    };
    const auto noop = [] {};
    const std::vector<Case> cases = {
        {"label without action", {.title = QStringLiteral("t"), .actionLabel = QStringLiteral("Add")}, false, false},
        {"label and action",
         {.title = QStringLiteral("t"), .actionLabel = QStringLiteral("Add"), .onAction = noop},
         true,
         false},
        {"label and route",
         {.title = QStringLiteral("t"),
          .actionLabel = QStringLiteral("Add"),
          .actionRoute = QStringLiteral("/clients/new")},
         true,
         false},
        {"action without label", {.title = QStringLiteral("t"), .onAction = noop}, false, false},
        {"secondary label only",
         {.title = QStringLiteral("t"), .secondaryActionLabel = QStringLiteral("Retry")},
         false,
         false},
        {"secondary action only", {.title = QStringLiteral("t"), .onSecondaryAction = noop}, false, false},
        {"secondary both",
         {.title = QStringLiteral("t"), .secondaryActionLabel = QStringLiteral("Retry"), .onSecondaryAction = noop},
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* view = place(new EmptyState(c.options));
        EXPECT_EQ(view->actionButton() != nullptr, c.action);
        EXPECT_EQ(view->secondaryButton() != nullptr, c.secondary);
        EXPECT_EQ(view->iconView()->iconSize(), 64);
        EXPECT_EQ(view->iconView()->color(), themeOf(view)->colorScheme.onSurfaceVariant);
        delete view;
    }
}

TEST_F(StatesTest, EmptyStateActionRoutePushesOnTheRouter) {
    std::vector<RouteEntry> routes(2);
    routes[0].path = QStringLiteral("/");
    routes[0].builder = [](const RouteState&) { return new QWidget; };
    routes[1].path = QStringLiteral("/clients/new");
    routes[1].builder = [](const RouteState&) { return new QWidget; };
    RouterConfig config;
    config.table = std::make_shared<RouteTable>(std::move(routes));
    Router router(std::move(config));
    ProviderContainer container;
    attachContainer(host_.get(), container);
    container.read(fallbackRouterProvider)->router = &router;
    auto* view = place(new EmptyState({.title = QStringLiteral("No clients"),
                                       .actionLabel = QStringLiteral("Add"),
                                       .actionRoute = QStringLiteral("/clients/new")}));
    QTest::mouseClick(view->actionButton(), Qt::LeftButton);
    EXPECT_EQ(router.location(), QStringLiteral("/clients/new"));
    EXPECT_TRUE(router.canPop()) << "pushed, not gone to";
    host_.reset();
}

TEST_F(StatesTest, TheFallbackRouterIsTheOneOfTheViewsContainer) {
    auto makeRouter = [] {
        std::vector<RouteEntry> routes(2);
        routes[0].path = QStringLiteral("/");
        routes[0].builder = [](const RouteState&) { return new QWidget; };
        routes[1].path = QStringLiteral("/clients/new");
        routes[1].builder = [](const RouteState&) { return new QWidget; };
        RouterConfig config;
        config.table = std::make_shared<RouteTable>(std::move(routes));
        return std::make_unique<Router>(std::move(config));
    };
    auto first = makeRouter();
    auto second = makeRouter();
    ProviderContainer firstContainer;
    ProviderContainer secondContainer;
    firstContainer.read(fallbackRouterProvider)->router = first.get();
    secondContainer.read(fallbackRouterProvider)->router = second.get();
    QWidget otherHost;
    attachContainer(host_.get(), firstContainer);
    attachContainer(&otherHost, secondContainer);
    auto* inFirst = place(new QWidget);
    auto* inSecond = new QWidget(&otherHost);
    EXPECT_EQ(routerFor(inFirst), first.get());
    EXPECT_EQ(routerFor(inSecond), second.get()) << "each program navigates on its own main router";
    EXPECT_EQ(routerFor(&otherHost), second.get());
    QWidget bare;
    EXPECT_EQ(routerFor(&bare), nullptr) << "a view with no container has no fallback";
    host_.reset();
}

TEST_F(StatesTest, EmptyStateMessageWrapsWithin480) {
    auto* view = place(
        new EmptyState({.title = QStringLiteral("t"),
                        .message = QString(400, QLatin1Char('w')).replace(QLatin1Char('w'), QStringLiteral("word "))}));
    view->resize(800, 600);
    QCoreApplication::processEvents();
    EXPECT_LE(view->messageLabel()->width(), EmptyState::kMessageMaxWidth);
    EXPECT_TRUE(view->messageLabel()->wordWrap());
    EXPECT_EQ(view->messageLabel()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

TEST_F(StatesTest, PresetsResolveTheirTexts) {
    auto* marketplace = place(EmptyState::marketplace(AppLocalizations::of(host_.get())));
    EXPECT_EQ(marketplace->titleLabel()->text(), QStringLiteral("No pieces available yet"));
    EXPECT_EQ(marketplace->messageLabel()->text(), QStringLiteral("New listings are on the way.\nCheck back soon!"));
    EXPECT_EQ(marketplace->iconView()->icon(), AppIcon::storefrontOutlined);

    int added = 0;
    auto* pieces = place(EmptyState::pieces(AppLocalizations::of(host_.get()), [&] { ++added; }));
    EXPECT_EQ(pieces->titleLabel()->text(), QStringLiteral("No pieces found"));
    EXPECT_EQ(pieces->actionButton()->text(), QStringLiteral("Add piece"));
    QTest::mouseClick(pieces->actionButton(), Qt::LeftButton);
    EXPECT_EQ(added, 1);

    auto* notifications = place(EmptyState::notifications());
    EXPECT_EQ(notifications->titleLabel()->text(), QStringLiteral("No notifications"));
    // Texts follow the language where the view stands.
    scope_->setLocale(Locale(QStringLiteral("pt"), QStringLiteral("BR")));
    QCoreApplication::processEvents();
    EXPECT_EQ(notifications->titleLabel()->text(), QStringLiteral("Nenhuma notificação"));

    auto* favorites = place(EmptyState::favorites([] {}));
    EXPECT_EQ(favorites->iconView()->icon(), AppIcon::favoriteBorder);
    EXPECT_EQ(favorites->messageLabel()->text(), QStringLiteral("Toque no coração nas peças que\nvocê deseja salvar"));
}

TEST_F(StatesTest, QuotesEmptyStateSwitchesWithFilters) {
    int cleared = 0;
    int created = 0;
    auto* view = place(new QuotesEmptyState(
        true, [&] { ++cleared; }, [&] { ++created; }));
    EXPECT_EQ(view->titleLabel()->text(), QStringLiteral("No quotes yet"));
    EXPECT_EQ(view->messageLabel()->text(), QStringLiteral("Try adjusting the filters"));
    EXPECT_EQ(view->actionButton()->text(), QStringLiteral("Clear Filters"));
    EXPECT_EQ(view->options().actionIcon, AppIcon::clearAll);
    QTest::mouseClick(view->actionButton(), Qt::LeftButton);
    view->setHasFilters(false);
    EXPECT_EQ(view->messageLabel()->text(), QStringLiteral("Create your first quote."));
    EXPECT_EQ(view->actionButton()->text(), QStringLiteral("New Quote"));
    EXPECT_EQ(view->options().actionIcon, AppIcon::add);
    QTest::mouseClick(view->actionButton(), Qt::LeftButton);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(created, 1);
}

TEST_F(StatesTest, QuickBooksViewShowsRetryOnlyWithAnAction) {
    auto* bare = place(new QuickBooksNotConnectedView());
    EXPECT_EQ(bare->titleLabel()->text(), QStringLiteral("Not connected to QuickBooks"));
    EXPECT_EQ(bare->iconView()->iconSize(), 56);
    EXPECT_EQ(bare->options().actionRoute, std::optional(QStringLiteral("/quickbooks")));
    EXPECT_NE(bare->actionButton(), nullptr);
    EXPECT_EQ(bare->secondaryButton(), nullptr);
    auto* withRetry = place(new QuickBooksNotConnectedView([] {}));
    ASSERT_NE(withRetry->secondaryButton(), nullptr);
    EXPECT_EQ(withRetry->secondaryButton()->text(), QStringLiteral("Retry"));
}

TEST_F(StatesTest, ErrorStateHeadlineAndLines) {
    struct Case {
        const char* name;
        ErrorStateOptions options;
        QString headline;
        std::optional<QString> second;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, QStringLiteral("An error occurred"), std::nullopt},
        {"message only", {.message = QStringLiteral("Timed out")}, QStringLiteral("Timed out"), std::nullopt},
        {"both",
         {.title = QStringLiteral("Load failed"), .message = QStringLiteral("Timed out")},
         QStringLiteral("Load failed"),
         QStringLiteral("Timed out")},
        {"both compact",
         {.title = QStringLiteral("Load failed"), .message = QStringLiteral("Timed out"), .compact = true},
         QStringLiteral("Load failed"),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* view = place(new ErrorState(c.options));
        EXPECT_EQ(view->headlineLabel()->text(), c.headline);
        EXPECT_EQ(view->messageLabel() ? std::optional(view->messageLabel()->text()) : std::nullopt, c.second);
        EXPECT_EQ(view->retryButton(), nullptr);
        EXPECT_EQ(view->bottomGap(), c.options.compact ? 8 : 24);
        EXPECT_EQ(view->iconView()->iconSize(), c.options.compact ? 32 : 64);
        EXPECT_EQ(view->iconView()->color(), themeOf(view)->colorScheme.error);
        delete view;
    }
    int retried = 0;
    auto* retry = place(new ErrorState({.onRetry = [&] { ++retried; }}));
    ASSERT_NE(retry->retryButton(), nullptr);
    EXPECT_EQ(retry->retryButton()->text(), QStringLiteral("Try again"));
    EXPECT_FALSE(retry->retryButton()->icon().isNull());
    QTest::mouseClick(retry->retryButton(), Qt::LeftButton);
    EXPECT_EQ(retried, 1);
    auto* compact = place(new ErrorState({.onRetry = [] {}, .compact = true}));
    EXPECT_TRUE(compact->retryButton()->icon().isNull());
}

TEST_F(StatesTest, AsyncBuilderSwitchesBetweenLoaderDataAndError) {
    int retried = 0;
    auto* view =
        place(new AsyncBuilder<QString>([](const QString& text) { return new QLabel(text); }, [&] { ++retried; }));
    view->setValue(AsyncValue<QString>::loading());
    EXPECT_EQ(view->shown(), AsyncBuilderBase::Shown::loading);
    auto* loader = view->currentView()->findChild<AppLoader*>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->loader()->loaderSize(), 40);

    const auto data = AsyncValue<QString>::data(QStringLiteral("Price list A"));
    view->setValue(data);
    EXPECT_EQ(view->shown(), AsyncBuilderBase::Shown::data);
    EXPECT_EQ(qobject_cast<QLabel*>(view->currentView())->text(), QStringLiteral("Price list A"));

    // Reloading with the earlier value keeps showing it.
    view->setValue(AsyncValue<QString>::loading().copyWithPrevious(data));
    EXPECT_EQ(view->shown(), AsyncBuilderBase::Shown::data);

    view->setValue(AsyncValue<QString>::error(AppException(QStringLiteral("Price list not found"))));
    ASSERT_EQ(view->shown(), AsyncBuilderBase::Shown::error);
    auto* error = qobject_cast<ErrorState*>(view->currentView());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->headlineLabel()->text(), QStringLiteral("Price list not found"));
    ASSERT_NE(error->retryButton(), nullptr);
    QTest::mouseClick(error->retryButton(), Qt::LeftButton);
    EXPECT_EQ(retried, 1);
}

TEST_F(StatesTest, LoadersHaveTheirSizes) {
    auto* bare = place(new AppLoader(40));
    EXPECT_EQ(bare->sizeHint(), QSize(40, 40));
    EXPECT_EQ(bare->messageLabel(), nullptr);
    EXPECT_TRUE(bare->loader()->isAnimating());
    bare->hide();
    EXPECT_FALSE(bare->loader()->isAnimating());
    auto* withText = place(new AppLoader(60, QStringLiteral("Loading")));
    EXPECT_GT(withText->sizeHint().height(), 60 + 16);
    EXPECT_EQ(FullScreenLoader::pageColor(true).rgba(), 0xFF14191Cu);
    EXPECT_EQ(FullScreenLoader::pageColor(false).rgba(), 0xFFFAFAFAu);
}

}  // namespace
}  // namespace calvora
