// Fortran-style edit descriptors (Iw, Fw.d, Ew.d, Aw), written with the old run-time rules:
// right-justified in w columns, no zero before a bare decimal point (".50"), the whole field
// "*" when the value does not fit.
#pragma once

#include <string>
#include <string_view>

namespace text {

// format is a descriptor text such as "(F9.4)", "(I3)", "(E12.4)", "( F 5. 2)" (blanks ignored).
[[nodiscard]] std::string format_real(std::string_view format, double value);
[[nodiscard]] std::string format_integer(std::string_view format, long long value);
// Aw: the text left-justified and cut or blank-padded to w.
[[nodiscard]] std::string format_text(std::string_view format, std::string_view text);
// Puts a 0 before a bare decimal point when the text starts with a blank ("  -.25" -> " -0.25").
void add_leading_zero(std::string& text);

}  // namespace text
