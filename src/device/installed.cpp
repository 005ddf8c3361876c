/*
 * Stops the program before installed() would dereference a null pointer.
 */
#include "device/installed.h"

#include <cstdlib>

#include "host/stderr_lines.h"

namespace device::detail {

void nothing_installed(const char* message) {
  host::report_lines(message);
  std::abort();
}

}  // namespace device::detail
