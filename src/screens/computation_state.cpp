/*
 * Cuts the fixed-size curve arrays down to the points in use, as views that share the array's
 * storage.
 */
#include "screens/computation_state.h"

#include <algorithm>

namespace screens {

namespace {
// The clamp precedes the cast because a negative count would turn into a huge size_t: -1 gives 0,
// 200 gives 150.
[[nodiscard]] size_t clamped_count(int32_t curve_points) {
  return static_cast<size_t>(std::clamp(curve_points, int32_t{0}, kCurveCapacity));
}
}  // namespace

std::span<double> used_part(std::array<double, kCurveCapacity>& curve, int32_t curve_points) {
  return std::span<double>(curve).first(clamped_count(curve_points));
}

std::span<const double> used_part(const std::array<double, kCurveCapacity>& curve, int32_t curve_points) {
  return std::span<const double>(curve).first(clamped_count(curve_points));
}

}  // namespace screens
