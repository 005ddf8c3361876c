#include "core/error_sweep.h"

#include <algorithm>
#include <array>
#include <span>

#include "core/coltman.h"
#include "core/model_kernel.h"
#include "core/mtf_model.h"
#include "core/square_wave.h"

namespace core {

std::vector<sweep_row> sweep_max_errors(const std::vector<double>& a_values,
                                        const std::vector<double>& b_values,
                                        const std::vector<int32_t>& term_counts, bool normalise,
                                        const sweep_grid& grid, std::atomic<size_t>& done) {
  std::array<double, kColtmanTableSize> multipliers{};
  init_coltman_multipliers(multipliers);
  const int32_t most_terms =
      term_counts.empty()
          ? 0
          : std::clamp(*std::max_element(term_counts.begin(), term_counts.end()), 0, kColtmanTableSize);
  const size_t samples = static_cast<size_t>(std::max(grid.points, 1));
  std::vector<double> freq(samples);
  frequency_grid(grid.low, grid.high, static_cast<int32_t>(samples) - 1, freq);

  const size_t pairs = a_values.size() * b_values.size();
  std::vector<sweep_row> rows(pairs * term_counts.size());
  const int32_t workers = worker_count(pairs * samples, int64_t{most_terms} * kSquareWaveHarmonics);
  for_sample_blocks(pairs, workers, [&](size_t first, size_t last) {
    harmonic_cache cache;
    std::vector<double> partial(samples * static_cast<size_t>(most_terms));
    std::vector<double> model(samples), derived(samples);
    for (size_t pair = first; pair < last; ++pair) {
      const double a = a_values[pair / b_values.size()];
      const double b = b_values[pair % b_values.size()];
      const model_kernel kernel = make_model_kernel(a, b);
      // Each sample's running sums once; a term count then reads its own prefix, the same number
      // a conversion with that count accumulates.
      for (size_t i = 0; i < samples; ++i) {
        coltman_partial_sums(kernel,
                             std::span<const double>(multipliers).first(static_cast<size_t>(most_terms)),
                             freq[i], cache, std::span<double>(partial).subspan(i * most_terms, most_terms));
        model[i] = mtf_model(a, b, freq[i]);
      }
      for (size_t t = 0; t < term_counts.size(); ++t) {
        const int32_t n = std::clamp(term_counts[t], 0, kColtmanTableSize);
        for (size_t i = 0; i < samples; ++i)
          derived[i] = (n == 0 ? 0.0 : partial[i * most_terms + static_cast<size_t>(n) - 1]) * kPiOverFour;
        if (normalise) normalise_reconstruction(multipliers, n, derived);
        rows[pair * term_counts.size() + t] = {a, b, n,
                                               max_error(derived, model, static_cast<int32_t>(samples))};
      }
      done.fetch_add(1, std::memory_order_relaxed);
    }
  });
  return rows;
}

sweep_cost sweep_cost_of(size_t a_values, size_t b_values, const std::vector<int32_t>& term_counts,
                         int32_t points) {
  const int32_t most_terms =
      term_counts.empty()
          ? 0
          : std::clamp(*std::max_element(term_counts.begin(), term_counts.end()), 0, kColtmanTableSize);
  const double samples = std::max(points, 1);
  const double pairs = static_cast<double>(a_values) * static_cast<double>(b_values);
  sweep_cost cost{};
  cost.sums = samples * pairs * std::max(most_terms, 1);
  // As sweep_max_errors asks, with the count clipped where the figures would not fit a size_t.
  const double asked = std::min(samples * pairs, 1e18);
  cost.workers =
      pairs < 2.0
          ? 1
          : static_cast<int32_t>(std::min<double>(
                worker_count(static_cast<size_t>(asked), int64_t{most_terms} * kSquareWaveHarmonics), pairs));
  // Each worker's running sums, model and reconstruction, and its harmonic_cache: 8192 slots of
  // a key, a value and a generation.
  constexpr double kHarmonicCacheBytes = 8192.0 * (sizeof(uint64_t) + sizeof(double) + sizeof(uint32_t));
  const double per_worker =
      samples * (most_terms + 2) * sizeof(double) + sizeof(harmonic_cache) + kHarmonicCacheBytes;
  cost.bytes = pairs * static_cast<double>(term_counts.size()) * sizeof(sweep_row) +
               samples * sizeof(double) + cost.workers * per_worker;
  return cost;
}

}  // namespace core
