/*
 * Raises the kept maximum with each sample's absolute difference, so blocks may come in any order
 * and size.
 */
#include "core/running_max_error.h"

#include <algorithm>
#include <cmath>

namespace core {

void running_max_error::add(std::span<const double> derived, std::span<const double> model) {
  for (size_t i = 0; i < std::min(derived.size(), model.size()); ++i) {
    const double d = std::fabs(derived[i] - model[i]);
    if (d > largest_) largest_ = d;
  }
}

}  // namespace core
