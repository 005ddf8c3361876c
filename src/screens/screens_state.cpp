/*
 * Holds the pointer to the installed state; use without one is reported on stderr and aborts the
 * program.
 */
#include "screens/screens_state.h"

#include <cstdlib>

#include "host/stderr_lines.h"

namespace screens {

namespace detail {
state* installed_state = nullptr;

void no_screens_state() {
  host::report_lines("computation screens used with no program state installed");
  std::abort();
}
}  // namespace detail

// Stores the pointer without taking ownership, so the state must outlive its use.
void install_screens_state(state* s) {
  detail::installed_state = s;
}

}  // namespace screens
