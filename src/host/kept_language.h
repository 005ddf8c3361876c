// Linux side: the edition a user asked to keep for later starts (mtfsimul --keep-lang en), one
// word in its own small file in the user's configuration directory,
// $XDG_CONFIG_HOME/mtfsimul/language (~/.config/mtfsimul/ when unset or not absolute). Kept apart
// from MTFSIMUL.DEF, whose eight lines are the original program's and stay as they are.
#pragma once

#include <string>
#include <string_view>

namespace host {

inline constexpr const char* kKeptLanguageFileName = "language";

// The file's path for these variables; "" when there is no home at all.
[[nodiscard]] std::string kept_language_path(const std::string& xdg_config_home, const std::string& home);
// The same for this process's environment.
[[nodiscard]] std::string kept_language_path();

// The word the file holds ("en", "ja" or whatever was written), white space around it dropped;
// "" when the file is missing, unreadable, not a regular file or longer than a word could be.
[[nodiscard]] std::string read_kept_language(const std::string& path);

// Writes name (and a line feed) to path, its directory made user-only (0700) when missing, by a
// temporary file renamed over the old one. "" when done, else why not, in a few words.
[[nodiscard]] std::string keep_language(const std::string& path, std::string_view name);

}  // namespace host
