// signal_mid_save: preloaded (LD_PRELOAD) into a program under test, it sends the program a
// signal in the middle of saving a file: at the first fsync (MTF_SIGNAL_AT=fsync) or write
// (MTF_SIGNAL_AT=write) on a file whose path contains $MTF_SIGNAL_NAME, the signal numbered
// $MTF_SIGNAL comes first; with MTF_SIGNAL_AT=written it comes right after that write, once its
// bytes are in the file. Without the variables the calls are only themselves.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Sends the signal when fd names a matching file and call is the one asked for.
void signal_if_asked(const char* call, int fd) {
  const char* at = std::getenv("MTF_SIGNAL_AT");
  const char* number = std::getenv("MTF_SIGNAL");
  const char* part = std::getenv("MTF_SIGNAL_NAME");
  if (!at || !number || !part || std::strcmp(at, call) != 0) return;
  char link[64], name[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = ::readlink(link, name, sizeof name - 1);
  if (n <= 0) return;
  name[n] = '\0';
  if (std::strstr(name, part)) ::kill(::getpid(), std::atoi(number));
}

}  // namespace

extern "C" int fsync(int fd) {
  using Fsync = int (*)(int);
  static const auto real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
  signal_if_asked("fsync", fd);
  return real ? real(fd) : -1;
}

extern "C" ssize_t write(int fd, const void* data, size_t n) {
  using Write = ssize_t (*)(int, const void*, size_t);
  static const auto real = reinterpret_cast<Write>(::dlsym(RTLD_NEXT, "write"));
  if (fd > STDERR_FILENO) signal_if_asked("write", fd);
  const ssize_t done = real ? real(fd, data, n) : -1;
  if (fd > STDERR_FILENO && done > 0) signal_if_asked("written", fd);
  return done;
}
