// The "=" key's result text searches for the shortest text that reads back
// as the kept result, formatting and reading up to 15 times; beside it, its
// floor: one text in the general format. A whole key sequence stands beside
// the same floor.
#include "common/NumberFormat.h"
#include "common/Real48.h"
#include "tools/CalculatorEngine.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

// Short and long decimals, whole numbers, tiny and huge values.
const std::array<long double, 6> kValues
    = { Real48::round(Real48::round(0.1L) + Real48::round(0.2L)), Real48::round(1.0L / 3),
          999999999999.0L, Real48::round(-1.0L / 3000), Real48::round(1e20L),
          Real48::round(1.05L) };

void BM_GeneralFloor(benchmark::State &state)
{
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(NumberFormat::general(kValues[i++ % kValues.size()]));
}
BENCHMARK(BM_GeneralFloor);

void BM_ResultText(benchmark::State &state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        const long double value = kValues[i++ % kValues.size()];
        benchmark::DoNotOptimize(CalculatorEngine::resultText(
            value, CalculatorEngine::uncertainty('+', value, 0, value)));
    }
}
BENCHMARK(BM_ResultText);

// "C 0,1 + 0,2 =": seven keys, three numbers read, one result shortened.
void BM_CalculatorSequence(benchmark::State &state)
{
    CalculatorEngine engine;
    for (auto _ : state) {
        engine.clear();
        engine.digit(0);
        engine.comma();
        engine.digit(1);
        engine.operation('+');
        engine.digit(0);
        engine.comma();
        engine.digit(2);
        engine.equals();
        benchmark::DoNotOptimize(engine.display());
    }
}
BENCHMARK(BM_CalculatorSequence);

} // namespace

BENCHMARK_MAIN();
