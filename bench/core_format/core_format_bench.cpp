// Formatting runs once per cell of long price and stock tables; these measure one
// call of the common forms.
#include "core/format/currency_formatter.h"
#include "core/format/date_format_context.h"
#include "core/format/localized_formatting.h"
#include "core/format/number_parser.h"
#include "core/format/unit_converter.h"

#include <benchmark/benchmark.h>

namespace {

using namespace calvora;

void BM_MoneyPortuguese(benchmark::State& state) {
    const LocalizedFormatting formats{AppLocalizations(Locale(QStringLiteral("pt"), QStringLiteral("BR")))};
    const QString symbol = QStringLiteral("R$");
    double amount = 1234.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formats.money(symbol, amount));
        amount += 0.01;
    }
}
BENCHMARK(BM_MoneyPortuguese);

void BM_CurrencyFormatterHomeCountry(benchmark::State& state) {
    const Locale english(QStringLiteral("en"), QStringLiteral("US"));
    double amount = 1234.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CurrencyFormatter::format(AppCurrency::gbp, english, amount));
        amount += 0.01;
    }
}
BENCHMARK(BM_CurrencyFormatterHomeCountry);

void BM_ShortDate(benchmark::State& state) {
    const DateFormatContext context(Locale(QStringLiteral("es"), QStringLiteral("ES")), QStringLiteral("24h"));
    const DateTime value = DateTime::utc(2025, 3, 7, 13, 5);
    for (auto _ : state)
        benchmark::DoNotOptimize(context.formatShortDateWithTime(value));
}
BENCHMARK(BM_ShortDate);

void BM_AreaText(benchmark::State& state) {
    double squareFeet = 52.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(UnitConverter::formatArea(MeasurementUnit::metric, squareFeet));
        squareFeet += 0.25;
    }
}
BENCHMARK(BM_AreaText);

void BM_ParseMeasurement(benchmark::State& state) {
    const QString text = QStringLiteral("36 1/2");
    for (auto _ : state)
        benchmark::DoNotOptimize(parseMeasurement(text));
}
BENCHMARK(BM_ParseMeasurement);

}  // namespace

BENCHMARK_MAIN();
