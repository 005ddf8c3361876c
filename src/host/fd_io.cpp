// Writes and errno texts for the host lines (Linux side).
#include "host/fd_io.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/message_text.h"

namespace host {

bool write_all(int fd, const char* data, size_t n) {
  while (n > 0) {
    const ssize_t done = ::write(fd, data, n);
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += done;
    n -= static_cast<size_t>(done);
  }
  return true;
}

bool close_standard_output() {
  if (::close(STDOUT_FILENO) == 0) return true;
  return errno == EINTR || errno == EBADF;  // EINTR: closed all the same on Linux
}

std::string errno_message(const std::string& what, const std::string& name) {
  return what + " '" + text::shown_name(name) + "': " + std::strerror(errno);
}

}  // namespace host
