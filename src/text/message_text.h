// A piece of outside input (a script token, a path, an argument) as it may stand in a one-line
// message: control bytes shown as \xNN, and a long piece cut with "..." and its size, so that
// the message stays one readable line whatever the input held.
#pragma once

#include <string>
#include <string_view>

namespace text {

inline constexpr size_t kShownInputBytes = 60;

[[nodiscard]] std::string shown_in_message(std::string_view input);
// A name the user gave (a path, a printer command) as a message shows it: control bytes as
// \xNN, so the message stays one line, and whole up to kShownNameBytes, since a name cut after
// its start no longer says which it was; a longer one keeps its first and last
// kShownNameBytes / 2 bytes (where the directories begin and the file's own name ends) around
// "..." and its size.
inline constexpr size_t kShownNameBytes = 200;
[[nodiscard]] std::string shown_name(std::string_view name);

}  // namespace text
