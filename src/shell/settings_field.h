// The reading rules of one MTFSIMUL.DEF line: only the first five columns count, blanks in the
// field are ignored and an all-blank field is 0; a real without a decimal point takes its last
// two digits as decimals. false means a read error (the line holds no number).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

inline constexpr int kSettingsFieldWidth = 5;

[[nodiscard]] bool read_integer_field(std::string_view line, int32_t& value);
[[nodiscard]] bool read_real_field(std::string_view line, float& value);

// The five columns that record value on line 2: "(F5.2)" as always when that reads back as the
// same value; otherwise (a value too large or too small for two decimals, such as a hand-edited
// 999.99 or 1E30) the shortest form the reading rules turn back into it - "99999", "1E32" - so
// the file never holds asterisks and never loses the line or the lines after it. A value no
// five columns hold exactly gets the nearest that they do.
[[nodiscard]] std::string real_field_text(float value);

}  // namespace shell
