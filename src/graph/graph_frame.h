// The frame rectangle of every result graph, in page units.
#pragma once

namespace graph {

struct graph_frame_record {
  float left = 30.0f;
  float right = 125.0f;
  float bottom = 13.0f;
  float top = 90.0f;
};

}  // namespace graph
