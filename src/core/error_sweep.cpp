#include "core/error_sweep.h"

#include <algorithm>
#include <array>
#include <span>

#include "core/coltman.h"
#include "core/model_column.h"
#include "core/model_kernel.h"
#include "core/mtf_model.h"
#include "core/square_wave.h"

namespace core {

namespace {

// Pairs shared out at a time among the workers when each pair runs on one core.
constexpr size_t kPairsPerWorker = 4;

// The rows of one pair, as fill_coltman_curves and max_error give them for each term count.
void pair_rows(double a, double b, const std::vector<int32_t>& term_counts, bool normalise,
               const std::array<double, kColtmanTableSize>& multipliers, std::span<const double> freq,
               int32_t workers, std::vector<double>& model, std::vector<double>& derived,
               std::span<sweep_row> rows) {
  const model_kernel kernel = make_model_kernel(a, b);
  model_column(a, b, freq, model);
  for (size_t t = 0; t < term_counts.size(); ++t) {
    const int32_t n = std::clamp(term_counts[t], 0, kColtmanTableSize);
    coltman_reconstruction(kernel, std::span<const double>(multipliers).first(static_cast<size_t>(n)), freq,
                           derived, workers);
    if (normalise) normalise_reconstruction(multipliers, n, derived);
    rows[t] = {a, b, n, max_error(derived, model, static_cast<int32_t>(freq.size()))};
  }
}

// How sweep_max_errors spreads a sweep: workers over one pair's samples (inner) or over the
// pairs (outer), and the pairs whose rows it holds at a time.
struct [[nodiscard]] sweep_layout {
  int32_t inner, outer;
  size_t chunk;
};

sweep_layout layout_of(size_t pairs, size_t samples, size_t per_pair) {
  const int64_t evaluations = kSquareWaveHarmonics * static_cast<int64_t>(per_pair);
  sweep_layout l{};
  l.inner = worker_count(samples, evaluations);
  l.outer = l.inner > 1 ? 1 : worker_count(pairs * samples, evaluations);
  l.chunk = l.outer > 1 ? static_cast<size_t>(l.outer) * kPairsPerWorker : 1;
  return l;
}

}  // namespace

void sweep_max_errors(const std::vector<double>& a_values, const std::vector<double>& b_values,
                      const std::vector<int32_t>& term_counts, bool normalise, const sweep_grid& grid,
                      std::atomic<size_t>& done, const std::function<void(const sweep_row&)>& row) {
  std::array<double, kColtmanTableSize> multipliers{};
  init_coltman_multipliers(multipliers);
  const size_t samples = static_cast<size_t>(std::max(grid.points, 1));
  std::vector<double> freq(samples);
  frequency_grid(grid.low, grid.high, static_cast<int32_t>(samples) - 1, freq);
  const size_t pairs = a_values.size() * b_values.size();
  const size_t per_pair = term_counts.size();
  if (pairs == 0 || per_pair == 0) {
    done.store(pairs);
    return;
  }
  const sweep_layout layout = layout_of(pairs, samples, per_pair);
  const int32_t inner = layout.inner, outer = layout.outer;
  const size_t chunk = layout.chunk;
  std::vector<sweep_row> rows(chunk * per_pair);
  for (size_t start = 0; start < pairs; start += chunk) {
    const size_t count = std::min(chunk, pairs - start);
    for_sample_blocks(count, outer, [&](size_t first, size_t last) {
      std::vector<double> model(samples), derived(samples);
      for (size_t k = first; k < last; ++k) {
        const size_t pair = start + k;
        pair_rows(a_values[pair / b_values.size()], b_values[pair % b_values.size()], term_counts, normalise,
                  multipliers, freq, inner, model, derived,
                  std::span<sweep_row>(rows).subspan(k * per_pair, per_pair));
        done.fetch_add(1, std::memory_order_relaxed);
      }
    });
    for (size_t k = 0; k < count * per_pair; ++k) row(rows[k]);
  }
}

std::vector<sweep_row> sweep_max_errors(const std::vector<double>& a_values,
                                        const std::vector<double>& b_values,
                                        const std::vector<int32_t>& term_counts, bool normalise,
                                        const sweep_grid& grid, std::atomic<size_t>& done) {
  std::vector<sweep_row> rows;
  sweep_max_errors(a_values, b_values, term_counts, normalise, grid, done,
                   [&](const sweep_row& r) { rows.push_back(r); });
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
  // As sweep_max_errors spreads it, with the pair count clipped where it would not fit a size_t.
  const sweep_layout layout =
      layout_of(static_cast<size_t>(std::min(pairs, 1e15)), static_cast<size_t>(samples),
                std::max<size_t>(term_counts.size(), 1));
  cost.workers = std::max(layout.inner, layout.outer);
  // The grid, each outer worker's model and reconstruction (inner workers share one pair's),
  // and the rows of the pairs held at a time.
  cost.bytes =
      samples * sizeof(double) + std::max(layout.outer, 1) * 2.0 * samples * sizeof(double) +
      static_cast<double>(layout.chunk) * static_cast<double>(term_counts.size()) * sizeof(sweep_row);
  return cost;
}

}  // namespace core
