/*
 * Holds a pointer to the layer's state and a fatal exit for its absence.
 */
#include "graph/graph_state.h"

#include <cstdlib>

#include "host/stderr_lines.h"

namespace graph {

namespace detail {
state* installed_state = nullptr;

void no_graph_state() {
  host::report_lines("graphics layer used with no program state installed");
  std::abort();
}
}  // namespace detail

// Keeps only the address: the state is neither copied nor freed here.
void install_graph_state(state* s) {
  detail::installed_state = s;
}

}  // namespace graph
