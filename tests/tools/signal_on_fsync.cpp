// signal_on_fsync: preloaded (LD_PRELOAD) into a program under test, it sends the program a
// signal in the middle of a file save: at the fsync of a file whose path contains
// $MTF_SIGNAL_ON_FSYNC_NAME, the signal numbered $MTF_SIGNAL_ON_FSYNC comes first. Without the
// two variables fsync is only fsync.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int fsync(int fd) {
  using Fsync = int (*)(int);
  static const auto real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
  const char* number = std::getenv("MTF_SIGNAL_ON_FSYNC");
  const char* part = std::getenv("MTF_SIGNAL_ON_FSYNC_NAME");
  if (number && part) {
    char link[64], name[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, name, sizeof name - 1);
    if (n > 0) {
      name[n] = '\0';
      if (std::strstr(name, part)) ::kill(::getpid(), std::atoi(number));
    }
  }
  return real ? real(fd) : -1;
}
