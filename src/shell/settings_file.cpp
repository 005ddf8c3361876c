#include "shell/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "device/copy_printer.h"
#include "device/files.h"
#include "device/regular_file.h"
#include "host/ending_signals.h"
#include "shell/settings_field.h"
#include "shell/settings_records.h"
#include "shell/shell_state.h"
#include "text/fortran_format.h"

namespace shell {

using namespace text;
using namespace device;

namespace {

constexpr int kSettingsLines = 8;
// A line is a five-column field and CR LF; what an editor may add after the field (blanks, a
// note) is read past, but a line longer than this cannot be one of the file's: reading stops
// there, so a huge file without line ends costs a few hundred bytes, not its size.
constexpr size_t kMaxSettingsLineBytes = 256;

// One line of the file without its line end (only its first columns are kept: nothing reads
// further). false at the end of the file and at a line longer than kMaxSettingsLineBytes.
[[nodiscard]] bool read_line(std::FILE* file, std::string& line) {
  line.clear();
  int c = std::fgetc(file);
  if (c == EOF) return false;
  size_t length = 0;
  for (; c != EOF && c != '\n'; c = std::fgetc(file)) {
    if (++length > kMaxSettingsLineBytes) return false;
    if (line.size() <= kSettingsFieldWidth) line += static_cast<char>(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// Reads the lines in file order; returns how many were read before the first failure. The file's
// paper size and printer family are plain integers: any value read is kept.
[[nodiscard]] int read_settings_lines(std::FILE* file, int32_t& paper_size, float& char_size_setting,
                                      int32_t& printer_family) {
  int32_t* const integers[] = {&paper_size,
                               nullptr,  // char_size_setting
                               &printer_family,
                               &serial_settings().serial_channel,
                               &serial_settings().serial_baud,
                               &serial_settings().serial_data_bits,
                               &serial_settings().serial_stop_bits,
                               &serial_settings().serial_parity};
  std::string line;
  for (int i = 0; i < kSettingsLines; ++i) {
    if (!read_line(file, line)) return i;
    const bool ok =
        integers[i] ? read_integer_field(line, *integers[i]) : read_real_field(line, char_size_setting);
    if (!ok) return i;
  }
  return kSettingsLines;
}

// Defaults for the lines from first_unread on.
void default_settings_from(int first_unread, paper_size_code& paper_size, float& char_size_setting,
                           dot_printer_family& printer_family) {
  const print_settings_record print_defaults;
  const serial_settings_record serial_defaults;
  for (int i = first_unread; i < kSettingsLines; ++i) {
    switch (i) {
      case 0:
        paper_size = print_defaults.paper_size;
        break;
      case 1:
        char_size_setting = print_defaults.char_size_setting;
        break;
      case 2:
        printer_family = print_defaults.printer_family;
        break;
      case 3:
        serial_settings().serial_channel = serial_defaults.serial_channel;
        break;
      case 4:
        serial_settings().serial_baud = serial_defaults.serial_baud;
        break;
      case 5:
        serial_settings().serial_data_bits = serial_defaults.serial_data_bits;
        break;
      case 6:
        serial_settings().serial_stop_bits = serial_defaults.serial_stop_bits;
        break;
      case 7:
        serial_settings().serial_parity = serial_defaults.serial_parity;
        break;
    }
  }
}

// A settings file that exists but may not be written, like a DOS read-only file: no write
// permission bit at all (which holds for root as well), one this user may not open for writing,
// or something that is not a regular file (a FIFO, a device, a directory).
[[nodiscard]] bool write_protected(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return errno != ENOENT;
  if (!S_ISREG(status.st_mode) || (status.st_mode & 0222) == 0) return true;
  const int fd = open_regular_file(path, O_WRONLY);
  if (fd >= 0) {
    ::close(fd);
    return false;
  }
  return true;
}

// The file a path finally names when its last component is a symbolic link (to any depth):
// saving goes to that file, so the link and whatever else points there keep seeing the settings.
// A dangling link gives the path of the file it would create.
[[nodiscard]] std::string through_links(std::string path) {
  constexpr int kMaxLinks = 40;  // as the kernel's own limit for a path
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    std::vector<char> target(static_cast<size_t>(status.st_size > 0 ? status.st_size : 255) + 1);
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) return path;
    std::string next(target.data(), static_cast<size_t>(n));
    if (next.front() != '/') {
      const size_t slash = path.rfind('/');
      next = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + next;
    }
    path = next;
  }
  return path;
}

// The path as given without the blank padding of a fixed-length text.
[[nodiscard]] std::string without_trailing_blanks(std::string_view text) {
  size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return std::string(text.substr(0, n));
}

[[nodiscard]] std::string directory_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

[[nodiscard]] bool write_all(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

void read_settings(std::string_view path_text, paper_size_code& paper_size, float& char_size_setting,
                   dot_printer_family& printer_family) {
  const std::string path = without_trailing_blanks(path_text);
  int lines_read = 0;
  int handle = 0;
  int error = 0;
  file_open(path, handle, error);
  if (handle > 0) {
    file_close(handle, error);
    if (!write_protected(path)) {
      if (std::FILE* file = open_regular_file_for_reading(path)) {
        int32_t paper_code = paper_size, family_code = printer_family;
        lines_read = read_settings_lines(file, paper_code, char_size_setting, family_code);
        paper_size = static_cast<paper_size_code>(paper_code);
        printer_family = static_cast<dot_printer_family>(family_code);
        std::fclose(file);
      }
    }
  }
  default_settings_from(lines_read, paper_size, char_size_setting, printer_family);
  set_copy_printer(printer_family);
}

std::string settings_file_text(paper_size_code paper_size, float char_size_setting,
                               dot_printer_family printer_family) {
  static const char kLineEnd[] = "\r\n";
  std::string text;
  text += text::format_integer("(I5)", paper_size) + kLineEnd;
  text += real_field_text(char_size_setting) + kLineEnd;
  for (int32_t value : {int32_t{printer_family}, serial_settings().serial_channel,
                        serial_settings().serial_baud, serial_settings().serial_data_bits,
                        serial_settings().serial_stop_bits, serial_settings().serial_parity})
    text += text::format_integer("(I5)", value) + kLineEnd;
  return text;
}

namespace {

// The permissions of the file being replaced, or the usual ones for a new file.
[[nodiscard]] mode_t mode_for(const std::string& path) {
  struct stat old_status {};
  if (::stat(path.c_str(), &old_status) == 0) return old_status.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// kNoTempFile: the directory may not be written (not a full disk, which the file would meet too).
enum class [[nodiscard]] TempResult{kWritten, kFailed, kNoTempFile};

// The new contents go to a temporary file beside the old one and replace it in one rename, so
// a crash or a full disk never leaves a half-written settings file.
[[nodiscard]] TempResult replace_by_rename(const std::string& path, const std::string& text) {
  std::string temp_path = path + ".XXXXXX";
  std::vector<char> name(temp_path.begin(), temp_path.end());
  name.push_back('\0');
  // A signal that ends the program while the temporary file exists removes it: it is recorded
  // before the signals may come in again.
  std::optional<host::EndingSignalsHeld> held(std::in_place);
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return errno == EACCES || errno == EPERM ? TempResult::kNoTempFile : TempResult::kFailed;
  temp_path = name.data();
  host::TemporaryFile temp(temp_path);
  held.reset();
  const bool written = ::fchmod(fd, mode_for(path)) == 0 && write_all(fd, text) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(temp_path.c_str(), path.c_str()) != 0) {
    ::unlink(temp_path.c_str());
    return TempResult::kFailed;
  }
  // Make the rename itself durable.
  const int dir_fd = ::open(directory_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    ::fsync(dir_fd);
    ::close(dir_fd);
  }
  return TempResult::kWritten;
}

// A directory the user may not write holds no temporary file, but its settings file may still
// be writable: then it is rewritten in place and synced (a crash during those few bytes could
// leave it damaged, which the reader meets with its defaults).
[[nodiscard]] bool rewrite_in_place(const std::string& path, const std::string& text) {
  const int fd = open_regular_file(path, O_WRONLY);
  if (fd < 0) return false;
  const bool written =
      write_all(fd, text) && ::ftruncate(fd, static_cast<off_t>(text.size())) == 0 && ::fsync(fd) == 0;
  return ::close(fd) == 0 && written;
}

}  // namespace

bool write_settings(std::string_view path_text, paper_size_code paper_size, float char_size_setting,
                    dot_printer_family printer_family) {
  const std::string given = without_trailing_blanks(path_text);
  if (!prepare_program_file(given)) return false;
  const std::string path = through_links(given);
  // A read-only file, a directory, a FIFO or a device in its place, a loop of links: no record
  // can be made there, which the user who asked for one is told, as for a missing directory.
  if (write_protected(path)) return false;
  const std::string text = settings_file_text(paper_size, char_size_setting, printer_family);
  switch (replace_by_rename(path, text)) {
    case TempResult::kWritten:
      return true;
    case TempResult::kFailed:
      return false;
    case TempResult::kNoTempFile:
      break;
  }
  return is_regular_file(path) && rewrite_in_place(path, text);
}

}  // namespace shell
