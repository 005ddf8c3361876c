// The frame rectangle of every result graph, in page units; the record lives in graph::state
// (graph/graph_state.h), reached through graph_frame().
#pragma once

namespace graph {

struct graph_frame_record {
  float left = 30.0f;
  float right = 125.0f;
  float bottom = 13.0f;
  float top = 90.0f;
};

}  // namespace graph
