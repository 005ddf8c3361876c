// Input a live host hands the machine's keyboard: typed text and the keys and buttons let go when
// the window or the page loses the focus.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "machine/machine.h"

namespace live {

// Typed text arrives from the window system or the browser as UTF-8; the machine's keyboard
// delivers Shift-JIS (CP932) bytes. One Shift-JIS character (one or two bytes) per typed
// character, in order. Characters without a Shift-JIS form and broken UTF-8 are left out: no key
// of the machine types them; so are control characters, which are keys of their own.
[[nodiscard]] std::vector<std::string> sjis_characters(std::string_view utf8);

// Types the text into the keyboard buffer as far as it has room, whole characters only; true
// when at least one character went in.
bool type_text(machine::Machine& m, std::string_view utf8);

// Every key up and both mouse buttons up: keys let go elsewhere never come back up here.
void release_everything(machine::Machine& m);

}  // namespace live
