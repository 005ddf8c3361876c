// A piece of outside input (a script token, a path, an argument) as it may stand in a one-line
// message: control bytes shown as \xNN, and a long piece cut with "..." and its size, so that
// the message stays one readable line whatever the input held.
#pragma once

#include <string>
#include <string_view>

namespace text {

inline constexpr size_t kShownInputBytes = 60;

std::string shown_in_message(std::string_view input);

}  // namespace text
