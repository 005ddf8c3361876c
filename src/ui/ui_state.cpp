/*
 * Holds the pointer to the interface state that install_ui_state sets, and a reporter that ends
 * the program by abort.
 */
#include "ui/ui_state.h"

#include <cstdlib>

#include "host/stderr_lines.h"

namespace ui {

namespace detail {
state* installed_state = nullptr;

void no_ui_state() {
  host::report_lines("interface layer used with no program state installed");
  std::abort();
}
}  // namespace detail

void install_ui_state(state* s) {
  detail::installed_state = s;
}

}  // namespace ui
