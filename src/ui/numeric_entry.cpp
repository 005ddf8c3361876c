#include "ui/numeric_entry.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "device/text_screen.h"
#include "device/timer.h"
#include "ui/field_editor.h"
#include "ui/key_values.h"
#include "ui/number_field_text.h"

namespace ui {

using namespace device;

namespace {

constexpr size_t kFieldLength = 20;

// The entry loop of all three types. in_type_range: whether a valid number fits the value's type;
// store: the accepted number in the value's type.
template <typename T, typename InTypeRange, typename Store>
void enter_number(int32_t row, int32_t column, T& value, std::string_view format, int32_t& end_key,
                  InTypeRange in_type_range, Store store) {
  int32_t width = 0, decimals = 0, kind = 0;
  parse_format(format, width, decimals, kind);
  const auto shown = [&]() {
    const double v = static_cast<double>(value);
    return number_field_text(format, kind == kFieldInteger ? std::round(v) : v, kind == kFieldInteger,
                             kFieldLength);
  };
  const auto show = [&](const std::string& text) {
    put_text(row, column, std::string_view(text).substr(0, static_cast<size_t>(width)), kColourWhite,
             kEffectNone);
  };

  std::string text = shown();
  for (;;) {
    int32_t shift = 0;
    edit_field(row, column, text, width, kind, end_key, shift);
    end_key = std::abs(end_key);
    if (end_key == keys::kReturn) {
      double work = static_cast<double>(value);
      int32_t error = 0;
      validate_number(text, kind, format, work, error);
      if (error != 0) {
        beep(kRejectToneMs);
        continue;
      }
      if (!in_type_range(work)) {
        beep(kOutOfRangeToneMs);
        continue;
      }
      value = store(work);
      text = shown();
      show(text);
      return;
    }
    // Any way out but RETURN keeps the old value.
    text = shown();
    show(text);
    if (end_key == keys::kEsc || end_key == keys::kUp || end_key == keys::kDown) return;
    if (end_key == keys::kTab) {
      end_key = keys::kDown;
      return;
    }
  }
}

}  // namespace

void enter_integer(int32_t row, int32_t column, int32_t& value, std::string_view format, int32_t& end_key) {
  enter_number(
      row, column, value, format, end_key, [](double v) { return v >= -2147483648.0 && v <= 2147483647.0; },
      [](double v) { return static_cast<int32_t>(std::trunc(v)); });
}

void enter_real(int32_t row, int32_t column, float& value, std::string_view format, int32_t& end_key) {
  enter_number(
      row, column, value, format, end_key,
      [](double v) { return v == 0.0 || (std::fabs(v) >= 1.0E-37 && std::fabs(v) <= 1.0E+38); },
      [](double v) { return static_cast<float>(v); });
}

void enter_double(int32_t row, int32_t column, double& value, std::string_view format, int32_t& end_key) {
  enter_number(
      row, column, value, format, end_key, [](double) { return true; }, [](double v) { return v; });
}

}  // namespace ui
