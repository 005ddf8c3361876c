#include "ui/field_editor.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "device/hard_copy.h"
#include "device/keyboard.h"
#include "device/sjis.h"
#include "device/text_screen.h"
#include "device/timer.h"
#include "ui/field_text.h"
#include "ui/key_values.h"

namespace ui {

using namespace device;

namespace {

[[nodiscard]] bool ends_edit(int32_t key) {
  switch (key) {
    case keys::kReturn:
    case keys::kEsc:
    case keys::kTab:
    case keys::kRollUp:
    case keys::kRollDown:
    case keys::kUp:
    case keys::kDown:
    case keys::kHelp:
      return true;
    default:
      return false;
  }
}

// The character as the filter stores it, or 0 when the filter refuses it.
[[nodiscard]] int filtered_char(int filter, int c) {
  static constexpr std::string_view kInteger = "+-0123456789";
  static constexpr std::string_view kReal = "+-0123456789E.e";
  static constexpr std::string_view kName = "1234567890-^\\QWERTYUIOP@ASDFGHJKL:ZXCVBNM.!#$%&()_{}";
  switch (filter) {
    case kFieldInteger:
      return kInteger.find(static_cast<char>(c)) != std::string_view::npos ? c : 0;
    case kFieldReal:
      if (kReal.find(static_cast<char>(c)) == std::string_view::npos) return 0;
      return c == 'e' ? 'E' : c;
    case kFieldName:
      if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
      return kName.find(static_cast<char>(c)) != std::string_view::npos ? c : 0;
    case kFieldAscii:
      return c >= 0x20 && c <= 0x7E ? c : 0;
    default:
      return 0;
  }
}

struct Field {
  std::string& text;
  int32_t width;  // W
  int32_t length = 0;
  int32_t position = 1;
  int32_t insert = 0;
  int32_t changed = 0;

  void set(int32_t p, char c) {
    if (p >= 1 && p <= static_cast<int32_t>(text.size())) text[p - 1] = c;
  }

  // kFieldInteger ... kFieldAscii: one single-byte character.
  void put_char(char c) {
    changed = 1;
    if (insert == 0) {
      set(position, c);
      if (position == length + 1) ++length;
    } else {
      for (int32_t i = width; i > position; --i) set(i, text[i - 2]);  // the one at W is lost
      set(position, c);
      if (length < width) ++length;
    }
    ++position;
  }

  // Free text: the byte and the whole burst waiting behind it (an input method's word).
  void put_burst(char c) {
    changed = 1;
    const std::string saved = text;
    const int32_t start = position;
    set(position++, c);
    int32_t waiting = 0;
    key_waiting(waiting);
    while (position <= width && waiting != 0) {
      int32_t kind = 0, shift = 0, key = 0;
      read_key(kind, shift, key);
      set(position++, static_cast<char>(key & 0xFF));
      key_waiting(waiting);
    }
    if (position <= width) {
      const auto byte = [&](int32_t p) {
        return p >= 1 && p <= static_cast<int32_t>(saved.size()) ? saved[p - 1] : ' ';
      };
      if (insert != 0) {
        for (int32_t from = start, to = position; to <= width; ++from, ++to) set(to, byte(from));
      } else {
        // An overwritten lead byte takes its trail byte with it.
        const int32_t last = position - 1;
        const bool lead_gone = field_char_start(saved, last) == last && field_char_size(saved, last) == 2;
        if (lead_gone) {
          for (int32_t to = position; to <= static_cast<int32_t>(text.size()); ++to) set(to, byte(to + 1));
        }
      }
    }
    flush_keys();
    length = text_length(text);
  }
};

}  // namespace

void edit_field(int32_t row, int32_t column, std::string& text, int32_t width, int32_t kind, int32_t& end_key,
                int32_t& shift) {
  int win_top = 0, win_bottom = 0, win_left = 0, win_right = 0;
  get_text_window(win_top, win_bottom, win_left, win_right);
  int saved_colour = 0, saved_effects = 0;
  get_text_colour(saved_colour, saved_effects);

  const int32_t filter = field_filter(kind);
  const bool reverse = kind < 0;
  // Never more typed positions than the text holds.
  width = std::clamp<int32_t>(width, 0, static_cast<int32_t>(text.size()));
  Field field{text, width};
  field.length = text_length(text);
  field.position = std::abs(kind) >= kFieldCursorAtStart ? 1 : field.length + 1;

  set_text_window(win_top, win_bottom, column, column + width);
  show_cursor(kCursorShown);
  set_output_device(kTextToScreen);
  set_text_colour(kColourWhite, kEffectNone);

  int32_t key_kind = 0, key = 0;
  for (;;) {
    // Only the field's own columns: the rest of a long text would run on past column 80 into the
    // next row, and the cell behind them holds the closing bracket of the screens' fields.
    put_text(row, column, std::string_view(text).substr(0, width), kColourWhite, kEffectNone);
    set_cursor(row, column + field.position - 1);
    paint_attributes(row, row, column, column + width, {.reverse = reverse}, kColourWhite);
    read_key(key_kind, shift, key);

    if (key_kind == keys::kKindSpecial) {
      if (ends_edit(key)) break;
      if (key == keys::kStop) continue;
      if (key == keys::kCopy) {
        hard_copy();
        continue;
      }
      if (shift == keys::kShiftHeld) {
        if (key == keys::kIns || key == keys::kDel || key == keys::kLeft || key == keys::kRight) break;
        continue;
      }
      if (shift == keys::kCtrlHeld) continue;
      edit_field_key(key, text, field.length, field.insert, field.changed, field.position);
      continue;
    }

    if (filter >= kFieldInteger && filter <= kFieldAscii) {
      // A double-byte character is in no single-byte set; its second byte was refused with the first.
      if (key_kind == keys::kKindTrail) continue;
      const int c = key_kind == keys::kKindChar ? filtered_char(filter, key & 0xFF) : 0;
      if (c == 0 || field.position > width) {
        beep(kRejectToneMs);
        continue;
      }
      field.put_char(static_cast<char>(c));
    } else {
      if (field.position > width) {
        beep(kRejectToneMs);
        continue;
      }
      field.put_burst(static_cast<char>(key & 0xFF));
    }
  }

  end_key = key;
  if (key == keys::kReturn) {
    if (field.changed == 0) end_key = -keys::kReturn;
    if (field.length == 0) end_key = 0;
  }
  show_cursor(kCursorHidden);
  set_text_window(win_top, win_bottom, win_left, win_right);
  set_cursor(row, column + field.position - 1);
  set_text_colour(saved_colour, saved_effects);
}

void edit_field_key(int32_t key, std::string& text, int32_t& length, int32_t& insert, int32_t& changed,
                    int32_t& position) {
  int top = 0, bottom = 0, left = 0, right = 0;
  get_text_window(top, bottom, left, right);
  int row = 0, column = 0;
  get_cursor(row, column);
  int32_t p = column - left + 1;
  const int32_t last_position = right - left + 1;

  auto remove_at_cursor = [&]() {
    if (p > length) return;
    const int32_t size = field_char_size(text, p);
    text.erase(static_cast<size_t>(p - 1), static_cast<size_t>(size));
    text.append(static_cast<size_t>(size), ' ');
    length -= size;
    changed = 1;
  };

  switch (key) {
    case keys::kBackspace:
      if (p > 1) {
        p = field_char_start(text, p - 1);
        remove_at_cursor();
      }
      break;
    case keys::kDel:
      remove_at_cursor();
      break;
    case keys::kIns:
      insert = insert == 0 ? 1 : 0;
      break;
    case keys::kLeft:
      if (p > 1) p = field_char_start(text, p - 1);
      break;
    case keys::kRight:
      if (p <= length) p = std::min(p + field_char_size(text, p), last_position);
      break;
    case keys::kHomeClr:
      std::fill_n(text.begin(), std::min<size_t>(std::max(length, 0), text.size()), ' ');
      length = 0;
      p = 1;
      break;
    default:
      break;
  }
  set_cursor(row, left + p - 1);
  position = p;
}

}  // namespace ui
