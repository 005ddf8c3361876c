/*
 * Keeps the pointer given to install_shell_state without owning it; no_shell_state reports a
 * missing state and aborts.
 */
#include "shell/shell_state.h"

#include <cstdlib>

#include "host/stderr_lines.h"

namespace shell {

namespace detail {
state* installed_state = nullptr;

void no_shell_state() {
  host::report_lines("program shell used with no program state installed");
  std::abort();
}
}  // namespace detail

void install_shell_state(state* s) {
  detail::installed_state = s;
}

}  // namespace shell
