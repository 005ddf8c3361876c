#include <cmath>

#include "core/coltman.h"

double max_error(std::span<const double> derived, std::span<const double> model, int32_t count) {
  double e = 0.0;
  for (size_t i = 0; i < derived.size() && i < model.size() && static_cast<int64_t>(i) < count; ++i) {
    const double d = std::fabs(derived[i] - model[i]);
    if (d > e) e = d;
  }
  return e;
}
