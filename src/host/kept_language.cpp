/*
 * Stores one word in a small file and reads it back. The reader turns every failure into an empty
 * word, while the writer returns the reason as text. Both accept the empty path that
 * kept_language_path gives when there is no configuration directory.
 */
#include "host/kept_language.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "host/fd_io.h"
#include "host/program_files.h"

namespace host {

namespace {

// A kept word is two letters; anything much longer is not this program's file.
constexpr size_t kMostBytes = 64;

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives ".".
[[nodiscard]] std::string directory_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// mkdir -p with user-only access for each level it makes.
[[nodiscard]] bool make_directories(const std::string& directory) {
  // The search starts at 1 to skip a leading slash: "/a/b" makes "/a", then "/a/b". A level that
  // exists passes even if it is no directory, hence the final stat.
  for (size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
    const std::string level = directory.substr(0, slash);
    if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  struct stat status {};
  return ::stat(directory.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

std::string kept_language_path(const std::string& xdg_config_home, const std::string& home) {
  const std::string config = user_config_directory(xdg_config_home, home);
  return config.empty() ? std::string() : config + "/mtfsimul/" + kKeptLanguageFileName;
}

std::string kept_language_path() {
  return kept_language_path(environment("XDG_CONFIG_HOME"), environment("HOME"));
}

std::string read_kept_language(const std::string& path) {
  if (path.empty()) return {};
  // Without blocking, so a FIFO put in its place is not waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat status {};
  // One byte over the limit, so that a read of 65 bytes reveals a file that is too long.
  std::string text(kMostBytes + 1, '\0');
  ssize_t n = -1;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) n = ::read(fd, text.data(), text.size());
  ::close(fd);
  if (n < 0 || static_cast<size_t>(n) > kMostBytes) return {};
  text.resize(static_cast<size_t>(n));
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  // For " en\n" first is 1 and the last letter is at 2, so the length is 2 + 1 - 1 = 2.
  return text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first);
}

std::string keep_language(const std::string& path, std::string_view name) {
  if (path.empty()) return "no home directory to keep it in";
  const std::string directory = directory_of(path);
  if (!make_directories(directory)) return std::strerror(errno);
  // Beside the target, so the rename stays within one file system and replaces the old file in one
  // step. mkstemp writes the real name into this string.
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return std::strerror(errno);
  const std::string line = std::string(name) + "\n";
  const bool written = write_all(fd, line.data(), line.size()) && ::fsync(fd) == 0;
  // Saved at once, since close may change errno; a failed rename sets its own.
  const int write_error = errno;
  ::close(fd);
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = written ? errno : write_error;
    ::unlink(temporary.c_str());
    return std::strerror(error);
  }
  return {};
}

}  // namespace host
