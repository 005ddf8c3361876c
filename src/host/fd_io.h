// Linux side, below the emulated machine: small POSIX helpers the host lines share.
#pragma once

#include <cstddef>
#include <string>

namespace host {

// Writes all n bytes to fd, retrying after interruptions. Returns false with errno set.
[[nodiscard]] bool write_all(int fd, const char* data, size_t n);
// Closes standard output at the end of a program: false with errno set when its last bytes were
// lost there. One closed before the program started, and never written, loses nothing.
[[nodiscard]] bool close_standard_output();
// "what 'name': reason of errno".
[[nodiscard]] std::string errno_message(const std::string& what, const std::string& name);

}  // namespace host
