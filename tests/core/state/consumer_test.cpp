// Widgets following providers through ProviderConsumer.

#include "state_test_support.h"

#include "core/state/consumer.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace calvora {
namespace {

using test::StateTest;

struct Filter {
    QString search;
    int page = 0;
    bool operator==(const Filter&) const = default;
};

class FilterNotifier : public Notifier<Filter> {
public:
    Filter build() override { return {}; }
    void setSearch(const QString& search) { setState({search, 0}); }
    void setPage(int page) { setState({state().search, page}); }
};
const NotifierProvider<FilterNotifier> filterProvider{"filterProvider"};
const Provider<QString> queryProvider{"queryProvider", [](Ref ref) {
                                          const auto& filter = ref.watch(filterProvider);
                                          return QStringLiteral("%1#%2").arg(filter.search).arg(filter.page);
                                      }};
int badgeDisposals = 0;
const Provider<int> badgeProvider{"badgeProvider",
                                  [](Ref ref) {
                                      ref.onDispose([] { ++badgeDisposals; });
                                      return 3;
                                  },
                                  {.autoDispose = true}};

// A small screen: a label that shows the filter and its query.
class FilterLabel : public QLabel {
public:
    FilterLabel(ProviderContainer* container, QWidget* parent = nullptr) : QLabel(parent) {
        auto* consumer = container ? new ProviderConsumer(this, *container) : new ProviderConsumer(this);
        consumer->bind([this](ConsumerRef& ref) {
            ++updates;
            const auto& filter = ref.watch(filterProvider);
            const auto& query = ref.watch(queryProvider);
            const int badge = ref.watch(badgeProvider);
            consistent = consistent && query == QStringLiteral("%1#%2").arg(filter.search).arg(filter.page);
            setText(QStringLiteral("%1 (%2)").arg(query).arg(badge));
        });
    }
    int updates = 0;
    bool consistent = true;
};

class ConsumerTest : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        badgeDisposals = 0;
    }
};

TEST_F(ConsumerTest, AWidgetUpdatesOnceForAChangeThatReachesSeveralWatchedProviders) {
    FilterLabel label(&c());
    EXPECT_EQ(label.updates, 1);
    EXPECT_EQ(label.text(), "#0 (3)");
    c().notifier(filterProvider).setSearch("granite");
    EXPECT_EQ(label.updates, 2);
    EXPECT_EQ(label.text(), "granite#0 (3)");
    EXPECT_TRUE(label.consistent);
}

TEST_F(ConsumerTest, SubscriptionsEndWhenTheWidgetIsDestroyed) {
    auto* label = new FilterLabel(&c());
    QPointer<FilterLabel> guard(label);
    c().notifier(filterProvider).setPage(2);
    EXPECT_EQ(label->updates, 2);
    delete label;
    c().notifier(filterProvider).setPage(3);  // must not reach the deleted widget
    turn();
    EXPECT_TRUE(guard.isNull());
    EXPECT_FALSE(c().exists(badgeProvider));
    EXPECT_EQ(badgeDisposals, 1);
}

TEST_F(ConsumerTest, WidgetsFindTheContainerOfTheirRootAndCanWatchAPart) {
    QWidget root;
    attachContainer(&root, c());
    auto* layout = new QVBoxLayout(&root);
    auto* child = new QWidget;
    layout->addWidget(child);
    auto* label = new FilterLabel(nullptr, child);
    EXPECT_EQ(containerOf(label), &c());
    EXPECT_EQ(label->text(), "#0 (3)");

    int pageUpdates = 0;
    auto* pageConsumer = new ProviderConsumer(child);
    pageConsumer->bind([&](ConsumerRef& ref) {
        ++pageUpdates;
        ref.watch(filterProvider.select([](const Filter& f) { return f.page; }));
    });
    c().notifier(filterProvider).setSearch("marble");  // page stays 0
    c().notifier(filterProvider).setPage(1);
    EXPECT_EQ(pageUpdates, 2);
    EXPECT_EQ(label->text(), "marble#1 (3)");

    QWidget orphan;
    EXPECT_EQ(containerOf(&orphan), nullptr);
    ProviderConsumer lost(&orphan);
    EXPECT_THROW(lost.container(), std::logic_error);
}

// The lookup walks parents only; attaching leaves the widget's children as they were, so
// code counting or iterating them sees no helper object of ours.
TEST_F(ConsumerTest, TheNearestAttachedContainerIsFoundWithoutAnyChildAdded) {
    auto other = makeContainer();
    auto ended = makeContainer();
    QWidget root;
    auto* host = new QWidget(&root);
    auto* page = new QWidget(host);
    auto* field = new QLabel(page);
    for (int i = 0; i < 5; ++i) {
        new QWidget(host);  // siblings the lookup has no reason to visit
    }
    const int rootChildren = root.children().size();
    const int hostChildren = host->children().size();
    attachContainer(&root, c());
    attachContainer(host, *other);
    EXPECT_EQ(root.children().size(), rootChildren);
    EXPECT_EQ(host->children().size(), hostChildren);

    QWidget outer;
    attachContainer(&outer, c());
    auto* endedHost = new QWidget(&outer);
    auto* endedChild = new QWidget(endedHost);
    attachContainer(endedHost, *ended);
    ended.reset();

    QWidget reattached;
    attachContainer(&reattached, *other);
    attachContainer(&reattached, c());  // the later one replaces the first

    struct Case {
        const char* name;
        const QWidget* widget;
        ProviderContainer* expected;
    };
    const Case cases[] = {
        {"root itself", &root, &c()},
        {"the nearest ancestor wins", field, other.get()},
        {"the host itself", host, other.get()},
        {"an ended container is not found, nor one further up", endedChild, nullptr},
        {"attached twice", &reattached, &c()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(containerOf(k.widget), k.expected);
    }
}

TEST_F(ConsumerTest, ListenLastsAsLongAsTheWidget) {
    std::vector<int> pages;
    {
        QWidget widget;
        auto* consumer = new ProviderConsumer(&widget, c());
        consumer->listen(filterProvider, [&](const auto&, const Filter& next) { pages.push_back(next.page); });
        c().notifier(filterProvider).setPage(1);
    }
    c().notifier(filterProvider).setPage(2);
    EXPECT_EQ(pages, (std::vector<int>{1}));
}

}  // namespace
}  // namespace calvora
