// The reading rules of one MTFSIMUL.DEF line: only the first five columns count, blanks in the
// field are ignored and an all-blank field is 0; a real without a decimal point takes its last
// two digits as decimals. false means a read error (the line holds no number).
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr int kSettingsFieldWidth = 5;

bool read_integer_field(std::string_view line, int32_t& value);
bool read_real_field(std::string_view line, float& value);
