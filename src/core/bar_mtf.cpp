/*
 * Turns measured bar contrasts into MTF rows by one of three methods and gives the rows
 * Monte-Carlo bands. bar_mtf picks the method; each computes its nominal rows first, then redraws
 * the contrasts once per replicate, gathers the results in one column per row and reduces the
 * columns with fill_bands. Replicates run in parallel blocks, but each seeds its own generator and
 * writes only slots of its own index, so the bands do not depend on the number of workers. A
 * method that cannot go on returns early with done false and why set.
 */
#include "core/bar_mtf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include "core/coltman.h"
#include "core/measured_conversion.h"
#include "core/model_kernel.h"

namespace core {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Replicate r's own generator: its numbers depend on the seed and r alone, never on the threads.
[[nodiscard]] std::mt19937_64 replicate_generator(uint64_t seed, int32_t r) {
  // seed_seq takes 32-bit words, so the seed goes in as two halves; seeds that differ only in
  // their upper half still count as different.
  std::seed_seq sequence{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32),
                         static_cast<uint32_t>(r)};
  return std::mt19937_64(sequence);
}

// Standard normal deviates in pairs by Box-Muller over the generator's own 64-bit numbers (53 bits
// a uniform in (0, 1]), written out because std::normal_distribution differs between standard
// libraries: mtfcalc and the explorer page (libc++) then draw the same replicates.
class normal_deviates {
 public:
  // Keeps a reference: the generator must outlive this object, as it does in replicate.
  explicit normal_deviates(std::mt19937_64& generator) : generator_(generator) {}
  [[nodiscard]] double next() {
    if (has_second_) {
      has_second_ = false;
      return second_;
    }
    constexpr double kUnit = 0x1p-53;
    // The + 1 keeps u1 above 0, where the logarithm would be infinite; the largest draw gives
    // exactly 1 and so a radius of 0. u1 and u2 are separate statements so that the order of the
    // two draws is fixed.
    const double u1 = static_cast<double>((generator_() >> 11) + 1) * kUnit;
    const double u2 = static_cast<double>(generator_() >> 11) * kUnit;
    const double radius = std::sqrt(-2.0 * std::log(u1));
    const double angle = 2.0 * std::numbers::pi * u2;
    second_ = radius * std::sin(angle);
    has_second_ = true;
    return radius * std::cos(angle);
  }

 private:
  std::mt19937_64& generator_;
  double second_ = 0.0;
  bool has_second_ = false;
};

// The contrasts of replicate r: each drawn around its value with its uncertainty.
[[nodiscard]] std::vector<bar_contrast> replicate(const std::vector<bar_contrast>& points, uint64_t seed,
                                                  int32_t r) {
  std::mt19937_64 generator = replicate_generator(seed, r);
  normal_deviates normal(generator);
  std::vector<bar_contrast> copy = points;
  // Deviates are used in the order of the points, so reordering the input changes each point's
  // draws. The result is not clamped and may leave 0 to 1.
  for (bar_contrast& p : copy) p.contrast += p.uncertainty * normal.next();
  return copy;
}

// The groups of one frequency merged (inverse-variance mean), in increasing frequency.
[[nodiscard]] std::vector<bar_contrast> merged_by_frequency(std::vector<bar_contrast> points) {
  std::stable_sort(points.begin(), points.end(),
                   [](const bar_contrast& a, const bar_contrast& b) { return a.freq < b.freq; });
  std::vector<bar_contrast> merged;
  for (size_t i = 0; i < points.size();) {
    size_t j = i;
    double weights = 0.0, sum = 0.0;
    for (; j < points.size() && points[j].freq == points[i].freq; ++j) {
      // Needs an uncertainty above 0. For example 0.50 +- 0.01 and 0.45 +- 0.02 weigh 10000 and
      // 2500, which gives 6125 / 12500 = 0.49 with uncertainty 0.0089.
      const double w = 1.0 / (points[j].uncertainty * points[j].uncertainty);
      weights += w;
      sum += w * points[j].contrast;
    }
    bar_contrast m = points[i];
    for (size_t k = i; k < j; ++k)
      if (points[k].bars != m.bars) m.bars = 0;  // groups of several bar counts
    m.contrast = sum / weights;
    m.uncertainty = 1.0 / std::sqrt(weights);
    merged.push_back(m);
    i = j;
  }
  return merged;
}

// Only frequency and contrast go into the conversion, so the caller restores the bar counts, and
// the uncertainties act through the replicates alone.
[[nodiscard]] std::vector<measured_conversion_row> coltman_rows(const std::vector<bar_contrast>& merged) {
  std::vector<measured_point> measured;
  for (const bar_contrast& p : merged) measured.push_back({p.freq, p.contrast});
  std::array<double, kColtmanTableSize> multipliers{};
  init_coltman_multipliers(multipliers);
  return convert_measured(measured, multipliers, kColtmanTableSize, std::nullopt);
}

// Runs one replicate function over every replicate on the cores; values[r] its results.
template <typename Replicate>
void for_replicates(int32_t replicates, int64_t cost, Replicate&& run) {
  const int32_t workers = worker_count(static_cast<size_t>(replicates), cost);
  for_sample_blocks(static_cast<size_t>(replicates), workers, [&](size_t from, size_t to) {
    for (size_t r = from; r < to; ++r) run(static_cast<int32_t>(r));
  });
}

// columns[k] holds replicate r's value of row k at [r]; the band of each row.
void fill_bands(std::vector<std::vector<double>>& columns, std::vector<bar_mtf_row>& rows) {
  // percentiles sorts each column, after which an index no longer names a replicate.
  for (size_t k = 0; k < rows.size(); ++k) rows[k].monte_carlo = percentiles(columns[k]);
}

// Merging comes before the replicates, so each draws one contrast per distinct frequency from the
// merged uncertainty.
[[nodiscard]] bar_mtf_result coltman_method(const std::vector<bar_contrast>& points,
                                            const bar_mtf_options& o) {
  bar_mtf_result result;
  const std::vector<bar_contrast> merged = merged_by_frequency(points);
  if (merged.size() < 2) {
    result.why = "Coltman's series needs groups at two frequencies or more";
    return result;
  }
  for (const measured_conversion_row& c : coltman_rows(merged)) {
    bar_mtf_row row;
    row.freq = c.freq;
    row.measured = c.measured;
    row.mtf = c.mtf;
    row.terms_in_range = c.terms_in_range;
    result.rows.push_back(row);
  }
  for (size_t k = 0; k < merged.size(); ++k) result.rows[k].bars = merged[k].bars;
  // Sized in full beforehand: the workers then only assign to distinct elements and need no lock.
  std::vector<std::vector<double>> columns(merged.size(), std::vector<double>(o.replicates));
  for_replicates(o.replicates, 1000, [&](int32_t r) {
    const std::vector<measured_conversion_row> c = coltman_rows(replicate(merged, o.seed, r));
    for (size_t k = 0; k < c.size(); ++k) columns[k][static_cast<size_t>(r)] = c[k].mtf;
  });
  fill_bands(columns, result.rows);
  result.done = true;
  return result;
}

// Scales each measured fundamental by the model's M(f) over its predicted fundamental: with M =
// 0.60 and a prediction of 0.64 the correction is 0.9375, and a measured 0.62 becomes 0.581. The
// replicates reuse this correction, so the band shows the contrasts' noise but not the uncertainty
// of the model's shape.
[[nodiscard]] bar_mtf_result fundamental_method(const std::vector<bar_contrast>& points,
                                                const bar_mtf_options& o) {
  bar_mtf_result result;
  if (o.estimate != bar_estimate_kind::fundamental) {
    result.why = "the fundamental method needs the fundamentals' amplitudes as contrasts";
    return result;
  }
  // The correction's shape: the model fitted to these fundamentals, or the given one.
  bar_predictor predictor(points, o.estimate, o.model);
  result.fit = fit_bar_model(points, o.estimate, o.model, &predictor);
  // A failed fit does not end the method. shape refers to one of the two models without a copy, so
  // result.fit must not be reassigned while it is in use.
  const mtf_cascade& shape = result.fit.fitted ? result.fit.model : o.model;
  std::vector<double> predicted;
  if (!predictor.predict(shape, predicted)) {
    result.why = "the model's groups cannot be measured";
    return result;
  }
  for (size_t k = 0; k < points.size(); ++k) {
    bar_mtf_row row;
    row.freq = points[k].freq;
    row.bars = points[k].bars;
    row.measured = points[k].contrast;
    row.correction = mtf_value(shape, points[k].freq) / predicted[k];
    row.mtf = row.measured * row.correction;
    result.rows.push_back(row);
  }
  std::vector<std::vector<double>> columns(points.size(), std::vector<double>(o.replicates));
  for_replicates(o.replicates, 100, [&](int32_t r) {
    const std::vector<bar_contrast> copy = replicate(points, o.seed, r);
    for (size_t k = 0; k < copy.size(); ++k)
      columns[k][static_cast<size_t>(r)] = copy[k].contrast * result.rows[k].correction;
  });
  fill_bands(columns, result.rows);
  std::vector<double> freq;
  for (const bar_mtf_row& row : result.rows) freq.push_back(row.freq);
  // The points may come in any order.
  std::sort(freq.begin(), freq.end());
  result.sign_change = first_sign_change(shape, freq);
  result.done = true;
  return result;
}

// The rows lie on o.grid, not at the measured frequencies.
[[nodiscard]] bar_mtf_result fit_method(const std::vector<bar_contrast>& points, const bar_mtf_options& o) {
  bar_mtf_result result;
  bar_predictor predictor(points, o.estimate, o.model);
  result.fit = fit_bar_model(points, o.estimate, o.model, &predictor);
  if (!result.fit.fitted) {
    result.why = "cannot fit: " + result.fit.why;
    return result;
  }
  for (double f : o.grid) {
    bar_mtf_row row;
    row.freq = f;
    row.measured = kNaN;
    const mtf_with_deviation m = fitted_mtf_at(result.fit, f);
    row.mtf = m.value;
    row.cov_p5 = m.value - kBandDeviations * m.deviation;
    row.cov_p95 = m.value + kBandDeviations * m.deviation;
    result.rows.push_back(row);
  }
  // Each replicate refitted from the fit's own parameters, on a copy of the forward model.
  std::vector<std::vector<double>> curves(static_cast<size_t>(o.replicates));
  // char and not bool: vector<bool> packs its elements into shared words, which concurrent writes
  // would corrupt.
  std::vector<char> failed(static_cast<size_t>(o.replicates), 0);
  const int64_t cost = 2000000 * static_cast<int64_t>(points.size());
  for_replicates(o.replicates, cost, [&](int32_t r) {
    // predict is not const and may renew the plans, so replicates cannot share one predictor.
    bar_predictor own = predictor;
    const bar_model_fit refit =
        fit_bar_model(replicate(points, o.seed, r), o.estimate, result.fit.model, &own);
    if (!refit.fitted) {
      failed[static_cast<size_t>(r)] = 1;
      return;
    }
    std::vector<double>& curve = curves[static_cast<size_t>(r)];
    for (double f : o.grid) curve.push_back(mtf_value(refit.model, f));
  });
  // Filled after the parallel run because push_back on shared columns needs a single thread.
  // Failed replicates are left out, so columns may be shorter than o.replicates; if all fail, the
  // bands are NaN although done is true.
  std::vector<std::vector<double>> columns(o.grid.size());
  for (size_t r = 0; r < curves.size(); ++r) {
    if (failed[r]) {
      ++result.failed_replicates;
      continue;
    }
    for (size_t k = 0; k < o.grid.size(); ++k) columns[k].push_back(curves[r][k]);
  }
  fill_bands(columns, result.rows);
  result.sign_change = first_sign_change(result.fit.model, o.grid);
  result.done = true;
  return result;
}

}  // namespace

percentile_band percentiles(std::vector<double>& values) {
  // Also keeps size() - 1 below from wrapping around.
  if (values.empty()) return {kNaN, kNaN, kNaN};
  std::sort(values.begin(), values.end());
  const auto at = [&](double q) {
    // With 1000 values the 5 % point lies at 49.95, that is 95 % of the way from values[49] to
    // values[50].
    const double x = q * static_cast<double>(values.size() - 1);
    const auto i = static_cast<size_t>(std::floor(x));
    if (i + 1 >= values.size()) return values.back();
    return values[i] + (x - static_cast<double>(i)) * (values[i + 1] - values[i]);
  };
  return {at(0.05), at(0.5), at(0.95)};
}

bar_mtf_result bar_mtf(const std::vector<bar_contrast>& points, const bar_mtf_options& options) {
  switch (options.method) {
    case bar_mtf_method::coltman:
      return coltman_method(points, options);
    case bar_mtf_method::fundamental:
      return fundamental_method(points, options);
    case bar_mtf_method::fit:
      return fit_method(points, options);
  }
  // Reached only by a method value outside the enum: done is false and why is empty.
  return {};
}

}  // namespace core
