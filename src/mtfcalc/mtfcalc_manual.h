// The COMMANDS section of the manual page mtfcalc(1), in roff, made from the command table: each
// command's synopsis and summary, then its options with their defaults, in the words of the
// usage texts. packaging/man/mtfcalc.1 holds it as printed here (tests/mtfcalc checks that).
#pragma once

#include <string>

namespace mtfcalc {

[[nodiscard]] std::string manual_commands_section();

}  // namespace mtfcalc
