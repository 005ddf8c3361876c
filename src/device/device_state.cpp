/*
 * Holds the pointer to the installed state, neither copying nor freeing what it points to;
 * no_device_state reports and aborts.
 */
#include "device/device_state.h"

#include <cstdlib>

#include "host/stderr_lines.h"

namespace device {

namespace detail {
state* installed_state = nullptr;

void no_device_state() {
  host::report_lines("device layer used with no program state installed");
  std::abort();
}
}  // namespace detail

void install_device_state(state* s) {
  detail::installed_state = s;
}

}  // namespace device
