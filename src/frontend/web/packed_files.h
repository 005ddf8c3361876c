// Where the page's files are in the browser's file system. The packed files (character
// patterns, conversion table, description file) come with the page; the program's directory is
// kept in the browser's persistent storage, so MTFSIMUL.DEF survives a reload. The page script
// (web/mtfsimul_page.js) lays out the same paths.
#pragma once

namespace web_frontend {

inline constexpr const char* kPackedDirectory = "/packed";
inline constexpr const char* kFontPath = "/packed/font_rom.bin";
inline constexpr const char* kCp932TablePath = "/packed/cp932.table";
inline constexpr const char* kHelpPath = "/packed/MTFSIMUL.HLP";
inline constexpr const char* kEnglishHelpPath = "/packed/MTFSIMUL_EN.HLP";
// The directory kept in persistent storage, where the settings file lives.
inline constexpr const char* kStoredDirectory = "/home/mtfsimul";
inline constexpr const char* kSettingsPath = "/home/mtfsimul/MTFSIMUL.DEF";

}  // namespace web_frontend
