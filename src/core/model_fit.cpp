/*
 * Screens measured points before a least-squares fit and explains failures. Too few, too many or
 * all-zero-frequency points are refused before a solver is requested, leaving the iteration
 * counter untouched. After a failed solve, the trend of the data may replace the solver's own
 * reason.
 */
#include "core/model_fit.h"

#include <string>

#include "core/least_squares_fit.h"

namespace core {

namespace {

constexpr size_t kParameters = 2;

model_fit_result refusal(std::string why) {
  model_fit_result r;
  r.why = std::move(why);
  return r;
}

// Whether the least-squares line through the points rises with frequency: data the model, which
// falls from 1 at frequency 0, cannot follow.
[[nodiscard]] bool rises(const std::vector<measured_point>& points) {
  double mean_f = 0.0, mean_v = 0.0;
  for (const measured_point& p : points) mean_f += p.freq, mean_v += p.value;
  mean_f /= static_cast<double>(points.size());
  mean_v /= static_cast<double>(points.size());
  // The slope's divisor, a sum of squares, cannot be negative, so this sign suffices: (0, 0.2) and
  // (10, 0.4) give (-5)(-0.1) + 5(0.1) = 1, rising.
  double covariance = 0.0;
  for (const measured_point& p : points) covariance += (p.freq - mean_f) * (p.value - mean_v);
  return covariance > 0.0;
}

}  // namespace

model_fit_result fit_model(const std::vector<measured_point>& points, fit_kind kind,
                           std::atomic<int32_t>* iterations) {
  // Two points could be met exactly by two unknowns, leaving no residual to estimate errors from.
  if (points.size() <= kParameters)
    return refusal("A and B need at least 3 measured points (found " + std::to_string(points.size()) + ")");
  if (points.size() > kMostFitPoints)
    return refusal(std::to_string(points.size()) + " measured points, at most " +
                   std::to_string(kMostFitPoints));
  bool any_positive = false;
  for (const measured_point& p : points) any_positive = any_positive || p.freq > 0.0;
  if (!any_positive) return refusal("every point is at frequency 0, where the model is 1 for any A and B");
  std::string why;
  // A null entry ends the fit, with why passed on as the reason.
  const least_squares_entry solver = least_squares_solver(why);
  if (!solver) return refusal(why);
  model_fit_result r = solver(points, kind, iterations);
  // Whatever stopped the solver, data that rise are the reason.
  if (!r.fitted && rises(points))
    r.why = "the data rise with frequency (a rising curve), and the model falls from 1 at frequency 0";
  return r;
}

}  // namespace core
