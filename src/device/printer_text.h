// Text to the printer port as the printer takes it.
#pragma once

#include <string_view>

namespace device {

// Sends every byte of text: a NUL as a blank, a Shift-JIS double-byte character as its JIS code
// between the Kanji-in (1Ch 42h 1Bh 4Bh) and Kanji-out (1Bh 48h 1Ch 41h) sequences.
void send_text_to_printer(std::string_view text);

}  // namespace device
