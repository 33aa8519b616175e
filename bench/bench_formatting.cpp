/*
 * Times the turning of money amounts into text, through NumberMinifier directly and through the
 * dollar Currency. Every benchmark walks the same million amounts once per iteration, then calls
 * SetPerCallCounters after its loop, when the iteration count is final. Results go through
 * DoNotOptimize so the compiler can't drop the formatting.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "economy/Currencies.h"
#include "economy/NumberMinifier.h"

namespace {

constexpr std::size_t ValueCount = 1'000'000;

// Amounts spread evenly over the decimal exponents a run passes through, from a
// dollar to the top of the double range; a fixed seed keeps runs comparable.
const std::vector<double>& Amounts() {
    // Built on the first call and shared from then on. The benchmarks call this before their timed
    // loop, so the million pow calls stay out of the figures.
    static const std::vector<double> amounts = [] {
        std::mt19937_64 rng(20240501);
        // The exponent is drawn, not the amount: 6.5 gives about 3.16 million. Drawing amounts
        // evenly would put some nine tenths of them in the top decade. Staying within 1e308 keeps
        // each value finite.
        std::uniform_real_distribution<double> exponent(0.0, 308.0);
        std::vector<double> values(ValueCount);
        for (double& value : values) {
            value = std::pow(10.0, exponent(rng));
        }
        return values;
    }();
    return amounts;
}

// Each iteration formats every amount once; the "per_call" counter turns the
// total into the time of one call.
void SetPerCallCounters(benchmark::State& state) {
    const auto calls = static_cast<double>(state.iterations()) * static_cast<double>(ValueCount);
    // The rate is calls per second and the inversion makes it seconds per call: 3 iterations in
    // 0.6 s are 3,000,000 calls, shown as 200 ns.
    state.counters["per_call"] = benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(static_cast<std::int64_t>(calls));
}

void BM_MinifyBigInt(benchmark::State& state) {
    const std::vector<double>& amounts = Amounts();
    const std::string separator = " ";
    for (auto _ : state) {
        for (const double amount : amounts) {
            auto text = fe::NumberMinifier::MinifyBigInt(amount, false, separator, true);
            benchmark::DoNotOptimize(text);
        }
    }
    SetPerCallCounters(state);
}
BENCHMARK(BM_MinifyBigInt)->Unit(benchmark::kMillisecond);

// Differs from BM_MinifyBigInt only in the last argument, so comparing the two shows what that
// flag costs.
void BM_MinifyBigIntWholeMantissa(benchmark::State& state) {
    const std::vector<double>& amounts = Amounts();
    const std::string separator = " ";
    for (auto _ : state) {
        for (const double amount : amounts) {
            auto text = fe::NumberMinifier::MinifyBigInt(amount, false, separator, false);
            benchmark::DoNotOptimize(text);
        }
    }
    SetPerCallCounters(state);
}
BENCHMARK(BM_MinifyBigIntWholeMantissa)->Unit(benchmark::kMillisecond);

// A label that keeps its own text and refills it every frame.
void BM_AppendMinifiedReusedBuffer(benchmark::State& state) {
    const std::vector<double>& amounts = Amounts();
    std::string text;
    // Room taken before timing, so texts of up to 64 characters need no allocation in the loop.
    text.reserve(64);
    for (auto _ : state) {
        for (const double amount : amounts) {
            // AppendMinified adds to the end, so without this the text would grow with every
            // amount.
            text.clear();
            fe::NumberMinifier::AppendMinified(text, amount, false, " ", true);
            benchmark::DoNotOptimize(text.data());
        }
    }
    SetPerCallCounters(state);
}
BENCHMARK(BM_AppendMinifiedReusedBuffer)->Unit(benchmark::kMillisecond);

void BM_CreatePriceStringSeparated(benchmark::State& state) {
    const std::vector<double>& amounts = Amounts();
    const fe::Currency& dollar = fe::Currencies::Dollar();
    for (auto _ : state) {
        for (const double amount : amounts) {
            // The pieces are timed as returned, without joining them into one string.
            auto pieces = dollar.CreatePriceStringSeparated(amount);
            benchmark::DoNotOptimize(pieces);
        }
    }
    SetPerCallCounters(state);
}
BENCHMARK(BM_CreatePriceStringSeparated)->Unit(benchmark::kMillisecond);

void BM_CreatePriceString(benchmark::State& state) {
    const std::vector<double>& amounts = Amounts();
    const fe::Currency& dollar = fe::Currencies::Dollar();
    const std::string separator = " ";
    for (auto _ : state) {
        for (const double amount : amounts) {
            auto text = dollar.CreatePriceString(amount, false, separator, false);
            benchmark::DoNotOptimize(text);
        }
    }
    SetPerCallCounters(state);
}
BENCHMARK(BM_CreatePriceString)->Unit(benchmark::kMillisecond);

}  // namespace
