// A value written with a number format into a field text of a given length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ui {

// integer: the value (already whole) with format_integer; otherwise with format_real and a zero
// before a bare point. A value that cannot be written fills the format's width with "*".
// The result is cut or blank-padded to length.
[[nodiscard]] std::string number_field_text(std::string_view format, double value, bool integer,
                                            size_t length);

}  // namespace ui
