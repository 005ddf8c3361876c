#include "device/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "device/machine_access.h"
#include "device/regular_file.h"
#include "machine/font.h"
#include "machine/machine.h"

namespace device {

using namespace machine;

void file_open(std::string_view name, int& handle, int& error) {
  // The name is a fixed-length text, ended early by a NUL. DOS ignored the blank padding after a
  // name, so trailing blanks are not part of it here either. No cut at DOS's 79 characters: a
  // program directory on Linux is often longer.
  std::string path(name);
  if (auto nul = path.find('\0'); nul != std::string::npos) path.resize(nul);
  while (!path.empty() && path.back() == ' ') path.pop_back();
  // Read and write, as the original asked DOS: a read-only file does not pass the probe.
  // Only a regular file passes: a FIFO or a device in its place would block or never end.
  int fd = path.empty() ? -1 : open_regular_file(path, O_RDWR);
  if (fd < 0) {
    error = path.empty() ? ENOENT : errno;
    handle = 0;
    return;
  }
  handle = fd;
  error = 0;
}

void file_close(int& handle, int& error) {
  error = ::close(handle) == 0 ? 0 : errno;
}

void program_directory(std::string& directory, int& length) {
  // The whole directory of the executable: Linux directories may hold periods, so the path is
  // not cut at the first one.
  directory = host::executable_directory();
  length = static_cast<int>(directory.size());
}

std::string program_file_path(std::string_view name) {
  const auto& paths = device::the_machine().program_files.paths;
  if (auto it = paths.find(std::string(name)); it != paths.end()) return it->second;
  std::string directory;
  int length = 0;
  program_directory(directory, length);
  return directory.substr(0, static_cast<size_t>(length)) + "/" + std::string(name);
}

bool prepare_program_file(std::string_view path) {
  return host::make_directory_for(device::the_machine().program_files, std::string(path));
}

}  // namespace device
