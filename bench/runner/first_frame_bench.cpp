// Time from the runner's start (main window created) to the first painted frame of
// the root view, in-process on the offscreen platform.

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include "engine_library.h"
#include "engine_window.h"

namespace {

void BM_StartToFirstFrame(benchmark::State& state) {
    QString error;
    auto library = calvora::runner::EngineLibrary::load(QStringLiteral(CALVORA_DATA_DIR), &error);
    if (!library) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    calvora::runner::Win32Window::setColorSchemeReader([] { return std::optional<bool>(); });
    for (auto _ : state) {
        calvora::runner::EngineWindow window(library->api(), {QStringLiteral(CALVORA_DATA_DIR), {}});
        if (!window.create(QStringLiteral("Calvora"), {10, 10}, {1280, 720})) {
            state.SkipWithError("the engine could not be started");
            return;
        }
        while (!window.nativeWindow()->isVisible()) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        state.PauseTiming();
        window.destroy();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
