// Synchronous providers and notifiers: the dependency graph, listeners, invalidation,
// errors and overrides.

#include "state_test_support.h"

#include <QString>

#include <functional>
#include <optional>
#include <ostream>
#include <utility>
#include <string>
#include <thread>
#include <vector>

namespace calvora {
namespace {

using test::StateTest;

std::vector<std::string> graphLog;
int parityBuilds = 0;

class CountNotifier : public Notifier<int> {
public:
    int build() override { return 0; }
    void set(int value) { setState(value); }
};
const NotifierProvider<CountNotifier> countProvider{"countProvider"};

const Provider<int> doubledProvider{"doubledProvider", [](Ref ref) {
                                        graphLog.push_back("build doubled");
                                        return ref.watch(countProvider) * 2;
                                    }};
const Provider<int> plusOneProvider{"plusOneProvider", [](Ref ref) {
                                        graphLog.push_back("build plusOne");
                                        return ref.watch(doubledProvider) + 1;
                                    }};

const Provider<int> leftProvider{"leftProvider", [](Ref ref) {
                                     graphLog.push_back("build left");
                                     return ref.watch(countProvider) + 1;
                                 }};
const Provider<int> rightProvider{"rightProvider", [](Ref ref) {
                                      graphLog.push_back("build right");
                                      return ref.watch(countProvider) + 2;
                                  }};
const Provider<int> sumProvider{"sumProvider", [](Ref ref) {
                                    graphLog.push_back("build sum");
                                    return ref.watch(leftProvider) + ref.watch(rightProvider);
                                }};

const Provider<int> parityProvider{"parityProvider", [](Ref ref) {
                                       ++parityBuilds;
                                       return ref.watch(countProvider) % 2;
                                   }};
const Provider<QString> parityTextProvider{"parityTextProvider", [](Ref ref) {
                                               graphLog.push_back("build parityText");
                                               return ref.watch(parityProvider) ? QStringLiteral("odd")
                                                                                : QStringLiteral("even");
                                           }};

const Provider<QString> sizeClassProvider{"sizeClassProvider", [](Ref ref) {
                                              graphLog.push_back("build sizeClass");
                                              return ref.watch(countProvider.select([](int v) { return v > 5; }))
                                                         ? QStringLiteral("large")
                                                         : QStringLiteral("small");
                                          }};

class GraphTest : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        graphLog.clear();
        parityBuilds = 0;
    }
    template <typename P>
    ProviderSubscription logChanges(const P& provider, std::string name) {
        return c().listen(provider, [this, name](const auto& previous, const auto& next) {
            graphLog.push_back("heard " + name + " " + (previous ? std::to_string(*previous) : "none") + "->" +
                               std::to_string(next));
        });
    }
};

TEST_F(GraphTest, ADependencyChainUpdatesOnceInOrder) {
    auto plusOne = logChanges(plusOneProvider, "plusOne");
    auto doubled = logChanges(doubledProvider, "doubled");
    EXPECT_EQ(graphLog, (std::vector<std::string>{"build plusOne", "build doubled"}));
    graphLog.clear();

    c().notifier(countProvider).set(3);
    EXPECT_EQ(graphLog,
              (std::vector<std::string>{"build doubled", "heard doubled 0->6", "build plusOne", "heard plusOne 1->7"}));
    EXPECT_EQ(c().read(plusOneProvider), 7);
}

TEST_F(GraphTest, ADiamondRebuildsItsJoinOnce) {
    auto sum = logChanges(sumProvider, "sum");
    graphLog.clear();
    c().notifier(countProvider).set(10);
    EXPECT_EQ(graphLog, (std::vector<std::string>{"build left", "build right", "build sum", "heard sum 3->23"}));
}

TEST_F(GraphTest, AProviderThatComputesAnEqualValueStopsThePropagation) {
    auto text = c().listen(parityTextProvider, [](const auto&, const auto&) { graphLog.push_back("heard text"); });
    graphLog.clear();
    c().notifier(countProvider).set(2);  // parity stays 0
    EXPECT_EQ(parityBuilds, 2);
    EXPECT_TRUE(graphLog.empty());
    c().notifier(countProvider).set(3);
    EXPECT_EQ(graphLog, (std::vector<std::string>{"build parityText", "heard text"}));
}

TEST_F(GraphTest, ASelectionRebuildsOnlyWhenTheSelectedPartChanges) {
    auto size = c().listen(sizeClassProvider,
                           [](const auto&, const QString& next) { graphLog.push_back("heard " + next.toStdString()); });
    graphLog.clear();
    for (int value : {1, 2, 5, 6, 7, 3}) {
        c().notifier(countProvider).set(value);
    }
    EXPECT_EQ(graphLog, (std::vector<std::string>{"build sizeClass", "heard large", "build sizeClass", "heard small"}));

    std::vector<std::string> parts;
    auto selected = c().listen(
        countProvider.select([](int v) { return v / 10; }), [&](const std::optional<int>& previous, const int& next) {
            parts.push_back((previous ? std::to_string(*previous) : "none") + "->" + std::to_string(next));
        });
    for (int value : {4, 12, 15, 31}) {
        c().notifier(countProvider).set(value);
    }
    EXPECT_EQ(parts, (std::vector<std::string>{"0->1", "1->3"}));
    EXPECT_EQ(c().read(countProvider.select([](int v) { return v / 10; })), 3);
}

TEST_F(GraphTest, EveryNotifierAssignmentNotifiesEvenOfAnEqualValue) {
    auto count = logChanges(countProvider, "count");
    c().notifier(countProvider).set(4);
    c().notifier(countProvider).set(4);
    EXPECT_EQ(graphLog, (std::vector<std::string>{"heard count 0->4", "heard count 4->4"}));
}

class QuietNotifier : public Notifier<int> {
public:
    int build() override { return 0; }

protected:
    bool updateShouldNotify(const int& previous, const int& next) const override { return previous != next; }
};
const NotifierProvider<QuietNotifier> quietProvider{"quietProvider"};

TEST_F(GraphTest, ANotifierMayFilterAssignments) {
    auto quiet = logChanges(quietProvider, "quiet");
    c().notifier(quietProvider).setState(0);
    c().notifier(quietProvider).setState(1);
    c().notifier(quietProvider).update([](int v) { return v + 1; });
    EXPECT_EQ(graphLog, (std::vector<std::string>{"heard quiet 0->1", "heard quiet 1->2"}));
}

TEST_F(GraphTest, ListenReportsPreviousAndNextButNotTheValueCurrentWhenAttached) {
    c().notifier(countProvider).set(1);
    auto plain = logChanges(countProvider, "plain");
    auto immediate =
        c().listen(countProvider,
                   [](const std::optional<int>& previous, const int& next) {
                       graphLog.push_back("heard immediate " + (previous ? std::to_string(*previous) : "none") + "->" +
                                          std::to_string(next));
                   },
                   {.fireImmediately = true});
    c().notifier(countProvider).set(2);
    plain.close();
    EXPECT_FALSE(plain.isActive());
    c().notifier(countProvider).set(3);
    EXPECT_EQ(graphLog, (std::vector<std::string>{"heard immediate none->1", "heard plain 1->2", "heard immediate 1->2",
                                                  "heard immediate 2->3"}));
}

// Listeners that change the value while the others are still being told of a change.
// Every listener must hear each change with its own pair, in the order of the changes.
struct NestedChangeCase {
    const char* name;
    int listeners;
    // (listener, value): on hearing `value`, that listener sets value + 1.
    std::vector<std::pair<int, int>> writes;
    std::vector<std::string> heard;
};

void PrintTo(const NestedChangeCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class NestedChangeTest : public StateTest, public ::testing::WithParamInterface<NestedChangeCase> {};

TEST_P(NestedChangeTest, EachListenerHearsEveryChangeWithItsOwnPairInOrder) {
    const NestedChangeCase& testCase = GetParam();
    std::vector<std::string> heard;
    std::vector<ProviderSubscription> subscriptions;
    for (int index = 0; index < testCase.listeners; ++index) {
        const std::string name(1, char('A' + index));
        subscriptions.push_back(c().listen(countProvider, [this, &heard, &testCase, index, name](
                                                              const std::optional<int>& previous, const int& next) {
            heard.push_back(name + " " + (previous ? std::to_string(*previous) : "none") + ">" + std::to_string(next));
            for (const auto& [writer, value] : testCase.writes) {
                if (writer == index && next == value) {
                    c().notifier(countProvider).set(value + 1);
                }
            }
        }));
    }
    c().notifier(countProvider).set(1);
    EXPECT_EQ(heard, testCase.heard);
    EXPECT_EQ(c().read(countProvider), 1 + int(testCase.writes.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NestedChangeTest,
    ::testing::Values(
        NestedChangeCase{"firstOfTwoWrites", 2, {{0, 1}}, {"A 0>1", "B 0>1", "A 1>2", "B 1>2"}},
        NestedChangeCase{"lastOfTwoWrites", 2, {{1, 1}}, {"A 0>1", "B 0>1", "A 1>2", "B 1>2"}},
        NestedChangeCase{"middleOfThreeWrites", 3, {{1, 1}}, {"A 0>1", "B 0>1", "C 0>1", "A 1>2", "B 1>2", "C 1>2"}},
        NestedChangeCase{"twoOfThreeWriteInTurn",
                         3,
                         {{2, 1}, {0, 2}},
                         {"A 0>1", "B 0>1", "C 0>1", "A 1>2", "B 1>2", "C 1>2", "A 2>3", "B 2>3", "C 2>3"}},
        NestedChangeCase{"firstOfThreeWritesTwice",
                         3,
                         {{0, 1}, {0, 2}},
                         {"A 0>1", "B 0>1", "C 0>1", "A 1>2", "B 1>2", "C 1>2", "A 2>3", "B 2>3", "C 2>3"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// What read and watch give is the value at that moment; a later change, across an
// await above all, does not reach into it.
const Provider<int> sameAsCountProvider{"sameAsCountProvider", [](Ref ref) { return ref.watch(countProvider); }};

TEST_F(GraphTest, AReadValueStaysAsItWasWhenTheProviderChanges) {
    struct Reader {
        const char* name;
        std::function<int(ProviderContainer&, const std::function<void()>&)> readThenChange;
    };
    const std::vector<Reader> readers{
        {"container read",
         [](ProviderContainer& c, const auto& change) {
             const auto& seen = c.read(countProvider);
             change();
             return seen;
         }},
        {"read of a derived provider",
         [](ProviderContainer& c, const auto& change) {
             const auto& seen = c.read(sameAsCountProvider);
             change();
             return seen;
         }},
        {"refresh",
         [](ProviderContainer& c, const auto& change) {
             const auto& seen = c.refresh(sameAsCountProvider);
             change();
             return seen;
         }},
    };
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.name);
        c().notifier(countProvider).set(1);
        auto keepWatched = c().listen(sameAsCountProvider, [](const auto&, const auto&) {});
        const int seen = reader.readThenChange(c(), [this] { c().notifier(countProvider).set(2); });
        EXPECT_EQ(seen, 1);
        EXPECT_EQ(c().read(sameAsCountProvider), 2);
    }
}

TEST_F(GraphTest, InvalidateRebuildsAtOnceWhenWatchedAndOtherwiseOnTheNextRead) {
    auto watched = logChanges(doubledProvider, "doubled");
    c().read(plusOneProvider);  // read once, not watched
    graphLog.clear();

    c().invalidate(doubledProvider);
    // doubled rebuilt at once (watched); plusOne only marked.
    EXPECT_EQ(graphLog, (std::vector<std::string>{"build doubled"}));
    c().invalidate(plusOneProvider);
    EXPECT_EQ(graphLog.size(), 1u);
    EXPECT_EQ(c().read(plusOneProvider), 1);
    EXPECT_EQ(graphLog.back(), "build plusOne");
    EXPECT_EQ(c().refresh(plusOneProvider), 1);
    EXPECT_EQ(std::count(graphLog.begin(), graphLog.end(), "build plusOne"), 2);
}

// Copies each new count into its own state, as holders that follow another do.
int mirrorBuilds = 0;
class MirrorNotifier : public Notifier<std::vector<int>> {
public:
    std::vector<int> build() override {
        ++mirrorBuilds;
        ref().listen(countProvider, [this](const std::optional<int>&, const int& next) {
            auto seen = state();
            seen.push_back(next);
            setState(std::move(seen));
        });
        return {};
    }
};
const NotifierProvider<MirrorNotifier> mirrorProvider{"mirrorProvider"};

TEST_F(GraphTest, AListenerSetUpByABuildEndsWithThatBuild) {
    mirrorBuilds = 0;
    c().notifier(countProvider).set(1);
    c().read(mirrorProvider);  // attached now: the current 1 is not reported
    c().notifier(countProvider).set(2);
    c().notifier(countProvider).set(3);
    EXPECT_EQ(c().read(mirrorProvider), (std::vector<int>{2, 3}));

    c().invalidate(mirrorProvider);
    c().read(mirrorProvider);
    c().notifier(countProvider).set(4);
    // Only the new build's listener heard 4; the old one is gone.
    EXPECT_EQ(c().read(mirrorProvider), (std::vector<int>{4}));
    EXPECT_EQ(mirrorBuilds, 2);
}

// -------------------------------------------------------------------------------
// Failures

int brokenBuilds = 0;
const Provider<int> brokenProvider{"brokenProvider", [](Ref) -> int {
                                       ++brokenBuilds;
                                       throw test::FakeHttpError(503);
                                   }};
const Provider<int> onBrokenProvider{"onBrokenProvider", [](Ref ref) { return ref.watch(brokenProvider) + 1; }};
const Provider<int> logicBugProvider{"logicBugProvider", [](Ref) -> int { throw std::out_of_range("index 7 of 3"); }};

TEST_F(GraphTest, AFailedProviderRethrowsItsErrorAndOnlyItRetries) {
    brokenBuilds = 0;
    container = makeContainer({}, defaultRetry);
    std::vector<std::string> errors;
    auto sub = c().listen(onBrokenProvider, [](const auto&, const auto&) {},
                          {.onError = [&](const std::exception_ptr& e) { errors.push_back(describeError(e)); }});
    EXPECT_THROW(c().read(brokenProvider), test::FakeHttpError);
    // The dependent shows the original error, not a wrapper.
    EXPECT_THROW(c().read(onBrokenProvider), test::FakeHttpError);
    EXPECT_EQ(brokenBuilds, 1);
    ASSERT_EQ(timers.startedDelays().size(), 1u);  // one retry timer: the broken one's

    timers.advance(Milliseconds(200));
    EXPECT_EQ(brokenBuilds, 2);
    EXPECT_EQ(errors, (std::vector<std::string>{"HTTP 503"}));
    EXPECT_EQ(timers.startedDelays().back(), Milliseconds(400));

    // Programming errors are never retried.
    const auto started = timers.startedDelays().size();
    EXPECT_THROW(c().read(logicBugProvider), std::out_of_range);
    EXPECT_EQ(timers.startedDelays().size(), started);
}

// Member n watches member 1 - n: a circle.
const ProviderFamily<int, int> circleProvider{"circleProvider",
                                              [](Ref ref, const int& n) { return ref.watch(circleProvider(1 - n)); }};

TEST_F(GraphTest, ACircleOfProvidersIsReportedNotFollowed) {
    EXPECT_THROW(c().read(circleProvider(0)), CircularDependencyError);
}

// -------------------------------------------------------------------------------
// Families and overrides

struct RangeKey {
    QString user;
    int from = 0;
    int to = 0;
    bool operator==(const RangeKey&) const = default;
};
size_t qHash(const RangeKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.user, key.from, key.to);
}

int rangeBuilds = 0;
const ProviderFamily<QString, RangeKey> rangeLabelProvider{
    "rangeLabelProvider", [](Ref, const RangeKey& key) {
        ++rangeBuilds;
        return key.user + QStringLiteral(":%1-%2").arg(key.from).arg(key.to);
    }};
const ProviderFamily<int, std::optional<QString>> searchCountProvider{
    "searchCountProvider", [](Ref, const std::optional<QString>& search) { return search ? int(search->size()) : -1; }};
const ProviderFamily<int, std::tuple<QString, int>> tupleKeyProvider{
    "tupleKeyProvider",
    [](Ref, const std::tuple<QString, int>& key) { return int(std::get<0>(key).size()) + std::get<1>(key); }};

TEST_F(GraphTest, FamilyMembersAreKeyedByValue) {
    rangeBuilds = 0;
    EXPECT_EQ(c().read(rangeLabelProvider({"ana", 1, 5})), "ana:1-5");
    EXPECT_EQ(c().read(rangeLabelProvider({"ana", 1, 5})), "ana:1-5");
    EXPECT_EQ(c().read(rangeLabelProvider({"ana", 2, 5})), "ana:2-5");
    EXPECT_EQ(rangeBuilds, 2);
    EXPECT_EQ(c().read(tupleKeyProvider({QStringLiteral("abc"), 4})), 7);
    EXPECT_EQ(c().read(searchCountProvider(std::nullopt)), -1);
    EXPECT_EQ(c().read(searchCountProvider(QStringLiteral("oak"))), 3);
    EXPECT_TRUE(c().exists(rangeLabelProvider));
    EXPECT_TRUE(c().exists(rangeLabelProvider({"ana", 2, 5})));
    EXPECT_FALSE(c().exists(rangeLabelProvider({"bob", 2, 5})));

    // Invalidating the family reaches every member.
    c().invalidate(rangeLabelProvider);
    c().read(rangeLabelProvider({"ana", 1, 5}));
    c().read(rangeLabelProvider({"ana", 2, 5}));
    EXPECT_EQ(rangeBuilds, 4);
}

class FakeCountNotifier : public CountNotifier {
public:
    int build() override { return 40; }
};

TEST_F(GraphTest, OverridesReplaceBodiesValuesAndNotifiers) {
    container = makeContainer({
        countProvider.overrideWith([] { return std::make_shared<FakeCountNotifier>(); }),
        leftProvider.overrideWithValue(100),
        rangeLabelProvider.overrideWith([](Ref, const RangeKey& key) { return QStringLiteral("fake ") + key.user; }),
    });
    EXPECT_EQ(c().read(countProvider), 40);
    EXPECT_EQ(c().read(doubledProvider), 80);
    EXPECT_EQ(c().read(sumProvider), 100 + 42);
    EXPECT_EQ(c().read(rangeLabelProvider({"ana", 1, 2})), "fake ana");
    EXPECT_NE(dynamic_cast<FakeCountNotifier*>(&c().notifier(countProvider)), nullptr);
}

// The container belongs to the thread that made it; a debug build stops at the first
// use from another one instead of letting it corrupt the graph.
TEST_F(GraphTest, UseOffTheThreadThatMadeTheContainerStopsADebugBuild) {
#ifdef QT_NO_DEBUG
    GTEST_SKIP() << "The thread check is part of debug builds only";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct EntryPoint {
        const char* name;
        std::function<void(ProviderContainer&)> use;
    };
    const std::vector<EntryPoint> entryPoints{
        {"read", [](ProviderContainer& c) { c.read(countProvider); }},
        {"listen", [](ProviderContainer& c) { auto s = c.listen(countProvider, [](const auto&, const auto&) {}); }},
        {"invalidate", [](ProviderContainer& c) { c.invalidate(countProvider); }},
        {"notifier", [](ProviderContainer& c) { c.notifier(countProvider).set(3); }},
        {"exists", [](ProviderContainer& c) { c.exists(countProvider); }},
    };
    c().read(countProvider);
    for (const auto& entry : entryPoints) {
        SCOPED_TRACE(entry.name);
        EXPECT_DEATH(
            {
                std::thread worker([&] { entry.use(c()); });
                worker.join();
            },
            "off the thread");
    }
    // The owning thread is fine.
    for (const auto& entry : entryPoints) {
        entry.use(c());
    }
#endif
}

}  // namespace
}  // namespace calvora
