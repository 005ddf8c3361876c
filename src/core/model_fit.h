// Least-squares fit of the model's A and B to measured data (GSL's trust-region
// Levenberg-Marquardt), with the standard errors its covariance gives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/measurement_file.h"

namespace core {

// What the measured response is: a square-wave response (bar target) or an MTF.
enum class fit_kind { ctf, mtf };

struct model_fit_result {
  bool fitted = false;
  std::string why;  // when not fitted: one line
  double a = 0.0;   // |A|: the model is even in A
  double b = 0.0;
  double a_stderr = 0.0;
  double b_stderr = 0.0;
  double rms_residual = 0.0;
  int32_t iterations = 0;
};

// kind ctf fits the model's square-wave response to the values, kind mtf the model itself.
model_fit_result fit_model(const std::vector<measured_point>& points, fit_kind kind);

}  // namespace core
