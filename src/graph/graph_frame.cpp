#include "graph/graph_frame.h"

namespace graph {

graph_frame_record graph_frame;

void reset_graph_frame() {
  graph_frame = {};
}

}  // namespace graph
