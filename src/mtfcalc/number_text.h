// How mtfcalc writes a number: the shortest text that reads back as the same double (0.972, not
// 0.97199999999999998), for every command's CSV and messages alike.
#pragma once

#include <string>

namespace mtfcalc {

std::string number_text(double value);
// Appends number_text(value) to line without a string of its own.
void append_number(std::string& line, double value);

}  // namespace mtfcalc
