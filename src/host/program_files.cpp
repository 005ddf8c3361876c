// Where the program's files are on a Linux system: build tree, installed prefix, XDG directory.
#include "host/program_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace host {

namespace {

constexpr const char* kInstalledDataDirectory = "/../share/mtfsimul";
constexpr const char* kConfigSubdirectory = "/mtfsimul";

[[nodiscard]] bool is_file(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

[[nodiscard]] bool is_directory(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The shortest form of an installed data directory: "/usr/bin/../share/mtfsimul" -> "/usr/share/mtfsimul".
std::string parent_joined(const std::string& program_directory, const std::string& relative) {
  const std::string up = "/..";
  if (relative.rfind(up, 0) != 0) return program_directory + relative;
  const size_t slash = program_directory.rfind('/');
  if (slash == std::string::npos || slash == 0) return program_directory + relative;
  return program_directory.substr(0, slash) + relative.substr(up.size());
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

std::string user_config_directory(const std::string& xdg_config_home, const std::string& home) {
  // $XDG_CONFIG_HOME counts only when absolute; otherwise ~/.config.
  if (!xdg_config_home.empty() && xdg_config_home[0] == '/') return xdg_config_home;
  if (!home.empty()) return home + "/.config";
  return {};
}

std::string executable_directory() {
  char buffer[4096];
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  if (n <= 0 || static_cast<size_t>(n) >= sizeof buffer) return {};
  std::string path(buffer, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

ProgramFiles locate_program_files(const ProgramFilesQuery& q) {
  ProgramFiles files;
  const std::string beside = q.program_directory;
  const bool build_tree = is_file(beside + "/" + kHelpFileName);
  const std::string installed_data = parent_joined(beside, kInstalledDataDirectory);
  const std::string data =
      !build_tree && is_file(installed_data + "/" + kHelpFileName) ? installed_data : beside;
  files.paths[kHelpFileName] = data + "/" + kHelpFileName;
  files.paths[kEnglishHelpFileName] = data + "/" + kEnglishHelpFileName;
  files.paths[kGlyphFileName] = data + "/" + kGlyphFileName;

  std::string settings = beside + "/" + kSettingsFileName;
  const std::string config = user_config_directory(q.xdg_config_home, q.home);
  if (!q.settings_option.empty()) {
    settings = q.settings_option;
  } else if (!(build_tree && ::access(beside.c_str(), W_OK) == 0) && !config.empty()) {
    const std::string directory = config + kConfigSubdirectory;
    settings = directory + "/" + kSettingsFileName;
    if (!is_directory(directory)) files.creatable_directory = directory;
  }
  files.paths[kSettingsFileName] = settings;
  return files;
}

ProgramFiles locate_program_files(const std::string& settings_option) {
  return locate_program_files(
      {executable_directory(), settings_option, environment("XDG_CONFIG_HOME"), environment("HOME")});
}

bool make_directory_for(const ProgramFiles& files, const std::string& path) {
  const std::string& directory = files.creatable_directory;
  if (directory.empty() || path.rfind(directory + "/", 0) != 0) return true;
  // Each missing level in turn, as mkdir -p does; the configuration directory is the user's own.
  for (size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
    const std::string level = directory.substr(0, slash);
    if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  return is_directory(directory);
}

}  // namespace host
