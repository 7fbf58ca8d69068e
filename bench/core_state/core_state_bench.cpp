// Cost of reaching provider state: reads of cached values, watches inside providers,
// the delivery of a change along a dependency, and a widget finding its container.

#include "core/async/timer_source.h"
#include "core/state/consumer.h"
#include "core/state/state.h"

#include <QApplication>
#include <QString>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace calvora;

class CounterNotifier : public Notifier<int> {
public:
    int build() override { return 0; }
    void bump() { setState(state() + 1); }
};
const NotifierProvider<CounterNotifier> counterProvider{"counterProvider"};
const Provider<int> doubledProvider{"doubledProvider", [](Ref ref) { return ref.watch(counterProvider) * 2; }};
const ProviderFamily<QString, QString> projectTitleProvider{
    "projectTitleProvider", [](Ref, const QString& id) { return QStringLiteral("Project ") + id; }};
const ProviderFamily<int, int> cellProvider{"cellProvider",
                                            [](Ref ref, const int& n) { return n + ref.watch(counterProvider); }};
// Watches ten family members on each build.
const Provider<int> rowProvider{"rowProvider", [](Ref ref) {
                                    int sum = 0;
                                    for (int n = 0; n < 10; ++n) {
                                        sum += ref.watch(cellProvider(n));
                                    }
                                    return sum;
                                }};

ContainerOptions quietOptions(ManualTimerSource& timers) {
    ContainerOptions options;
    options.timers = &timers;
    options.retry = noRetry();
    return options;
}

void BM_ReadProvider(benchmark::State& state) {
    ManualTimerSource timers;
    ProviderContainer container(quietOptions(timers));
    container.read(doubledProvider);
    for (auto _ : state) {
        benchmark::DoNotOptimize(container.read(doubledProvider));
    }
}
BENCHMARK(BM_ReadProvider);

void BM_ReadFamilyMember(benchmark::State& state) {
    ManualTimerSource timers;
    ProviderContainer container(quietOptions(timers));
    std::vector<QString> ids;
    for (int i = 0; i < state.range(0); ++i) {
        ids.push_back(QStringLiteral("project-%1").arg(i));
        container.read(projectTitleProvider(ids.back()));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(container.read(projectTitleProvider(ids[i])));
        i = (i + 1) % ids.size();
    }
}
BENCHMARK(BM_ReadFamilyMember)->Arg(1)->Arg(1000);

// A change delivered to a watching provider and its listener.
void BM_ChangeThroughWatch(benchmark::State& state) {
    ManualTimerSource timers;
    ProviderContainer container(quietOptions(timers));
    int heard = 0;
    auto subscription = container.listen(doubledProvider, [&](const auto&, const int&) { ++heard; });
    auto& counter = container.notifier(counterProvider);
    for (auto _ : state) {
        counter.bump();
    }
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_ChangeThroughWatch);

// A provider that watches ten family members, rebuilt on each change.
void BM_RebuildWatchingTenMembers(benchmark::State& state) {
    ManualTimerSource timers;
    ProviderContainer container(quietOptions(timers));
    auto subscription = container.listen(rowProvider, [](const auto&, const int&) {});
    auto& counter = container.notifier(counterProvider);
    for (auto _ : state) {
        counter.bump();  // rebuilds the ten cells and the row
    }
    benchmark::DoNotOptimize(container.read(rowProvider));
}
BENCHMARK(BM_RebuildWatchingTenMembers);

void BM_ListenAndClose(benchmark::State& state) {
    ManualTimerSource timers;
    ProviderContainer container(quietOptions(timers));
    container.read(doubledProvider);
    for (auto _ : state) {
        auto subscription = container.listen(doubledProvider, [](const auto&, const int&) {});
        subscription.close();
    }
}
BENCHMARK(BM_ListenAndClose);

// A field deep inside a screen finds the container attached to the window: range(0) levels
// down, each level with range(1) other widgets beside the way up.
void BM_ContainerOfDeepWidget(benchmark::State& state) {
    ManualTimerSource timers;
    ProviderContainer container(quietOptions(timers));
    QWidget window;
    attachContainer(&window, container);
    QWidget* level = &window;
    for (int depth = 0; depth < state.range(0); ++depth) {
        for (int sibling = 0; sibling < state.range(1); ++sibling) {
            new QWidget(level);
        }
        level = new QWidget(level);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(containerOf(level));
    }
}
BENCHMARK(BM_ContainerOfDeepWidget)->Args({8, 0})->Args({8, 20})->Args({16, 50});

}  // namespace

int main(int argc, char** argv) {
    // Widgets need a platform; the benchmark draws nothing.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
