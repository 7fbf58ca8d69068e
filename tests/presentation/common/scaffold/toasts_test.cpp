#include <gtest/gtest.h>

#include <QTest>

#include "core/theme/app_theme.h"
#include "presentation/common/scaffold/shell_colors.h"
#include "presentation/common/scaffold/slide_down_banner.h"
#include "scaffold_test_support.h"

namespace calvora {
namespace {

using namespace scaffold_test;

struct ToastState {
    std::optional<MessageToast> message;
    std::optional<NotificationToast> notification;
    bool operator==(const ToastState&) const = default;
};

class TestToastNotifier : public Notifier<ToastState> {
public:
    ToastState build() override { return {}; }
};
inline const NotifierProvider<TestToastNotifier> testToastProvider{"testToastProvider"};

// Toast hooks that record dismissals and openings; `hooks()` is for a container's options.
struct ToastHooks {
    int messageDismissals = 0;
    int notificationDismissals = 0;
    std::vector<QString> opened;

    Override asOverride() {
        ShellViewHooks hooks;
        hooks.messageToast = [](ConsumerRef& ref) { return ref.watch(testToastProvider).message; };
        hooks.notificationToast = [](ConsumerRef& ref) { return ref.watch(testToastProvider).notification; };
        hooks.dismissMessageToast = [this](ProviderContainer& container) {
            ++messageDismissals;
            container.notifier(testToastProvider).update([](ToastState s) {
                s.message.reset();
                return s;
            });
        };
        hooks.dismissNotificationToast = [this](ProviderContainer& container) {
            ++notificationDismissals;
            container.notifier(testToastProvider).update([](ToastState s) {
                s.notification.reset();
                return s;
            });
        };
        hooks.openMessage = [this](QWidget*, ProviderContainer&, const MessageToast& m) {
            opened.push_back(m.conversationId);
        };
        return withHooks(std::move(hooks));
    }
};

MessageToast chat(const QString& id, ChatMessageKind kind = ChatMessageKind::text) {
    return {.kind = kind,
            .content = QStringLiteral("Are the slabs in?"),
            .senderName = QStringLiteral("Dana"),
            .conversationId = id};
}

TEST(Toasts, MessagePreviewsByKind) {
    MessageToast m = chat("1");
    EXPECT_EQ(messagePreview(m), QStringLiteral("Are the slabs in?"));
    m.kind = ChatMessageKind::image;
    EXPECT_EQ(messagePreview(m), QStringLiteral("📷 Photo"));
    m.kind = ChatMessageKind::audio;
    EXPECT_EQ(messagePreview(m), QStringLiteral("🎤 Audio"));
    m.kind = ChatMessageKind::file;
    EXPECT_EQ(messagePreview(m), QStringLiteral("📎 File"));
    m.fileName = QStringLiteral("plan.pdf");
    EXPECT_EQ(messagePreview(m), QStringLiteral("📎 plan.pdf"));
}

TEST(Toasts, NotificationLookByKind) {
    const AppThemeData theme = AppTheme::lightTheme();
    EXPECT_EQ(notificationToastLook(NotificationToastKind::quoteAccepted, theme).accent,
              ShellColors::notificationSuccess());
    EXPECT_EQ(notificationToastLook(NotificationToastKind::activityReminder, theme).icon, AppIcon::alarm);
    EXPECT_EQ(notificationToastLook(NotificationToastKind::clientMessage, theme).icon, AppIcon::supportAgent);
    EXPECT_EQ(notificationToastLook(NotificationToastKind::other, theme).accent, theme.colorScheme.primary);
}

TEST(SlideDownBanner, TapRunsTapOnlyAndDismissRunsDismiss) {
    int taps = 0;
    int dismissals = 0;
    auto host = std::make_unique<QWidget>();
    host->resize(800, 600);
    auto* banner = new SlideDownBanner(
        {.title = "T", .subtitle = "S", .onTap = [&] { ++taps; }, .onDismiss = [&] { ++dismissals; }}, host.get());
    banner->placeIn(host->rect());
    host->show();
    EXPECT_TRUE(banner->isAutoDismissPending());
    banner->handleTap();
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(banner->isAutoDismissPending());
    EXPECT_TRUE(waitUntil([&] { return banner->progress() <= 0.0; }, 2000));
    EXPECT_EQ(dismissals, 0);

    auto* second = new SlideDownBanner({.title = "T", .onDismiss = [&] { ++dismissals; }}, host.get());
    second->placeIn(host->rect());
    second->show();
    second->dragUpdate(-10);  // not more than 10: stays
    EXPECT_FALSE(second->isLeaving());
    second->dragUpdate(-11);
    EXPECT_TRUE(second->isLeaving());
    EXPECT_TRUE(waitUntil([&] { return dismissals == 1; }, 2000));
}

TEST(SlideDownBanner, TimerDismissesAndRemovalCancelsIt) {
    int dismissals = 0;
    auto host = std::make_unique<QWidget>();
    host->resize(800, 600);
    auto* banner = new SlideDownBanner(
        {.title = "T", .onDismiss = [&] { ++dismissals; }, .duration = std::chrono::milliseconds(30)}, host.get());
    banner->placeIn(host->rect());
    host->show();
    EXPECT_TRUE(waitUntil([&] { return dismissals == 1; }, 3000));

    auto* removed = new SlideDownBanner(
        {.title = "T", .onDismiss = [&] { ++dismissals; }, .duration = std::chrono::milliseconds(30)}, host.get());
    removed->show();
    delete removed;
    QTest::qWait(80);
    EXPECT_EQ(dismissals, 1);
}

TEST(MessageBannerOverlay, ChatToastHidesNotificationUntilItIsGone) {
    ToastHooks hooks;
    ProviderContainer container({.overrides = {hooks.asOverride()}});
    auto* overlay = new MessageBannerOverlay(container, new QWidget);
    auto window = windowWith(overlay, 900, 600);
    window->show();
    EXPECT_EQ(overlay->currentBanner(), nullptr);

    int opened = 0;
    container.notifier(testToastProvider)
        .setState({.message = chat("42"),
                   .notification = NotificationToast{.kind = NotificationToastKind::quoteAccepted,
                                                     .title = QStringLiteral("Quote accepted"),
                                                     .message = QStringLiteral("Q-12"),
                                                     .open = [&](QWidget*) { ++opened; }}});
    QCoreApplication::processEvents();
    ASSERT_NE(overlay->currentBanner(), nullptr);
    EXPECT_EQ(overlay->currentBanner()->titleText(), QStringLiteral("Dana"));

    // Tapping the chat toast dismisses it first and then opens its conversation.
    overlay->currentBanner()->handleTap();
    QCoreApplication::processEvents();
    EXPECT_EQ(hooks.messageDismissals, 1);
    EXPECT_EQ(hooks.opened, std::vector<QString>{QStringLiteral("42")});
    ASSERT_NE(overlay->currentBanner(), nullptr);
    EXPECT_EQ(overlay->currentBanner()->titleText(), QStringLiteral("Quote accepted"));

    overlay->currentBanner()->dismiss();
    EXPECT_TRUE(waitUntil([&] { return hooks.notificationDismissals == 1; }, 2000));
    EXPECT_TRUE(waitUntil([&] { return overlay->currentBanner() == nullptr; }, 2000));
    EXPECT_EQ(opened, 0);
}

}  // namespace
}  // namespace calvora
