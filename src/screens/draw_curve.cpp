/*
 * Draws a curve as one joined line through its points, stopping at the shortest of x, y and n;
 * with no points, just the pen and line type are set.
 */
#include <algorithm>

#include "graph/curve.h"
#include "graph/graphics_layer.h"
#include "screens/result_graphs.h"

namespace screens {

using namespace graph;

void draw_curve(std::span<const double> x, std::span<const double> y, int32_t n, int32_t pen,
                int32_t line_type) {
  select_pen(pen);
  set_line_type(line_type);
  // A negative n is raised to 0 before the cast, which would otherwise turn it into a huge count.
  const size_t count = std::min({x.size(), y.size(), static_cast<size_t>(std::max(n, int32_t{0}))});
  for (size_t i = 0; i < count; ++i)
    plot_point(static_cast<float>(x[i]), static_cast<float>(y[i]), kPointThenLower);
  pen_up();
}

}  // namespace screens
