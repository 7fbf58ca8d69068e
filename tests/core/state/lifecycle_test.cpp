// Life cycle of providers: auto-dispose and keep-alive, keep-alive links, scope reset
// and the end of the container.

#include "state_test_support.h"

#include "core/async/delay.h"
#include "core/async/detach.h"
#include "core/async/timeout.h"

#include <QStringList>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace calvora {
namespace {

using namespace std::chrono_literals;
using test::StateTest;

int nameBuilds = 0;
std::vector<int> disposedNames;
ManualTimerSource* lifecycleTimers = nullptr;

QString buildName(Ref& ref, int id) {
    ++nameBuilds;
    ref.onDispose([id] { disposedNames.push_back(id); });
    return QStringLiteral("project %1").arg(id);
}

const ProviderFamily<QString, int> projectNameProvider{
    "projectNameProvider", [](Ref ref, const int& id) { return buildName(ref, id); }, {.autoDispose = true}};
const ProviderFamily<QString, int> keptNameProvider{"keptNameProvider",
                                                    [](Ref ref, const int& id) { return buildName(ref, id); }};
const ProviderFamily<QString, int> titleProvider{
    "titleProvider",
    [](Ref ref, const int& id) { return ref.watch(projectNameProvider(id)).toUpper(); },
    {.autoDispose = true}};

class LifecycleTest : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        nameBuilds = 0;
        disposedNames.clear();
        lifecycleTimers = &timers;
    }
    ProviderSubscription follow(const auto& provider) {
        return c().listen(provider, [](const auto&, const auto&) {});
    }
};

TEST_F(LifecycleTest, AnUnwatchedAutoDisposeMemberIsDroppedAfterItsLastListener) {
    auto first = follow(projectNameProvider(1));
    auto second = follow(projectNameProvider(2));
    c().read(projectNameProvider(3));  // read once, never listened to
    first.close();
    EXPECT_TRUE(c().exists(projectNameProvider(1)));  // not before the event loop turns
    turn();
    EXPECT_FALSE(c().exists(projectNameProvider(1)));
    EXPECT_FALSE(c().exists(projectNameProvider(3)));
    EXPECT_TRUE(c().exists(projectNameProvider(2)));
    EXPECT_EQ(disposedNames, (std::vector<int>{1, 3}));

    EXPECT_EQ(c().read(projectNameProvider(1)), "project 1");
    EXPECT_EQ(nameBuilds, 4);
}

TEST_F(LifecycleTest, AListenerThatLeavesAndComesBackWithinATurnKeepsTheMember) {
    auto first = follow(projectNameProvider(1));
    first.close();
    auto again = follow(projectNameProvider(1));
    turn();
    EXPECT_TRUE(c().exists(projectNameProvider(1)));
    EXPECT_EQ(nameBuilds, 1);
    EXPECT_TRUE(disposedNames.empty());
}

TEST_F(LifecycleTest, KeepAliveMembersSurviveTheirListeners) {
    { auto listener = follow(keptNameProvider(7)); }
    timers.runAll();
    EXPECT_TRUE(c().exists(keptNameProvider(7)));
    EXPECT_TRUE(disposedNames.empty());
    EXPECT_EQ(c().read(keptNameProvider(7)), "project 7");
    EXPECT_EQ(nameBuilds, 1);
}

TEST_F(LifecycleTest, ADroppedDependentReleasesItsDependencies) {
    {
        auto title = follow(titleProvider(5));
        EXPECT_EQ(c().read(titleProvider(5)), "PROJECT 5");
    }
    timers.runAll();
    EXPECT_FALSE(c().exists(titleProvider(5)));
    EXPECT_FALSE(c().exists(projectNameProvider(5)));
    EXPECT_EQ(disposedNames, (std::vector<int>{5}));
    EXPECT_EQ(c().size(), 0u);
}

// Kept for 30 s after its last listener leaves, through a keep-alive link.
int settingsBuilds = 0;
const FutureProvider<int> invoiceSettingsProvider{
    "invoiceSettingsProvider",
    [](Ref ref) -> QCoro::Task<int> {
        auto link = ref.keepAlive();
        auto timer = std::make_shared<TimerHandle>();
        ref.onCancel(
            [link, timer]() mutable { *timer = lifecycleTimers->start(30s, [link]() mutable { link.close(); }); });
        ref.onResume([timer] { timer->cancel(); });
        ref.onDispose([timer] { timer->cancel(); });
        co_return ++settingsBuilds;
    },
    {.autoDispose = true}};

TEST_F(LifecycleTest, AKeepAliveLinkHoldsTheProviderUntilItIsClosed) {
    settingsBuilds = 0;
    auto first = follow(invoiceSettingsProvider);
    first.close();
    timers.advance(29s);
    EXPECT_TRUE(c().exists(invoiceSettingsProvider));
    auto second = follow(invoiceSettingsProvider);  // comes back in time: the timer stops
    timers.advance(60s);
    EXPECT_TRUE(c().exists(invoiceSettingsProvider));
    EXPECT_EQ(c().read(invoiceSettingsProvider).value(), 1);
    second.close();
    timers.advance(30s);
    EXPECT_FALSE(c().exists(invoiceSettingsProvider));
    EXPECT_EQ(settingsBuilds, 1);
}

// A notifier whose provider goes while one of its operations waits.
int savesApplied = 0;
class DraftNotifier : public Notifier<QString> {
public:
    explicit DraftNotifier(const int& id) : id_(id) {}
    QString build() override { return QStringLiteral("draft %1").arg(id_); }
    QCoro::Task<> save() {
        co_await delay(1000ms, *lifecycleTimers);
        if (!mounted()) {
            co_return;
        }
        ++savesApplied;
        setState(state() + QStringLiteral(" saved"));
    }

private:
    int id_;
};
const NotifierProviderFamily<DraftNotifier, int> draftProvider{"draftProvider", {.autoDispose = true}};

TEST_F(LifecycleTest, ANotifierOperationThatOutlivesItsProviderFindsItUnmounted) {
    savesApplied = 0;
    QCoro::Task<> saving;
    {
        auto listener = follow(draftProvider(4));
        auto& draft = c().notifier(draftProvider(4));
        saving = draft.save();
        EXPECT_TRUE(draft.mounted());
    }
    turn();
    EXPECT_FALSE(c().exists(draftProvider(4)));
    timers.advance(1000ms);
    EXPECT_TRUE(saving.isReady());
    EXPECT_EQ(savesApplied, 0);

    auto listener = follow(draftProvider(4));
    auto kept = c().notifier(draftProvider(4)).save();
    timers.advance(1000ms);
    EXPECT_EQ(c().read(draftProvider(4)), "draft 4 saved");
}

// A notifier rebuilt over and over, some of its instances with an operation still
// waiting: each one replaced goes once the event loop turns or, when an operation of
// its own is suspended, once that operation ends (and the operation touches nothing).
int liveTickers = 0;
int staleTicks = 0;
class TickerNotifier : public Notifier<int> {
public:
    TickerNotifier() { ++liveTickers; }
    ~TickerNotifier() override { --liveTickers; }
    int build() override { return 0; }
    QCoro::Task<> tickLater() {
        co_await delay(100ms, *lifecycleTimers);
        if (!mounted()) {
            ++staleTicks;
            co_return;
        }
        setState(state() + 1);
    }
};
const NotifierProvider<TickerNotifier> tickerProvider{"tickerProvider"};

TEST_F(LifecycleTest, ReplacedNotifiersAreFreedOnceNoOperationOfTheirsWaits) {
    liveTickers = 0;
    staleTicks = 0;
    int heard = 0;
    auto listener = c().listen(tickerProvider, [&heard](const auto&, const auto&) { ++heard; });
    constexpr int rebuilds = 10000;
    constexpr int waitingEvery = 1000;
    int mostAlive = 0;
    for (int i = 1; i <= rebuilds; ++i) {
        if (i % waitingEvery == 0) {
            (void)c().notifier(tickerProvider).tickLater();  // left waiting, then replaced
        }
        c().invalidate(tickerProvider);
        turn();
        mostAlive = std::max(mostAlive, liveTickers);
    }
    constexpr int waiting = rebuilds / waitingEvery;
    // The live notifier and those whose operation still waits; none of the others.
    EXPECT_LE(mostAlive, waiting + 2);
    EXPECT_EQ(liveTickers, waiting + 1);
    heard = 0;

    timers.advance(100ms);
    EXPECT_EQ(staleTicks, waiting);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(c().read(tickerProvider), 0);
    EXPECT_EQ(liveTickers, 1);

    // The live one still works as before.
    (void)c().notifier(tickerProvider).tickLater();
    timers.advance(100ms);
    EXPECT_EQ(c().read(tickerProvider), 1);
    EXPECT_EQ(heard, 1);
    container.reset();
    EXPECT_EQ(liveTickers, 0);
}

// -------------------------------------------------------------------------------
// Waits of a build that is over: the delays and time-outs a build started on its
// provider's timers end with the build, so no coroutine stays suspended on them.

int liveFrames = 0;
int bodiesRunOn = 0;
int stoppedWaits = 0;
// Where the raced task of a time-out waits: nowhere the provider reaches.
ManualTimerSource* elsewhere = nullptr;

// Lives as long as the coroutine frame that holds it.
struct FrameProbe {
    FrameProbe() { ++liveFrames; }
    ~FrameProbe() { --liveFrames; }
    FrameProbe(const FrameProbe&) = delete;
    FrameProbe& operator=(const FrameProbe&) = delete;
};

enum class WaitKind { delay, delayWithToken, timeout };
WaitKind waitKind = WaitKind::delay;

// True when the code after the wait should run on.
QCoro::Task<bool> waitAnHour(TimerSource& timers) {
    FrameProbe probe;
    switch (waitKind) {
        case WaitKind::delay:
            co_await delay(1h, timers);
            break;
        case WaitKind::delayWithToken:
            if (!co_await delay(1h, CancellationToken(), timers)) {
                ++stoppedWaits;
                co_return false;
            }
            break;
        case WaitKind::timeout:
            co_await withTimeout(delay(2h, *elsewhere), 1h, "late", timers);
            break;
    }
    co_return true;
}

class GenerationNotifier : public Notifier<int> {
public:
    int build() override { return 0; }
};
const NotifierProvider<GenerationNotifier> waitGenerationProvider{"waitGenerationProvider"};

// A notifier whose build starts a wait without awaiting it, and a provider whose body
// awaits one; both rebuilt when the generation changes.
class WaitingNotifier : public Notifier<int> {
public:
    int build() override {
        ref().watch(waitGenerationProvider);
        detach(waitThenCount(), "waiting notifier");
        return 0;
    }
    QCoro::Task<> waitThenCount() {
        FrameProbe probe;
        if (co_await waitAnHour(ref().timers())) {
            ++bodiesRunOn;
        }
    }
};
const NotifierProvider<WaitingNotifier> waitingNotifierProvider{"waitingNotifierProvider", {.autoDispose = true}};

QCoro::Task<int> waitingBody(Ref ref) {
    FrameProbe probe;
    ref.watch(waitGenerationProvider);
    if (co_await waitAnHour(ref.timers())) {
        ++bodiesRunOn;
    }
    co_return 1;
}
const FutureProvider<int> waitingFutureProvider{
    "waitingFutureProvider", [](Ref ref) { return waitingBody(ref); }, {.autoDispose = true}};

enum class BuildEnd { containerEnds, invalidated, autoDisposed, dependencyChanged };

struct WaitEndCase {
    const char* name;
    bool notifier;
    WaitKind wait;
    BuildEnd end;
};

void PrintTo(const WaitEndCase& c, std::ostream* os) {
    *os << c.name;
}

class BuildWaitsTest : public LifecycleTest, public ::testing::WithParamInterface<WaitEndCase> {
protected:
    void SetUp() override {
        LifecycleTest::SetUp();
        liveFrames = 0;
        bodiesRunOn = 0;
        stoppedWaits = 0;
        elsewhere = &raceClock;
    }
    void TearDown() override {
        LifecycleTest::TearDown();
        raceClock.runAll();  // the abandoned raced task ends on its own clock
    }
    ManualTimerSource raceClock;
};

TEST_P(BuildWaitsTest, EndWithTheBuildAndFreeTheirCoroutines) {
    const auto& param = GetParam();
    waitKind = param.wait;
    auto listener = param.notifier ? follow(waitingNotifierProvider) : follow(waitingFutureProvider);
    EXPECT_EQ(liveFrames, 2);
    turn();
    EXPECT_EQ(liveFrames, 2);  // an event loop turn alone ends nothing

    switch (param.end) {
        case BuildEnd::containerEnds:
            container.reset();
            // No later turn comes: the waits end at once.
            EXPECT_EQ(liveFrames, 0);
            break;
        case BuildEnd::autoDisposed:
            listener.close();
            turn();
            EXPECT_FALSE(param.notifier ? c().exists(waitingNotifierProvider) : c().exists(waitingFutureProvider));
            EXPECT_EQ(liveFrames, 0);
            break;
        case BuildEnd::invalidated:
        case BuildEnd::dependencyChanged:
            if (param.end == BuildEnd::invalidated) {
                param.notifier ? c().invalidate(waitingNotifierProvider) : c().invalidate(waitingFutureProvider);
            } else {
                c().notifier(waitGenerationProvider).setState(1);
            }
            // Rebuilt at once; the old build's waits end from the event loop, not inside the
            // call that ended the build.
            EXPECT_EQ(liveFrames, 4);
            turn();
            EXPECT_EQ(liveFrames, 2);
            container.reset();
            EXPECT_EQ(liveFrames, 0);
            break;
    }
    EXPECT_EQ(bodiesRunOn, 0);
    const bool rebuilt = param.end == BuildEnd::invalidated || param.end == BuildEnd::dependencyChanged;
    EXPECT_EQ(stoppedWaits, param.wait != WaitKind::delayWithToken ? 0 : rebuilt ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildWaitsTest,
    ::testing::Values(
        WaitEndCase{"notifierDelayContainerEnds", true, WaitKind::delay, BuildEnd::containerEnds},
        WaitEndCase{"notifierTokenDelayContainerEnds", true, WaitKind::delayWithToken, BuildEnd::containerEnds},
        WaitEndCase{"notifierTimeoutContainerEnds", true, WaitKind::timeout, BuildEnd::containerEnds},
        WaitEndCase{"notifierDelayInvalidated", true, WaitKind::delay, BuildEnd::invalidated},
        WaitEndCase{"notifierTimeoutAutoDisposed", true, WaitKind::timeout, BuildEnd::autoDisposed},
        WaitEndCase{"notifierTokenDelayDependencyChanged", true, WaitKind::delayWithToken, BuildEnd::dependencyChanged},
        WaitEndCase{"bodyDelayContainerEnds", false, WaitKind::delay, BuildEnd::containerEnds},
        WaitEndCase{"bodyTimeoutInvalidated", false, WaitKind::timeout, BuildEnd::invalidated},
        WaitEndCase{"bodyTokenDelayAutoDisposed", false, WaitKind::delayWithToken, BuildEnd::autoDisposed},
        WaitEndCase{"bodyDelayDependencyChanged", false, WaitKind::delay, BuildEnd::dependencyChanged}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// -------------------------------------------------------------------------------
// Scope reset

QString signedInUser;
int themeBuilds = 0;
const FutureProvider<QString> userSettingsProvider{"userSettingsProvider",
                                                   [](Ref) -> QCoro::Task<QString> {
                                                       const QString user = signedInUser;
                                                       co_await delay(100ms, *lifecycleTimers);
                                                       co_return user + QStringLiteral(" settings");
                                                   },
                                                   {.scope = &userScope}};

class FavoritesNotifier : public Notifier<QStringList> {
public:
    QStringList build() override { return {signedInUser + QStringLiteral(":favourite")}; }
};
const NotifierProvider<FavoritesNotifier> favoritesProvider{"favoritesProvider", {.scope = &userScope}};
const ProviderFamily<QString, int> userProjectProvider{
    "userProjectProvider",
    [](Ref, const int& id) { return signedInUser + QStringLiteral(" project %1").arg(id); },
    {.scope = &userScope}};
const Provider<QString> themeProvider{"themeProvider", [](Ref) {
                                          ++themeBuilds;
                                          return QStringLiteral("dark");
                                      }};

TEST_F(LifecycleTest, AScopeResetDropsEveryUserScopedHolderAndNothingElse) {
    signedInUser = "ana";
    themeBuilds = 0;
    std::vector<QString> shown;
    auto settings = c().listen(userSettingsProvider, [&](const auto&, const AsyncValue<QString>& next) {
        shown.push_back(next.valueOrNull() ? *next.valueOrNull() : QStringLiteral("(nothing)"));
    });
    timers.advance(100ms);
    auto* anasFavorites = &c().notifier(favoritesProvider);
    EXPECT_EQ(c().read(favoritesProvider), QStringList{"ana:favourite"});
    EXPECT_EQ(c().read(userProjectProvider(1)), "ana project 1");
    c().read(themeProvider);

    signedInUser = "bob";
    c().resetScope(userScope);
    // The watched holder loads again at once, showing nothing of the previous user.
    EXPECT_TRUE(c().read(userSettingsProvider).isLoading());
    EXPECT_FALSE(c().read(userSettingsProvider).hasValue());
    EXPECT_FALSE(anasFavorites->mounted());
    timers.advance(100ms);
    EXPECT_EQ(shown, (std::vector<QString>{"ana settings", "(nothing)", "bob settings"}));
    EXPECT_EQ(c().read(favoritesProvider), QStringList{"bob:favourite"});
    EXPECT_EQ(c().read(userProjectProvider(1)), "bob project 1");
    c().read(themeProvider);
    EXPECT_EQ(themeBuilds, 1);
}

// -------------------------------------------------------------------------------

TEST_F(LifecycleTest, TheEndOfTheContainerDisposesEverythingAndLeavesSubscriptionsHarmless) {
    auto listener = follow(keptNameProvider(1));
    c().read(projectNameProvider(2));
    container.reset();
    std::sort(disposedNames.begin(), disposedNames.end());
    EXPECT_EQ(disposedNames, (std::vector<int>{1, 2}));
    EXPECT_FALSE(listener.isActive());
    listener.close();
}

}  // namespace
}  // namespace calvora
