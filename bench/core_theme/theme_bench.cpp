// The root view builds both themes on every rebuild; these measure what that costs.
#include "core/theme/app_theme.h"
#include "core/theme/color_scheme.h"
#include "core/theme/hct.h"
#include "core/theme/theme_application.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

using namespace calvora;

namespace {

void BM_HctFromArgb(benchmark::State& state) {
    material::Argb argb = 0xFF6750A4;
    for (auto _ : state) {
        benchmark::DoNotOptimize(material::Hct::fromInt(argb));
        argb = (argb + 0x010203) | 0xFF000000u;
    }
}
BENCHMARK(BM_HctFromArgb);

void BM_HctSolve(benchmark::State& state) {
    double hue = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(material::HctSolver::solveToInt(hue, 48.0, 40.0));
        hue = hue >= 359 ? 0 : hue + 1;
    }
}
BENCHMARK(BM_HctSolve);

void BM_SchemeFromSeed(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ColorScheme::fromSeed(QColor::fromRgba(0xFF2E6B8A), Brightness::light));
}
BENCHMARK(BM_SchemeFromSeed);

void BM_BothThemesBuiltIn(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(AppTheme::lightTheme());
        benchmark::DoNotOptimize(AppTheme::darkTheme());
    }
}
BENCHMARK(BM_BothThemesBuiltIn);

void BM_BothThemesFromSeed(benchmark::State& state) {
    const QColor seed = QColor::fromRgba(0xFF2E6B8A);
    for (auto _ : state) {
        benchmark::DoNotOptimize(AppTheme::lightTheme(seed, 1.0, 1.5));
        benchmark::DoNotOptimize(AppTheme::darkTheme(seed, 1.0, 1.5));
    }
}
BENCHMARK(BM_BothThemesFromSeed);

void BM_StyleSheet(benchmark::State& state) {
    const AppThemeData theme = AppTheme::lightTheme();
    for (auto _ : state)
        benchmark::DoNotOptimize(themeStyleSheet(theme));
}
BENCHMARK(BM_StyleSheet);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
