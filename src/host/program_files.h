// Linux side, below the emulated machine: where the files the program keeps beside itself
// really are on the host. The program names them as it did on its own machine (MTFSIMUL.HLP,
// MTFSIMUL.DEF); the platform decides where each lives: beside the executable in a build tree,
// under PREFIX/share/mtfsimul and the user's configuration directory once installed, or where
// --settings says.
#pragma once

#include <map>
#include <string>

namespace host {

inline constexpr const char* kSettingsFileName = "MTFSIMUL.DEF";
inline constexpr const char* kHelpFileName = "MTFSIMUL.HLP";
// The English edition's description file (--lang en), beside the Japanese one.
inline constexpr const char* kEnglishHelpFileName = "MTFSIMUL_EN.HLP";
inline constexpr const char* kGlyphFileName = "font_rom.bin";

struct ProgramFiles {
  // Host path by the program's own file name; a name not listed is looked for beside the
  // executable.
  std::map<std::string, std::string> paths;
  // A directory that does not exist yet and may be made when a file in it is first written
  // (the user's configuration directory); empty when none.
  std::string creatable_directory;
};

// The user's configuration directory: $XDG_CONFIG_HOME when absolute, else HOME/.config; "" when
// neither is there. The program's files go in its mtfsimul/ subdirectory.
[[nodiscard]] std::string user_config_directory(const std::string& xdg_config_home, const std::string& home);

// The directory of the running executable (where the data files are in a build tree).
[[nodiscard]] std::string executable_directory();

// What the choice depends on, so that it can be made for any layout and environment.
struct ProgramFilesQuery {
  std::string program_directory;  // the executable's directory
  std::string settings_option;    // --settings FILE, empty when not given
  std::string xdg_config_home;    // $XDG_CONFIG_HOME, empty when unset
  std::string home;               // $HOME, empty when unset
};

// The data files (description, glyphs) come from the program's directory when the description
// file is there (a build tree), else from ../share/mtfsimul beside it (an installed program).
// The settings file is --settings FILE when given; else beside the program in a build tree whose
// directory may be written; else $XDG_CONFIG_HOME/mtfsimul/MTFSIMUL.DEF (~/.config when unset or
// not absolute), its directory made on the first record; beside the program when there is no
// home at all.
[[nodiscard]] ProgramFiles locate_program_files(const ProgramFilesQuery& query);

// The same for this run: the executable's directory and this process's environment.
[[nodiscard]] ProgramFiles locate_program_files(const std::string& settings_option);

// Makes the creatable directory (and its missing parents, user-only access) when path lies in it.
// true when the directory exists afterwards or path is not in it.
[[nodiscard]] bool make_directory_for(const ProgramFiles& files, const std::string& path);

}  // namespace host
