// Curves are polylines through sampled points; the pen code of each point says whether it
// starts, continues or ends a polyline.
#pragma once

// code -2: line to the point; -1: move to it; 1: go there with the pen as it is, then lift it;
// 0, 2 and any other: go there with the pen as it is, then put it down.
void plot_point(float x, float y, int code);
