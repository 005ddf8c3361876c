/*
 * Converts between chart elements and frequencies on a scale of six equal logarithmic steps to a
 * doubling.
 */
#include "mtfcalc/usaf_chart.h"

#include <cmath>

namespace mtfcalc {

double usaf_frequency(int32_t group, int32_t element) {
  return std::exp2(group + (element - 1) / 6.0);
}

std::optional<std::string> usaf_element_name(double frequency) {
  if (!(frequency > 0.0) || !std::isfinite(frequency)) return std::nullopt;
  const double steps = std::log2(frequency) * 6.0;  // elements from group 0, element 1
  const double nearest = std::round(steps);
  if (std::fabs(steps - nearest) > 0.25) return std::nullopt;
  const auto index = static_cast<int64_t>(nearest);
  // Rounds down for negative steps too, keeping the element within 1 to 6: index -1 gives group
  // -1, element 6, where plain division would give group 0, element 0.
  const int64_t group = index >= 0 ? index / 6 : -((-index + 5) / 6);
  const int64_t element = index - 6 * group + 1;
  if (group < -2 || group > 9) return std::nullopt;
  return std::to_string(group) + ":" + std::to_string(element);
}

}  // namespace mtfcalc
