// Pieces of the JSON mtfcalc writes: strings escaped, numbers in their shortest form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mtfcalc {

// text in double quotes, with quotes, backslashes and control bytes escaped; bytes that are not
// UTF-8 become U+FFFD, so the report stays valid whatever a file's name holds.
[[nodiscard]] std::string json_string(std::string_view text);
// The number's shortest text; null for one that is not finite or not there.
[[nodiscard]] std::string json_number(std::optional<double> value);

}  // namespace mtfcalc
