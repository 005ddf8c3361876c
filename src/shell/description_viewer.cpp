#include "shell/description_viewer.h"

#include <cstdio>
#include <string>
#include <vector>

#include "device/files.h"
#include "device/graphics_screen.h"
#include "device/regular_file.h"
#include "device/screen_geometry.h"
#include "device/sjis.h"
#include "device/text_screen.h"
#include "graph/graph_state.h"
#include "graph/graphics_state.h"
#include "shell/shell_state.h"
#include "shell/shell_texts.h"
#include "ui/key_values.h"
#include "ui/menu.h"
#include "ui/message_row.h"
#include "ui/prompts.h"
#include "ui/ui_state.h"

namespace shell {

using namespace device;
using namespace graph;
using namespace ui;

namespace {

constexpr int kWindowRows = 17;  // text rows 2 to 18
constexpr int kUpArrowCode = 0x1E;
constexpr int kDownArrowCode = 0x1F;

[[nodiscard]] std::string without_trailing_blanks(std::string_view text) {
  size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return std::string(text.substr(0, n));
}

[[nodiscard]] bool is_trail_byte(unsigned char c) {
  return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

// A lead byte without its trail byte in the line would take a byte that is not its own (or
// none at the end of the record): it shows as "?" so the characters after it keep their cells.
void keep_characters_whole(std::string& line) {
  for (size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (!is_lead_byte(c)) continue;
    if (i + 1 < line.size() && is_trail_byte(static_cast<unsigned char>(line[i + 1])))
      ++i;
    else
      line[i] = '?';
  }
}

// Record k of the file as a display line of 78 characters: cut after its last character that
// is neither blank nor NUL, padded with blanks. A record beyond the end of the file is blank.
[[nodiscard]] std::string read_record(std::FILE* file, int32_t record) {
  std::string line(kHelpRecordBytes, ' ');
  if (file && record >= 1 &&
      std::fseek(file, static_cast<long>(record - 1) * kHelpRecordBytes, SEEK_SET) == 0) {
    const size_t got = std::fread(line.data(), 1, kHelpRecordBytes, file);
    line.resize(got);
  } else {
    line.clear();
  }
  size_t used = line.size();
  while (used > 0 && (line[used - 1] == ' ' || line[used - 1] == '\0')) --used;
  line.resize(used);
  keep_characters_whole(line);
  line.resize(kHelpRecordBytes, ' ');
  return line;
}

void report_missing_file() {
  TextBlock message_row;
  save_text_block(kMessageRow, kMessageRow, kMessageColumn, kScreenColumns, message_row);
  clear_message_row();
  show_error(edition_sjis(texts::kNoDescriptionFile));
  clear_message_row();
  restore_text_block(kMessageRow, kMessageColumn, message_row);
}

void draw_frame(int32_t line_count) {
  constexpr std::string_view kArrowBrackets = "[ ][ ]";  // ASCII, so the same bytes in Shift-JIS
  show_message_at(2, edition_sjis(texts::kViewerFooter), kColourGreen);
  if (line_count > kWindowRows) {
    show_message_at(72, kArrowBrackets, kColourGreen);
    put_char(kMessageRow, 73, kUpArrowCode, kColourGreen);
    put_char(kMessageRow, 76, kDownArrowCode, kColourGreen);
  }
  // One cell at a time: a whole row of 80 would wrap past column 80.
  for (int column = kFirstColumn; column <= kScreenColumns; ++column) {
    put_text(kTitleRow, column, "=", kColourCyan, kEffectNone);
    put_text(kMessageRow - 1, column, "=", kColourCyan, kEffectNone);
  }
  put_text(kTitleRow, 10, "MTFSIMUL", kColourCyan, kEffectNone);
  put_text(kTitleRow, 20, "Ver2.1", kColourCyan, kEffectNone);
  put_text(kTitleRow, kMenuColumn, "1991.03.10", kColourCyan, kEffectNone);
}

}  // namespace

void init_help_sections() {
  int32_t start = kHelpFirstSectionRecord;
  for (int k = 0; k < kHelpSectionCount; ++k) {
    help_sections().first_record[k] = start;
    help_sections().span[k] = kHelpSectionSpans[k];
    start += kHelpSectionSpans[k];
  }
}

void help_section_range(int32_t& first_record, int32_t& line_count, int32_t& first_line) {
  first_line = 1;
  if (help_section() < 1 || help_section() > kHelpSectionCount) {
    first_record = 0;
    line_count = 0;
    return;
  }
  first_record = help_sections().first_record[help_section() - 1];
  line_count = help_sections().span[help_section() - 1];
}

void show_description(std::string_view path_text) {
  const std::string path = without_trailing_blanks(path_text);
  int handle = 0;
  int error = 0;
  file_open(path, handle, error);
  if (handle <= 0) {
    report_missing_file();
    return;
  }
  file_close(handle, error);

  int top = 0, bottom = 0, left = 0, right = 0;
  get_text_window(top, bottom, left, right);
  int32_t first_record = 0, span = 0, first_line = 1;
  help_section_range(first_record, span, first_line);
  if (span < 2) return;
  const int32_t line_count = span - 1;  // the section's last record is not shown

  std::vector<std::string> lines;
  lines.reserve(line_count);
  std::FILE* file = open_regular_file_for_reading(path);
  for (int32_t i = 0; i < line_count; ++i) lines.push_back(read_record(file, first_record + i));
  if (file) std::fclose(file);

  TextBlock screen;
  save_text_block(kTitleRow, kMessageRow, kFirstColumn, kScreenColumns, screen);
  const bool page_one = graphics_state().page_flag == 1;
  set_graphics_page(page_one ? 1 : 2, kNoPageShown);
  clear_screen(kClearText);
  draw_frame(line_count);
  set_text_window(kFirstAreaRow, kLastAreaRow, 2, kPanelLastColumn);

  const int32_t section = help_section();
  int32_t first = first_line;
  int32_t position = 1;
  do {
    choose_line(line_count, lines, first, kColourWhite, viewer_mode(kColourWhite), position);
  } while (position != keys::kEsc && position != keys::kHelp);

  if (page_one)
    set_graphics_page(1, 1);
  else
    set_graphics_page(2, 2);
  clear_screen(kClearText);
  restore_text_block(kTitleRow, kFirstColumn, screen);
  set_text_window(top, bottom, left, right);
  help_section() = section;
}

}  // namespace shell
