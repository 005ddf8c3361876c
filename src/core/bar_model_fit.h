// A model of the library fitted to measured bar contrasts through the N-bar forward model: its
// parameters chosen so that the predicted estimates of each group match the measured ones,
// weighted by their uncertainties (Levenberg-Marquardt on central differences).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/bar_response.h"
#include "core/mtf_models.h"

namespace core {

// One measured group: its frequency, bar count, contrast (one of the two estimates) and that
// contrast's standard uncertainty.
struct bar_contrast {
  double freq = 0.0;
  int32_t bars = 0;
  double contrast = 0.0;
  double uncertainty = 0.0;
};

// The forward model of each measured group, made once and renewed when a model's spectrum
// reaches beyond it.
class bar_predictor {
 public:
  bar_predictor(const std::vector<bar_contrast>& points, bar_estimate_kind kind, const mtf_cascade& start);
  // The predicted contrast of each point; false where a group cannot be measured.
  [[nodiscard]] bool predict(const mtf_cascade& model, std::vector<double>& values);

 private:
  std::vector<bar_response_plan> plans_;
  bar_estimate_kind kind_;
};

struct [[nodiscard]] bar_model_fit {
  bool fitted = false;
  std::string why;  // when not fitted: one line
  mtf_cascade model;
  std::vector<double> parameters;
  std::vector<double> covariance;  // parameters x parameters, from the weighted Jacobian
  double chi_square = 0.0;
  int32_t degrees_of_freedom = 0;
  int32_t iterations = 0;
  [[nodiscard]] double stderr_of(size_t k) const;
};

inline constexpr int32_t kMostBarFitIterations = 200;

// The model's prediction of every measured value; false where it cannot be evaluated.
using model_prediction = std::function<bool(const mtf_cascade& model, std::vector<double>& values)>;

// Fits start's parameters (all of them) so that predict matches values, each weighted by its
// uncertainty (all above 0).
[[nodiscard]] bar_model_fit fit_model_parameters(const std::vector<double>& values,
                                                 const std::vector<double>& uncertainties,
                                                 const mtf_cascade& start, const model_prediction& predict);

// Fits start's parameters (all of them) to the points. predictor: made for these points, or null
// for a new one.
[[nodiscard]] bar_model_fit fit_bar_model(const std::vector<bar_contrast>& points, bar_estimate_kind kind,
                                          const mtf_cascade& start, bar_predictor* predictor = nullptr);

// The model's MTF at f and its standard deviation from the fit's covariance (first order).
struct mtf_with_deviation {
  double value;
  double deviation;
};
[[nodiscard]] mtf_with_deviation fitted_mtf_at(const bar_model_fit& fit, double f);

}  // namespace core
