// The maximum error of Coltman's series over a family of models: every A, B and term count of
// three lists, each figure the one a single conversion with those values gives.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace core {

struct sweep_row {
  double a;
  double b;
  int32_t terms;
  double max_error;
};

struct sweep_grid {
  double low;
  double high;
  int32_t points;
};

// Hands each row to row as soon as its (A, B) pair is done, in the order A, then B, then terms (as
// listed), on the calling thread; holds no more than a few pairs' rows at a time. A pair with
// enough samples is split over the cores by its samples, many small pairs are shared out whole.
// done counts the finished (A, B) pairs while it runs, for progress reports from another thread.
void sweep_max_errors(const std::vector<double>& a_values, const std::vector<double>& b_values,
                      const std::vector<int32_t>& term_counts, bool normalise, const sweep_grid& grid,
                      std::atomic<size_t>& done, const std::function<void(const sweep_row&)>& row);

// The same rows collected.
[[nodiscard]] std::vector<sweep_row> sweep_max_errors(const std::vector<double>& a_values,
                                                      const std::vector<double>& b_values,
                                                      const std::vector<int32_t>& term_counts, bool normalise,
                                                      const sweep_grid& grid, std::atomic<size_t>& done);

// What a sweep takes, known before it runs: the series terms it sums (samples x (A, B) pairs x
// the largest term count, at least 1), the workers sweep_max_errors spreads it over, and the
// bytes it holds at once (the grid, each worker's model and reconstruction, the rows of the pairs
// in hand). Figures in double, so that no list can overflow them.
struct [[nodiscard]] sweep_cost {
  double sums;
  int32_t workers;
  double bytes;
};

[[nodiscard]] sweep_cost sweep_cost_of(size_t a_values, size_t b_values,
                                       const std::vector<int32_t>& term_counts, int32_t points);

}  // namespace core
