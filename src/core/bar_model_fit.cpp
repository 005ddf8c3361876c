/*
 * Fits the parameters of an MTF cascade to measured values by damped least squares
 * (Levenberg-Marquardt). The fit loop knows the model only through a prediction callback; for bar
 * groups that callback is a bar_predictor, which keeps one response plan per group from one
 * evaluation to the next. Residuals are divided by the given uncertainties, derivatives come from
 * central differences, and the inverse of the final normal matrix is the covariance. The fit's
 * standard errors and the deviation of the MTF at a frequency are both read from that covariance.
 */
#include "core/bar_model_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace core {

namespace {

// Solves a x = rhs (n x n, row-major) by Gaussian elimination with partial pivoting; false when
// singular. a and rhs are overwritten.
[[nodiscard]] bool solve(std::vector<double>& a, std::vector<double>& rhs, size_t n, size_t columns) {
  // Each pass clears its column above the diagonal as well as below, so a ends up diagonal and
  // needs no back substitution. The columns of rhs are solved together: one for a fit step, n
  // columns of the identity for an inverse.
  for (size_t col = 0; col < n; ++col) {
    size_t pivot = col;
    for (size_t r = col + 1; r < n; ++r)
      if (std::fabs(a[r * n + col]) > std::fabs(a[pivot * n + col])) pivot = r;
    // The negated test also stops on a NaN pivot.
    if (!(std::fabs(a[pivot * n + col]) > 1e-300)) return false;
    if (pivot != col) {
      for (size_t c = 0; c < n; ++c) std::swap(a[pivot * n + c], a[col * n + c]);
      for (size_t c = 0; c < columns; ++c) std::swap(rhs[pivot * columns + c], rhs[col * columns + c]);
    }
    for (size_t r = 0; r < n; ++r) {
      if (r == col) continue;
      const double factor = a[r * n + col] / a[col * n + col];
      if (factor == 0.0) continue;
      for (size_t c = 0; c < n; ++c) a[r * n + c] -= factor * a[col * n + c];
      for (size_t c = 0; c < columns; ++c) rhs[r * columns + c] -= factor * rhs[col * columns + c];
    }
  }
  for (size_t r = 0; r < n; ++r)
    for (size_t c = 0; c < columns; ++c) rhs[r * columns + c] /= a[r * n + r];
  return true;
}

// A relative step with a floor, so that a parameter at 0 still moves: 2 gives 2e-5, 0 gives 1e-9.
[[nodiscard]] double step_of(double value) {
  return 1e-5 * std::max(std::fabs(value), 1e-4);
}

// The pointers are borrowed and must outlive the state; predicted is a buffer reused by each
// evaluation.
struct fit_state {
  const std::vector<double>* values;
  const std::vector<double>* uncertainties;
  const mtf_cascade* shape;
  const model_prediction* predict;
  std::vector<double> predicted;
};

// The weighted residuals at parameters; false where the model cannot be evaluated.
[[nodiscard]] bool residuals(fit_state& s, const std::vector<double>& parameters, std::vector<double>& r) {
  if (!(*s.predict)(with_parameters(*s.shape, parameters), s.predicted)) return false;
  if (s.predicted.size() != s.values->size()) return false;
  r.resize(s.predicted.size());
  for (size_t i = 0; i < r.size(); ++i) {
    // Predicted minus measured, the sign the fit's right side relies on. An uncertainty of 0 gives
    // an infinity or NaN here and so fails the evaluation.
    r[i] = (s.predicted[i] - (*s.values)[i]) / (*s.uncertainties)[i];
    if (!std::isfinite(r[i])) return false;
  }
  return true;
}

[[nodiscard]] double sum_of_squares(const std::vector<double>& r) {
  double sum = 0.0;
  for (double v : r) sum += v * v;
  return sum;
}

// The Jacobian (points x parameters, row-major) by central differences.
[[nodiscard]] bool jacobian(fit_state& s, const std::vector<double>& parameters, std::vector<double>& j) {
  const size_t m = s.values->size(), n = parameters.size();
  j.assign(m * n, 0.0);
  std::vector<double> shifted = parameters, up, down;
  for (size_t k = 0; k < n; ++k) {
    const double h = step_of(parameters[k]);
    shifted[k] = parameters[k] + h;
    if (!residuals(s, shifted, up)) return false;
    shifted[k] = parameters[k] - h;
    if (!residuals(s, shifted, down)) return false;
    // Restored so that the next column moves one parameter alone.
    shifted[k] = parameters[k];
    for (size_t i = 0; i < m; ++i) j[i * n + k] = (up[i] - down[i]) / (2.0 * h);
  }
  return true;
}

}  // namespace

// Plans each group at centre 0 with dark bars; the order of points becomes the order of the
// predicted values.
bar_predictor::bar_predictor(const std::vector<bar_contrast>& points, bar_estimate_kind kind,
                             const mtf_cascade& start)
    : kind_(kind) {
  plans_.reserve(points.size());
  for (const bar_contrast& p : points)
    plans_.push_back(plan_bar_response({p.freq, p.bars, 0.0, bar_polarity::dark_bars}, start));
}

bool bar_predictor::predict(const mtf_cascade& model, std::vector<double>& values) {
  values.resize(plans_.size());
  for (size_t i = 0; i < plans_.size(); ++i) {
    // The fit may move the model beyond what a plan was made for. The new plan replaces the old
    // one and stays for later calls, so predict changes the object.
    if (!plan_covers(plans_[i], model)) plans_[i] = plan_bar_response(plans_[i].shape, model);
    const bar_group_estimates e = predicted_bar_estimates(plans_[i], model);
    if (!e.measured) return false;
    values[i] = estimate_value(e, kind_);
  }
  return true;
}

// NaN when k is out of range or there is no full covariance.
double bar_model_fit::stderr_of(size_t k) const {
  const size_t n = parameters.size();
  if (k >= n || covariance.size() != n * n) return std::numeric_limits<double>::quiet_NaN();
  return std::sqrt(covariance[k * n + k]);
}

bar_model_fit fit_bar_model(const std::vector<bar_contrast>& points, bar_estimate_kind kind,
                            const mtf_cascade& start, bar_predictor* predictor) {
  // With a predictor passed in, own gets no points and plans nothing. The passed one must hold the
  // same groups in the same order as points, and its own kind decides which estimate is compared.
  bar_predictor own(predictor ? std::vector<bar_contrast>{} : points, kind, start);
  bar_predictor* used = predictor ? predictor : &own;
  std::vector<double> values, uncertainties;
  for (const bar_contrast& p : points) {
    values.push_back(p.contrast);
    uncertainties.push_back(p.uncertainty);
  }
  const model_prediction predict = [used](const mtf_cascade& model, std::vector<double>& v) {
    return used->predict(model, v);
  };
  bar_model_fit fit = fit_model_parameters(values, uncertainties, start, predict);
  // fit_model_parameters leaves why empty in just one case: when the start itself cannot be
  // evaluated.
  if (!fit.fitted && fit.why.empty()) fit.why = "the starting model's groups cannot be measured";
  return fit;
}

bar_model_fit fit_model_parameters(const std::vector<double>& values,
                                   const std::vector<double>& uncertainties, const mtf_cascade& start,
                                   const model_prediction& predict) {
  bar_model_fit fit;
  fit.model = start;
  std::vector<double> theta = cascade_parameters(start);
  const size_t n = theta.size(), m = values.size();
  // Equal counts are accepted and leave 0 degrees of freedom.
  if (m < n) {
    fit.why = std::to_string(m) + " measured values for " + std::to_string(n) + " parameters";
    return fit;
  }
  fit_state s{&values, &uncertainties, &start, &predict, {}};
  std::vector<double> r, j, trial_r;
  if (!residuals(s, theta, r)) return fit;
  double chi = sum_of_squares(r);
  double lambda = 1e-3;
  int32_t iteration = 0;
  for (; iteration < kMostBarFitIterations; ++iteration) {
    if (!jacobian(s, theta, j)) {
      fit.why = "the model cannot be evaluated near its parameters";
      return fit;
    }
    std::vector<double> jtj(n * n, 0.0), jtr(n, 0.0);
    for (size_t i = 0; i < m; ++i)
      for (size_t a = 0; a < n; ++a) {
        // The right side is minus J^T r, so the solved step is added to theta.
        jtr[a] -= j[i * n + a] * r[i];
        for (size_t b = 0; b < n; ++b) jtj[a * n + b] += j[i * n + a] * j[i * n + b];
      }
    bool improved = false;
    double trial_chi = chi;
    std::vector<double> trial(n);
    for (int tries = 0; tries < 30 && !improved; ++tries) {
      std::vector<double> a = jtj, step = jtr;
      // Damping scales with each diagonal entry, so it does not depend on the parameters' units.
      // The floor keeps the matrix solvable when a parameter has no effect: its pivot is then tiny
      // but not 0, and its step is 0.
      for (size_t k = 0; k < n; ++k) a[k * n + k] += lambda * std::max(jtj[k * n + k], 1e-30);
      if (solve(a, step, n, 1)) {
        for (size_t k = 0; k < n; ++k) trial[k] = theta[k] + step[k];
        // A trial the model cannot evaluate counts as a failed step, and more damping then
        // shortens the next one. An equal chi-square is accepted; the drop of 0 ends the loop
        // below.
        if (residuals(s, trial, trial_r) && (trial_chi = sum_of_squares(trial_r)) <= chi) {
          improved = true;
          break;
        }
      }
      lambda *= 4.0;
    }
    if (!improved) break;  // no step lowers chi-square: a minimum to working precision
    bool small = true;
    for (size_t k = 0; k < n; ++k)
      if (std::fabs(trial[k] - theta[k]) > 1e-10 * (std::fabs(theta[k]) + 1e-10)) small = false;
    // Taken before chi is overwritten.
    const double drop = chi - trial_chi;
    theta = trial;
    r = trial_r;
    chi = trial_chi;
    // A success loosens the damping by 3 and a failure tightens it by 4; the value carries over
    // between iterations.
    lambda = std::max(lambda / 3.0, 1e-12);
    if (small || drop <= 1e-12 * (chi + 1e-300)) break;
  }
  // The covariance at the minimum, unscaled: the uncertainties are given.
  if (!jacobian(s, theta, j)) {
    fit.why = "the model cannot be evaluated near its parameters";
    return fit;
  }
  // Built again without damping, from derivatives at the final theta, because j may date from
  // before the last step.
  std::vector<double> jtj(n * n, 0.0), identity(n * n, 0.0);
  for (size_t i = 0; i < m; ++i)
    for (size_t a = 0; a < n; ++a)
      for (size_t b = 0; b < n; ++b) jtj[a * n + b] += j[i * n + a] * j[i * n + b];
  for (size_t k = 0; k < n; ++k) identity[k * n + k] = 1.0;
  // A singular matrix leaves the fit marked as fitted but with a NaN covariance, so stderr_of
  // returns NaN.
  if (solve(jtj, identity, n, n))
    fit.covariance = identity;
  else
    fit.covariance.assign(n * n, std::numeric_limits<double>::quiet_NaN());
  fit.fitted = true;
  fit.parameters = theta;
  fit.model = with_parameters(start, theta);
  fit.chi_square = chi;
  fit.degrees_of_freedom = static_cast<int32_t>(m - n);
  fit.iterations = iteration + 1;
  return fit;
}

// Propagates the covariance through the MTF's gradient g over the parameters, variance = g^T C g.
// With one parameter, a gradient of 0.5 and a variance of 0.04 give sqrt(0.01) = 0.1. The
// covariance must be n x n.
mtf_with_deviation fitted_mtf_at(const bar_model_fit& fit, double f) {
  const size_t n = fit.parameters.size();
  const double value = mtf_value(fit.model, f);
  std::vector<double> gradient(n), shifted = fit.parameters;
  for (size_t k = 0; k < n; ++k) {
    const double h = step_of(fit.parameters[k]);
    shifted[k] = fit.parameters[k] + h;
    const double up = mtf_value(with_parameters(fit.model, shifted), f);
    shifted[k] = fit.parameters[k] - h;
    const double down = mtf_value(with_parameters(fit.model, shifted), f);
    shifted[k] = fit.parameters[k];
    gradient[k] = (up - down) / (2.0 * h);
  }
  double variance = 0.0;
  for (size_t a = 0; a < n; ++a)
    for (size_t b = 0; b < n; ++b) variance += gradient[a] * fit.covariance[a * n + b] * gradient[b];
  // Rounding can push a variance near 0 below it, hence the clamp. With variance as the first
  // argument, std::max passes a NaN through instead of turning it into 0.
  return {value, std::sqrt(std::max(variance, 0.0))};
}

}  // namespace core
