// Least-squares fit of the model's A and B to measured data (GSL's trust-region
// Levenberg-Marquardt), with the standard errors its covariance gives.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/measurement_file.h"

namespace core {

// What the measured response is: a square-wave response (bar target) or an MTF.
enum class fit_kind { ctf, mtf };

struct [[nodiscard]] model_fit_result {
  bool fitted = false;
  std::string why;  // when not fitted: one line
  double a = 0.0;   // |A|: the model is even in A
  double b = 0.0;
  double a_stderr = 0.0;
  double b_stderr = 0.0;
  double rms_residual = 0.0;
  int32_t iterations = 0;
};

// The most points a fit takes: each iteration evaluates the model (and its square-wave response)
// at every one of them; a bar target gives a few dozen, a sampled edge a few thousand.
inline constexpr size_t kMostFitPoints = 1000000;

// kind ctf fits the model's square-wave response to the values, kind mtf the model itself. More
// than kMostFitPoints points are refused. iterations, when given, counts the solver's finished
// iterations while it runs, for progress reports from another thread.
[[nodiscard]] model_fit_result fit_model(const std::vector<measured_point>& points, fit_kind kind,
                                         std::atomic<int32_t>* iterations = nullptr);

// The most iterations the solver takes before it gives up.
inline constexpr int32_t kMostFitIterations = 500;

}  // namespace core
