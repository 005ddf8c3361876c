// Linux side, below the emulated machine: small POSIX helpers the host lines share.
#pragma once

#include <cstddef>
#include <string>

namespace host {

// Writes all n bytes to fd, retrying after interruptions. Returns false with errno set.
[[nodiscard]] bool write_all(int fd, const char* data, size_t n);
// "what 'name': reason of errno".
[[nodiscard]] std::string errno_message(const std::string& what, const std::string& name);

}  // namespace host
