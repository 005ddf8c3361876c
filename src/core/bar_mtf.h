// Three ways from measured bar contrasts to an MTF, each with seeded Monte-Carlo bands:
// coltman (Coltman's series on the contrasts, as ctf2mtf), fundamental (each group's fundamental
// corrected for its bar count by the forward model) and fit (a model of the library fitted
// through the forward model, with its covariance band as well).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/bar_model_fit.h"
#include "core/mtf_models.h"

namespace core {

enum class bar_mtf_method { coltman, fundamental, fit };

inline constexpr int32_t kDefaultReplicates = 1000;
inline constexpr int32_t kMostReplicates = 100000;
// The covariance band's half width in standard deviations: 5 and 95 % of a normal distribution.
inline constexpr double kBandDeviations = 1.6448536269514722;

struct bar_mtf_options {
  bar_mtf_method method = bar_mtf_method::fit;
  bar_estimate_kind estimate = bar_estimate_kind::peak_to_valley;  // what the contrasts are
  mtf_cascade model = sech_power_model(0.3, 2.0);                  // fit's start, fundamental's shape
  int32_t replicates = kDefaultReplicates;
  uint64_t seed = 1;
  std::vector<double> grid;  // fit: where its curve is given
};

// 5, 50 and 95 % of the replicates (order statistics interpolated linearly); NaN without any.
struct percentile_band {
  double p5, p50, p95;
};

struct bar_mtf_row {
  double freq = 0.0;
  int32_t bars = 0;       // 0 on the fit's grid
  double measured = 0.0;  // NaN on the fit's grid
  double mtf = 0.0;
  percentile_band monte_carlo{};
  double cov_p5 = 0.0;  // fit alone
  double cov_p95 = 0.0;
  int32_t terms_in_range = 0;  // coltman alone
  double correction = 1.0;     // fundamental alone: M(f) over the predicted fundamental
};

struct [[nodiscard]] bar_mtf_result {
  bool done = false;
  std::string why;  // when not done: one line
  std::vector<bar_mtf_row> rows;
  bar_model_fit fit;                  // fit, and the fundamental's correction model
  std::optional<double> sign_change;  // where the fitted (or given) MTF first changes sign
  int32_t failed_replicates = 0;      // fit: replicates whose fit did not converge (left out)
};

// points: any order; coltman sorts them and takes the mean of groups of one frequency (weighted by
// their uncertainties).
[[nodiscard]] bar_mtf_result bar_mtf(const std::vector<bar_contrast>& points, const bar_mtf_options& options);

// The band of values (sorted in place).
[[nodiscard]] percentile_band percentiles(std::vector<double>& values);

}  // namespace core
