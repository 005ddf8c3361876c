#include "core/number_text.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <version>

namespace core {

std::string number_text(double value) {
  std::string text;
  append_number(text, value);
  return text;
}

void append_number(std::string& line, double value) {
  char buffer[32];
#if defined(__cpp_lib_to_chars)
  const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
  line.append(buffer, end.ptr);
#else
  // The page's C++ library has no floating-point to_chars: the fewest digits that read back.
  int length = 0;
  for (int digits = 1; digits <= 17; ++digits) {
    length = std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  line.append(buffer, static_cast<size_t>(length));
#endif
}

}  // namespace core
