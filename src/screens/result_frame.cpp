/*
 * Draws the empty frame of a result graph: frequency across from the given range, magnitude up the
 * side from 0 to 1.2. The area is set before the axes, which are drawn into it, and the titles are
 * set off from them in proportion to the character size.
 */
#include <cmath>

#include "graph/axes.h"
#include "graph/graph_frame.h"
#include "graph/graphics_layer.h"
#include "graph/titles.h"
#include "screens/result_graphs.h"

namespace screens {

using namespace graph;

void result_frame(float from, float to, float cs) {
  result_frame(graph_frame, from, to, cs);
}

void result_frame(const graph_frame_record& frame, float from, float to, float cs) {
  static constexpr const char* kFrequencyTitle = "SPATIAL FREQUENCY[C/mm]";
  static constexpr const char* kMagnitudeTitle = "MAGNITUDE";
  const float range = to - from;
  // A range of 20 gives a step of 20 / 20 = 1, a range of 5 gives 5 / 25 = 0.2.
  const float x_step = range > 10.0f ? std::trunc(range) / 20.0f : std::trunc(range) / 25.0f;
  select_pen(1);
  set_frame_area(frame.left, frame.right, frame.bottom, frame.top);
  draw_frame_axes(from, to, x_step, 5, 0.0f, 1.2f, 0.1f, 2, cs, kFrameOverScreenGrid);
  draw_x_title(-2.2f * cs, kFrequencyTitle);
  draw_y_title(-3.8f * cs, kMagnitudeTitle);
}

}  // namespace screens
