// Texts typed into a number field: the parser gives a finite number or says it cannot read the
// text, and an accepted value is written back into the field as a number it reads again.
#include <cmath>
#include <string>

#include "fuzz_support.h"
#include "support/layers.h"
#include "ui/number_field_text.h"
#include "ui/numeric_entry.h"

namespace {
// The kinds of field the screens use. (An E field, which none uses, writes an exponent of three
// digits without its E, as Fortran does, and that text would not read back.)
const char* const kFormats[] = {"(F5.2)", "(F9.4)", "(I2)", "(I5)", "(F6.1)", "(A10)", "(I10)", "(F12.6)"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 200) return 0;
  const std::string format = kFormats[data[0] % (sizeof kFormats / sizeof kFormats[0])];
  std::string text(input_text(data + 1, size - 1));
  const double parsed = parse_number(text);
  require(std::isfinite(parsed), "parse_number gives a finite number");
  int32_t width = 0, decimals = 0, kind = 0;
  parse_format(format, width, decimals, kind);
  double value = 0.0;
  int32_t error = 0;
  // The field editor hands over the field's text at the format's width.
  std::string field = text;
  field.resize(static_cast<size_t>(width), ' ');
  validate_number(field, kind, format, value, error);
  if (error == 0 && kind != 5) {
    require(std::isfinite(value), "an accepted value is finite");
    require(field.find('*') == std::string::npos, "an accepted value fits its field");
    require(parse_number(field) != kUnreadableNumber || field.find_first_not_of(' ') == std::string::npos,
            "the field as rewritten reads as a number");
  }
  return 0;
}
