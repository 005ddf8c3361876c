// Curves are polylines through sampled points; the pen code of each point says whether it
// starts, continues or ends a polyline.
#pragma once

namespace graph {

// plot_point's pen codes.
inline constexpr int kLineToPoint = -2;   // a line to the point
inline constexpr int kMoveToPoint = -1;   // a move to it
inline constexpr int kPointThenLift = 1;  // there with the pen as it is, then lift it: the polyline ends
// There with the pen as it is, then put it down; code 2, and any other code, does the same.
inline constexpr int kPointThenLower = 0;
inline constexpr int kPointThenLowerToo = 2;

void plot_point(float x, float y, int code);

}  // namespace graph
