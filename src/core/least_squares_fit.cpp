#include "core/least_squares_fit.h"

#include <gsl/gsl_blas.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_matrix.h>
#include <gsl/gsl_multifit_nlinear.h>
#include <gsl/gsl_vector.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

#include "core/model_kernel.h"
#include "core/mtf_model.h"
#include "core/regrouped_series.h"
#include "core/square_wave.h"

namespace core {

namespace {

constexpr size_t kParameters = 2;
constexpr size_t kMostIterations = kMostFitIterations;
// At most this many points choose the starting values (the fit itself uses all of them).
constexpr size_t kStartSamples = 64;
// Steps of the starting grid in A (over 1e4 times the measured frequency span) and half as many
// in B (0.1 to 20).
constexpr int kStartSteps = 24;

// The values and derivatives of every point at the last (A, B) evaluated: GSL asks for the
// residuals and then the Jacobian at the same parameters.
struct point_values {
  double a = std::numeric_limits<double>::quiet_NaN();
  double b = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> value, d_a, d_b;
};

struct fit_data {
  const std::vector<measured_point>* points;
  fit_kind kind;
  point_values last;
};

// ln cosh x without overflow for large x.
double log_cosh(double x) {
  const double ax = std::fabs(x);
  return ax + std::log1p(std::exp(-2.0 * ax)) - 0.6931471805599453;
}

// A value of the model (or of its square-wave response) and its derivatives in A and B.
struct model_value {
  double value;
  double d_a;
  double d_b;
};

// The model (or its square-wave response) at f and its derivatives in A and B. Where the
// computed model is 0 (its guards) the derivatives are 0 too, as for the values.
[[nodiscard]] model_value evaluate(fit_kind kind, double a, double b, double f) {
  const auto term = [&](double g) {
    const double m = mtf_model(a, b, g);
    const double x = a * g;
    // dM/dA = -B tanh(A g) g M, dM/dB = -ln cosh(A g) M.
    return model_value{m, m == 0.0 ? 0.0 : -b * std::tanh(x) * g * m, m == 0.0 ? 0.0 : -log_cosh(x) * m};
  };
  if (kind == fit_kind::mtf) return term(f);
  if (f == 0.0) return {1.0, 0.0, 0.0};
  const double value = square_wave_response(a, b, f);
  double sum_a = 0.0, sum_b = 0.0, sign = 1.0, k = 1.0;
  for (int j = 0; j < kSquareWaveHarmonics; ++j) {
    const model_value harmonic = term(k * f);
    if (harmonic.value == 0.0 && std::fabs(a * k * f) > 1.0) break;  // every later harmonic is 0 as well
    sum_a += harmonic.d_a * sign / k;
    sum_b += harmonic.d_b * sign / k;
    sign = -sign;
    k += 2.0;
  }
  return {value, sum_a * kFourOverPi, sum_b * kFourOverPi};
}

// Samples handed to the vector kernel at a time.
constexpr size_t kBatch = 256;
// Below this B the model is still visible at the guard argument, where the kernel's sums keep the
// definition (see model_kernel.cpp); the fit then evaluates point by point.
constexpr double kLeastVectorExponent = 0.12;

// Every point's value and derivatives at (a, b) into data.last, on the cores for many points. The
// square-wave response is summed by the vector kernel (regrouped and cut as in
// coltman_reconstruction) where it takes A and B, else point by point.
void evaluate_points(fit_data& data, double a, double b) {
  point_values& last = data.last;
  if (a == last.a && b == last.b) return;
  const std::vector<measured_point>& points = *data.points;
  const size_t n = points.size();
  last.value.resize(n);
  last.d_a.resize(n);
  last.d_b.resize(n);
  const bool vectors = data.kind == fit_kind::ctf && std::isfinite(a) && b >= kLeastVectorExponent &&
                       b <= regrouped::kMostVectorExponent;
  const int32_t workers = worker_count(n, data.kind == fit_kind::ctf ? kSquareWaveHarmonics : 1);
  const model_kernel kernel = make_model_kernel(a, b);
  const regrouped::model_parameters model{b, kernel.zero_from, kernel.multiplied_power};
  for_sample_blocks(n, workers, [&](size_t first, size_t end) {
    std::array<double, kBatch> x{}, fa{}, value{}, d_a{}, d_b{};
    for (size_t start = first; start < end; start += kBatch) {
      const size_t count = std::min(kBatch, end - start);
      for (size_t i = 0; i < count; ++i) {
        const double f = points[start + i].freq;
        const double xi = std::fabs(a * f);
        x[i] = !vectors || f == 0.0 || !std::isfinite(xi) ? HUGE_VAL : xi;
        fa[i] = std::copysign(std::fabs(f), a);
      }
      if (vectors)
        regrouped::evaluate_with_derivatives(regrouped::square_wave_terms(), model, x.data(), fa.data(),
                                             count, value.data(), d_a.data(), d_b.data());
      for (size_t i = 0; i < count; ++i) {
        if (x[i] == HUGE_VAL) {
          const model_value m = evaluate(data.kind, a, b, points[start + i].freq);
          last.value[start + i] = m.value;
          last.d_a[start + i] = m.d_a;
          last.d_b[start + i] = m.d_b;
        } else {
          last.value[start + i] = value[i] * kFourOverPi;
          last.d_a[start + i] = d_a[i] * kFourOverPi;
          last.d_b[start + i] = d_b[i] * kFourOverPi;
        }
      }
    }
  });
  last.a = a;
  last.b = b;
}

int residuals(const gsl_vector* x, void* params, gsl_vector* f) {
  fit_data& data = *static_cast<fit_data*>(params);
  evaluate_points(data, gsl_vector_get(x, 0), gsl_vector_get(x, 1));
  for (size_t i = 0; i < data.points->size(); ++i)
    gsl_vector_set(f, i, data.last.value[i] - (*data.points)[i].value);
  return GSL_SUCCESS;
}

int jacobian(const gsl_vector* x, void* params, gsl_matrix* j) {
  fit_data& data = *static_cast<fit_data*>(params);
  evaluate_points(data, gsl_vector_get(x, 0), gsl_vector_get(x, 1));
  for (size_t i = 0; i < data.points->size(); ++i) {
    gsl_matrix_set(j, i, 0, data.last.d_a[i]);
    gsl_matrix_set(j, i, 1, data.last.d_b[i]);
  }
  return GSL_SUCCESS;
}

// The best of a coarse grid of A (scaled to the measured frequencies) and B: the trust region
// then starts inside the right valley whatever the lens.
struct model_parameters {
  double a;
  double b;
};

[[nodiscard]] model_parameters starting_values(const fit_data& data) {
  const std::vector<measured_point>& points = *data.points;
  double highest = points.back().freq, lowest = highest;
  for (const measured_point& p : points)
    if (p.freq > 0.0) lowest = std::min(lowest, p.freq);
  const size_t stride = std::max<size_t>(1, points.size() / kStartSamples);
  double best = HUGE_VAL;
  model_parameters start{1.0 / highest, 2.0};
  for (int ia = 0; ia <= kStartSteps; ++ia) {
    const double a = (0.01 / highest) * std::pow(100.0 / lowest / (0.01 / highest), ia / double{kStartSteps});
    for (int ib = 0; ib <= kStartSteps / 2; ++ib) {
      const double b = 0.1 * std::pow(200.0, ib / (kStartSteps / 2.0));
      double sum = 0.0;
      for (size_t i = 0; i < points.size(); i += stride) {
        const double model = data.kind == fit_kind::mtf ? mtf_model(a, b, points[i].freq)
                                                        : square_wave_response(a, b, points[i].freq);
        sum += (model - points[i].value) * (model - points[i].value);
      }
      if (sum < best) {
        best = sum;
        start = {a, b};
      }
    }
  }
  return start;
}

struct workspace_deleter {
  void operator()(gsl_multifit_nlinear_workspace* w) const { gsl_multifit_nlinear_free(w); }
};
struct vector_deleter {
  void operator()(gsl_vector* v) const { gsl_vector_free(v); }
};
struct matrix_deleter {
  void operator()(gsl_matrix* m) const { gsl_matrix_free(m); }
};

void count_iteration(const size_t iteration, void* params, const gsl_multifit_nlinear_workspace*) {
  static_cast<std::atomic<int32_t>*>(params)->store(static_cast<int32_t>(iteration),
                                                    std::memory_order_relaxed);
}

// What the solver could not do, as a result.
model_fit_result unfitted(std::string why) {
  model_fit_result r;
  r.why = std::move(why);
  return r;
}

}  // namespace

model_fit_result least_squares_fit(const std::vector<measured_point>& points, fit_kind kind,
                                   std::atomic<int32_t>* iterations) {
  // GSL's default handler aborts the program; its status codes are checked here instead.
  gsl_set_error_handler_off();

  fit_data data{&points, kind, {}};
  const model_parameters first = starting_values(data);

  gsl_multifit_nlinear_fdf fdf{};
  fdf.f = residuals;
  fdf.df = jacobian;
  fdf.fvv = nullptr;
  fdf.n = points.size();
  fdf.p = kParameters;
  fdf.params = &data;
  gsl_multifit_nlinear_parameters settings = gsl_multifit_nlinear_default_parameters();
  settings.trs = gsl_multifit_nlinear_trs_lm;
  std::unique_ptr<gsl_multifit_nlinear_workspace, workspace_deleter> work(
      gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &settings, points.size(), kParameters));
  std::unique_ptr<gsl_vector, vector_deleter> start(gsl_vector_alloc(kParameters));
  std::unique_ptr<gsl_matrix, matrix_deleter> covariance(gsl_matrix_alloc(kParameters, kParameters));
  if (!work || !start || !covariance) return unfitted("out of memory");
  gsl_vector_set(start.get(), 0, first.a);
  gsl_vector_set(start.get(), 1, first.b);
  if (gsl_multifit_nlinear_init(start.get(), &fdf, work.get()) != GSL_SUCCESS)
    return unfitted("the model cannot be evaluated at the starting values");
  int info = 0;
  const int status =
      gsl_multifit_nlinear_driver(kMostIterations, 1e-14, 1e-14, 0.0, iterations ? count_iteration : nullptr,
                                  iterations, &info, work.get());
  if (status == GSL_EMAXITER)
    return unfitted("no convergence in " + std::to_string(kMostIterations) + " iterations");
  if (status != GSL_SUCCESS && status != GSL_ETOLX && status != GSL_ETOLF && status != GSL_ETOLG)
    return unfitted(std::string("the least-squares solver stopped: ") + gsl_strerror(status));

  const gsl_vector* x = gsl_multifit_nlinear_position(work.get());
  const gsl_vector* residual = gsl_multifit_nlinear_residual(work.get());
  gsl_matrix* j = gsl_multifit_nlinear_jac(work.get());
  double chi_squared = 0.0;
  gsl_blas_ddot(residual, residual, &chi_squared);
  if (gsl_multifit_nlinear_covar(j, 0.0, covariance.get()) != GSL_SUCCESS)
    return unfitted("the data do not determine A and B (singular covariance)");

  model_fit_result r;
  r.a = std::fabs(gsl_vector_get(x, 0));
  r.b = gsl_vector_get(x, 1);
  const double dof = static_cast<double>(points.size() - kParameters);
  const double scale = chi_squared / dof;
  const double var_a = gsl_matrix_get(covariance.get(), 0, 0) * scale;
  const double var_b = gsl_matrix_get(covariance.get(), 1, 1) * scale;
  r.a_stderr = std::sqrt(std::max(var_a, 0.0));
  r.b_stderr = std::sqrt(std::max(var_b, 0.0));
  r.rms_residual = std::sqrt(chi_squared / static_cast<double>(points.size()));
  r.iterations = static_cast<int32_t>(gsl_multifit_nlinear_niter(work.get()));
  if (!std::isfinite(r.a) || !std::isfinite(r.b) || !std::isfinite(r.a_stderr) || !std::isfinite(r.b_stderr))
    return unfitted("the data do not determine A and B (the fit diverged)");
  if (r.b < 0.0)
    return unfitted("the best B is negative: the data do not fall with frequency as the model does");
  if (r.a == 0.0 || r.b == 0.0)
    return unfitted("the data do not fall with frequency: A or B is 0, the other undetermined");
  if (r.a_stderr > r.a || r.b_stderr > r.b)
    return unfitted("the data do not determine A and B (a standard error exceeds its value)");
  r.fitted = true;
  return r;
}

}  // namespace core
