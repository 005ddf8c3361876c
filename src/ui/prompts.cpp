#include "ui/prompts.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "device/hard_copy.h"
#include "device/keyboard.h"
#include "device/printer_port.h"
#include "device/screen_geometry.h"
#include "device/screen_setup.h"
#include "device/sjis.h"
#include "device/text_screen.h"
#include "ui/key_values.h"
#include "ui/message_row.h"
#include "ui/ui_state.h"
#include "ui/ui_texts.h"

namespace ui {

using namespace device;

void ask_yes_no(int32_t row, int32_t column, int32_t& answer) {
  show_cursor(kCursorHidden);
  put_text(row, column, "[YES/NO]", kColourWhite, kEffectNone);
  bool yes = answer != kAnswerNo;
  int32_t kind = 0, shift = 0, key = 0;
  for (;;) {
    paint_attributes(row, row, column + 1, column + 3, {.reverse = yes}, kColourWhite);
    paint_attributes(row, row, column + 5, column + 6, {.reverse = !yes}, kColourWhite);
    read_key(kind, shift, key);
    // Only a typed letter counts: the second byte of a double-byte character may have its code.
    const bool letter = kind == keys::kKindChar;
    if (key == keys::kReturn) {
      answer = yes ? kAnswerYes : kAnswerNo;
      return;
    }
    if (key == keys::kEsc) {
      if (!yes) {
        answer = keys::kEsc;
        return;
      }
      yes = false;
    } else if (letter && (key == 'Y' || key == 'y')) {
      if (yes) {
        answer = key;
        return;
      }
      yes = true;
    } else if (letter && (key == 'N' || key == 'n')) {
      if (!yes) {
        answer = key;
        return;
      }
      yes = false;
    } else if (key == keys::kLeft || key == keys::kRight || key == keys::kTab) {
      yes = !yes;
    } else if (key == keys::kCopy) {
      hard_copy();
    }
  }
}

void confirm_exit(int32_t& result) {
  const std::string question = edition_sjis(texts::kExitQuestion);
  const std::string blank_row(79, ' ');
  set_output_device(kTextToScreen);
  for (;;) {
    show_message(question, kColourWhite);
    int32_t answer = kAnswerYes;
    ask_yes_no(kMessageRow, 6, answer);
    show_message(blank_row, kColourWhite);
    if (answer == kAnswerYes) {
      result = kLeaveProgram;
      show_cursor(kCursorShown);
      graphics_close();
      return;
    }
    if (answer == kAnswerNo) {
      result = kStayInProgram;
      return;
    }
    // ESC or a lower-case letter decides nothing: ask again.
  }
}

namespace {

// The list as it stands in the window: items first ... last on rows top ... top + rows - 1.
struct LineList {
  const std::vector<std::string>& items;
  int32_t count;  // N
  int32_t first;
  int32_t last;
  int32_t rows;  // h, the rows used
  int32_t width;
  int top, bottom, left, right;  // the text window
  int32_t cursor_row;

  void write_item(int32_t item, int row) const {
    const std::string& text = items[item - 1];
    set_cursor(row, left);
    // Line end 1, not 0: an item that ends in column 79 leaves the cursor in column 80, and a new
    // line from there on the bottom row would scroll the whole list up.
    write_text(std::string_view(text).substr(0, std::min<size_t>(text.size(), width)), kLineEndColumnOne);
  }
  void draw() const {
    for (int32_t item = first; item <= last; ++item) write_item(item, top + (item - first));
  }
  int bottom_used() const { return top + rows - 1; }
  void paint(int row, attribute_flags flags, int colour) const {
    paint_attributes(row, row, left, right, flags, colour);
  }

  void page_forward() {
    if (last >= count) return;
    first = last - rows / 2;
    last = first + rows - 1;
    if (last > count) {
      last = count;
      first = count - rows + 1;
    }
    draw();
  }
  void page_back() {
    if (first <= 1) return;
    last = first + rows / 2;
    first = last - rows + 1;
    if (first < 1) {
      first = 1;
      last = rows;
    }
    draw();
  }
  void line_up() {
    if (cursor_row > top) {
      --cursor_row;
    } else if (first > 1) {
      --first;
      --last;
      scroll_window(kScrollDown);
      write_item(first, top);
    }
  }
  void line_down() {
    if (first + (cursor_row - top) >= count) return;
    if (cursor_row < bottom_used()) {
      ++cursor_row;
    } else {
      ++first;
      ++last;
      scroll_window(kScrollUp);
      write_item(last, bottom_used());
    }
  }
};

}  // namespace

void choose_line(int32_t count, const std::vector<std::string>& items, int32_t& first, int32_t colour,
                 int32_t highlight, int32_t& position) {
  const bool fixed = is_fixed_list(count);
  const bool viewer = is_viewer_mode(highlight);
  // Never more items than the caller's array holds.
  const int32_t n = std::min<int32_t>(count < 0 ? -count : count, static_cast<int32_t>(items.size()));

  text_output_device device = kTextToScreen;
  get_output_device(device);
  if (device == kTextToPrinter) {
    // The listing is one printer job: a job file of its own, or one run of a printer command.
    printer_start_job(printer_job_kind::hard_copy);
    for (int32_t i = 0; i < n; ++i) write_text(items[i], kLineEndNewLine);
    printer_end_job();
    set_output_device(kTextToScreen);
    position = keys::kEsc;
    return;
  }
  if (n == 0) {  // nothing to choose from
    position = keys::kEsc;
    return;
  }

  if (position == keys::kHelp) position = help_section();
  show_cursor(kCursorHidden);
  int top = 0, bottom = 0, left = 0, right = 0;
  get_text_window(top, bottom, left, right);
  const int32_t rows = std::min<int32_t>(bottom - top + 1, n);
  size_t item_length = 0;
  for (int32_t i = 0; i < n; ++i) item_length = std::max(item_length, items[i].size());
  const int32_t width = std::min<int32_t>(right - left + 1, static_cast<int32_t>(item_length));
  // A first item that would show rows past the list's end is moved back so every row has an item.
  const int32_t start = std::clamp<int32_t>(first, 1, n - rows + 1);
  LineList list{items, n, start, start + rows - 1, rows, width, top, bottom, left, right, top};
  if (position >= 1 && position <= rows) list.cursor_row = top + position - 1;

  int saved_colour = 0, saved_effects = 0;
  get_text_colour(saved_colour, saved_effects);
  set_text_colour(colour, kEffectNone);
  list.draw();

  const int32_t bar_colour = viewer ? colour : highlight;
  int32_t kind = 0, shift = 0, key = 0;
  for (;;) {
    set_cursor(list.cursor_row, left);
    list.paint(list.cursor_row, {.reverse = !viewer}, bar_colour);
    read_key(kind, shift, key);
    if (kind != keys::kKindSpecial || shift == keys::kCtrlHeld) {
      flush_keys();
      continue;
    }
    if (shift == keys::kShiftHeld) {
      if (key == keys::kUp) {
        key = keys::kRollDown;
      } else if (key == keys::kDown) {
        key = keys::kRollUp;
      } else {
        flush_keys();
        continue;
      }
    }
    if (key == keys::kEsc || key == keys::kReturn || key == keys::kHelp) break;

    if (key == keys::kRollUp && !fixed) {
      list.page_forward();
    } else if (key == keys::kRollDown && !fixed) {
      list.page_back();
    } else if (key == keys::kUp) {
      if (fixed && list.cursor_row == top) {
        list.paint(list.cursor_row, {}, colour);
        list.cursor_row = list.bottom_used();
      } else {
        if (viewer) list.cursor_row = top;
        list.paint(list.cursor_row, {}, colour);
        list.line_up();
      }
    } else if (key == keys::kDown) {
      // Fixed mode wraps on the last row in use: a short list must not put the cursor on an empty row.
      if (fixed && list.cursor_row == list.bottom_used()) {
        list.paint(list.cursor_row, {}, colour);
        list.cursor_row = top;
      } else {
        if (viewer) list.cursor_row = list.bottom_used();
        list.paint(list.cursor_row, {}, colour);
        list.line_down();
      }
    } else if (key == keys::kCopy) {
      hard_copy();
    }
    flush_keys();
  }

  first = list.first;
  position = list.cursor_row - top + 1;
  if (key == keys::kEsc) {
    list.paint(list.cursor_row, {}, colour);
    position = keys::kEsc;
  } else if (key == keys::kHelp) {
    help_section() = position;
    position = keys::kHelp;
  }
  set_text_colour(saved_colour, saved_effects);
}

}  // namespace ui
