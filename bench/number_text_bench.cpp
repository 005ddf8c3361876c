// The shortest text of a double as mtfcalc writes it (core::append_number, and a row at a time) against
// std::to_chars and a 17-digit printf, over the numbers of a 25-term conversion's CSV (frequencies, model
// values and reconstructions between 0 and 5 c/mm).
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "core/number_text.h"

namespace {

// Built on the first call and shared by the benchmarks after that, so they format identical input:
// 100,000 rows of three, 300,000 numbers in one flat vector.
const std::vector<double>& csv_numbers() {
  static const std::vector<double> numbers = [] {
    std::vector<double> v;
    for (int i = 0; i < 100000; ++i) {
      // Dividing by 99999 rather than 100000 puts the last of the 100,000 samples at 5, up to
      // rounding.
      const double f = i * (5.0 / 99999.0);
      // The square of sech(0.3 f): 1 at f = 0, about 0.18 at f = 5.
      const double m = std::pow(2.0 / (std::exp(0.3 * f) + std::exp(-0.3 * f)), 2.0);
      // append_csv_row relies on this order of three per row. The third value strays from m by at
      // most 0.1 %, and equals it at f = 0.
      v.insert(v.end(), {f, m, m * (1.0 + 1e-3 * std::sin(f))});
    }
    return v;
  }();
  return numbers;
}

void append_number(benchmark::State& bench) {
  std::string line;
  for (auto _ : bench) {
    // Clearing keeps the capacity, so later passes append without growing the string again.
    line.clear();
    for (double v : csv_numbers()) core::append_number(line, v);
    benchmark::DoNotOptimize(line.data());
  }
  bench.SetItemsProcessed(bench.iterations() * static_cast<int64_t>(csv_numbers().size()));
}
BENCHMARK(append_number)->Unit(benchmark::kMillisecond);

void append_csv_row(benchmark::State& bench) {
  std::string line;
  const std::vector<double>& numbers = csv_numbers();
  for (auto _ : bench) {
    line.clear();
    // The bound admits whole rows only, so subspan never reaches past the end.
    for (size_t i = 0; i + 3 <= numbers.size(); i += 3)
      core::append_csv_row(line, std::span<const double>(numbers).subspan(i, 3));
    benchmark::DoNotOptimize(line.data());
  }
  // Counts numbers, not rows, which keeps the rate comparable with the other benchmarks.
  bench.SetItemsProcessed(bench.iterations() * static_cast<int64_t>(numbers.size()));
}
BENCHMARK(append_csv_row)->Unit(benchmark::kMillisecond);

void std_to_chars(benchmark::State& bench) {
  std::string line;
  for (auto _ : bench) {
    line.clear();
    char buffer[32];
    // to_chars writes no terminator; its end pointer bounds the append. 32 bytes suffice, as the
    // shortest form of a double takes at most 24 characters.
    for (double v : csv_numbers()) line.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
    benchmark::DoNotOptimize(line.data());
  }
  bench.SetItemsProcessed(bench.iterations() * static_cast<int64_t>(csv_numbers().size()));
}
BENCHMARK(std_to_chars)->Unit(benchmark::kMillisecond);

void printf_17_digits(benchmark::State& bench) {
  std::string line;
  for (auto _ : bench) {
    line.clear();
    char buffer[32];
    for (double v : csv_numbers())
      line.append(buffer, static_cast<size_t>(std::snprintf(buffer, sizeof buffer, "%.17g", v)));
    benchmark::DoNotOptimize(line.data());
  }
  bench.SetItemsProcessed(bench.iterations() * static_cast<int64_t>(csv_numbers().size()));
}
BENCHMARK(printf_17_digits)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
