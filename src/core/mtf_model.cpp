#include "core/mtf_model.h"

#include <cmath>

double mtf_model(double a, double b, double f) {
  const double x = std::fabs(a * f);
  // Written so that a NaN argument also takes the guard.
  if (!(x < 700.0)) return 0.0;
  const double s = 2.0 / (std::exp(x) + std::exp(-x));
  const double m = std::pow(s, b);
  if (m <= 1.0E-300) return 0.0;
  return m;
}
