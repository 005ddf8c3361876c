#include "shell/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "device/copy_printer.h"
#include "device/files.h"
#include "device/fortran_format.h"
#include "shell/settings_field.h"
#include "shell/settings_records.h"

namespace {

constexpr int kSettingsLines = 8;

// One line of the file without its line end (only its first columns are kept: nothing reads
// further). false at the end of the file.
bool read_line(std::FILE* file, std::string& line) {
  line.clear();
  int c = std::fgetc(file);
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = std::fgetc(file))
    if (line.size() <= kSettingsFieldWidth) line += static_cast<char>(c);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// Reads the lines in file order; returns how many were read before the first failure.
int read_settings_lines(std::FILE* file, int32_t& paper_size, float& char_size_setting,
                        int32_t& printer_family) {
  int32_t* const integers[] = {&paper_size,
                               nullptr,
                               &printer_family,
                               &serial_settings.serial_channel,
                               &serial_settings.serial_baud,
                               &serial_settings.serial_data_bits,
                               &serial_settings.serial_stop_bits,
                               &serial_settings.serial_parity};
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
void default_settings_from(int first_unread, int32_t& paper_size, float& char_size_setting,
                           int32_t& printer_family) {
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
        serial_settings.serial_channel = serial_defaults.serial_channel;
        break;
      case 4:
        serial_settings.serial_baud = serial_defaults.serial_baud;
        break;
      case 5:
        serial_settings.serial_data_bits = serial_defaults.serial_data_bits;
        break;
      case 6:
        serial_settings.serial_stop_bits = serial_defaults.serial_stop_bits;
        break;
      case 7:
        serial_settings.serial_parity = serial_defaults.serial_parity;
        break;
    }
  }
}

// A settings file that exists but may not be written, like a DOS read-only file: no write
// permission bit at all (which holds for root as well), or one this user may not open for writing.
bool write_protected(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0 && (status.st_mode & 0222) == 0) return true;
  const int fd = ::open(path.c_str(), O_WRONLY);
  if (fd >= 0) {
    ::close(fd);
    return false;
  }
  return errno != ENOENT;
}

// The path as given without the blank padding of a fixed-length text.
std::string without_trailing_blanks(std::string_view text) {
  size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return std::string(text.substr(0, n));
}

std::string directory_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool write_all(int fd, const std::string& text) {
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

void read_settings(std::string_view path_text, int32_t& paper_size, float& char_size_setting,
                   int32_t& printer_family) {
  const std::string path = without_trailing_blanks(path_text);
  int lines_read = 0;
  int handle = 0;
  int error = 0;
  file_open(path, handle, error);
  if (handle > 0) {
    file_close(handle, error);
    if (!write_protected(path)) {
      if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        lines_read = read_settings_lines(file, paper_size, char_size_setting, printer_family);
        std::fclose(file);
      }
    }
  }
  default_settings_from(lines_read, paper_size, char_size_setting, printer_family);
  set_copy_printer(printer_family);
}

std::string settings_file_text(int32_t paper_size, float char_size_setting, int32_t printer_family) {
  static const char kLineEnd[] = "\r\n";
  std::string text;
  text += format_integer("(I5)", paper_size) + kLineEnd;
  text += format_real("(F5.2)", char_size_setting) + kLineEnd;
  for (int32_t value :
       {printer_family, serial_settings.serial_channel, serial_settings.serial_baud,
        serial_settings.serial_data_bits, serial_settings.serial_stop_bits, serial_settings.serial_parity})
    text += format_integer("(I5)", value) + kLineEnd;
  return text;
}

bool write_settings(std::string_view path_text, int32_t paper_size, float char_size_setting,
                    int32_t printer_family) {
  const std::string path = without_trailing_blanks(path_text);
  if (!prepare_program_file(path)) return false;
  if (write_protected(path)) return true;
  // The new contents go to a temporary file beside the old one and replace it in one rename,
  // so a crash or a full disk never leaves a half-written settings file.
  std::string temp_path = path + ".XXXXXX";
  std::vector<char> name(temp_path.begin(), temp_path.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  temp_path = name.data();

  // The file keeps the permissions it had; a new one gets the usual ones.
  struct stat old_status {};
  mode_t mode = 0;
  if (::stat(path.c_str(), &old_status) == 0) {
    mode = old_status.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  const bool written = ::fchmod(fd, mode) == 0 &&
                       write_all(fd, settings_file_text(paper_size, char_size_setting, printer_family)) &&
                       ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(temp_path.c_str(), path.c_str()) != 0) {
    ::unlink(temp_path.c_str());
    return false;
  }
  // Make the rename itself durable.
  const int dir_fd = ::open(directory_of(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (dir_fd >= 0) {
    ::fsync(dir_fd);
    ::close(dir_fd);
  }
  return true;
}
