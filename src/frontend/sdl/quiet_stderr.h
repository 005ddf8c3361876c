// Keeps standard error shut while it lives: the libraries under SDL print their own messages
// when there is no sound card or no display ("XDG_RUNTIME_DIR is invalid ..."), and one line of
// ours says it better.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace sdl_frontend {

class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace sdl_frontend
