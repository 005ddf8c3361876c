// Numbers typed into fields and shown in them with a format such as "(F9.4)" or "(I2)".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

// What parse_number gives for a text it cannot read.
inline constexpr double kUnreadableNumber = 9.99999999E+99;

// kind (ui/field_editor.h): kFieldInteger for (Iw), kFieldReal for (Fw.d) and (Ew.d), kFieldText
// for (Aw), otherwise kFieldNoFormat with width and decimals 0.
// decimals is left unchanged for a format without ".".
void parse_format(std::string_view format, int32_t& width, int32_t& decimals, int32_t& kind);

// The number in the used part of a fixed-length text (leading and trailing blanks allowed), or
// kUnreadableNumber.
[[nodiscard]] double parse_number(std::string_view text);

// error 1 when a non-zero value is too large or too small for the kind (kFieldText never).
void check_number_range(double value, int32_t kind, int32_t& error);

// Reads the number in a field of the kind, checks it and rewrites the text with the format
// (error 1, asterisks left in the text, when it does not fit).
void validate_number(std::string& text, int32_t kind, std::string_view format, double& value, int32_t& error);

// Writes the value with the format at (row, column), without trailing blanks.
void show_number(int32_t row, int32_t column, std::string_view format, double value, int32_t colour,
                 int32_t effects);

// Edit a value in its field at (row, column) until it is accepted with RETURN or left with ESC,
// up or down arrow (TAB gives down arrow); end_key says which. A rejected value sounds 300 ms,
// one outside the type's range 1000 ms; a field left without RETURN keeps the old value.
void enter_integer(int32_t row, int32_t column, int32_t& value, std::string_view format, int32_t& end_key);
void enter_real(int32_t row, int32_t column, float& value, std::string_view format, int32_t& end_key);
void enter_double(int32_t row, int32_t column, double& value, std::string_view format, int32_t& end_key);

}  // namespace ui
