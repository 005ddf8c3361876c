#include "frontend/headless/waiting_screen.h"

#include <sstream>
#include <string_view>

#include "host/charset.h"
#include "machine/render.h"

namespace headless {

namespace {

constexpr int kFirstPanelRow = 2;  // row 1 holds the program's name and title, always reverse
constexpr int kMessageRow = 20;
constexpr uint8_t kReverse = machine::kAttrReverse;

std::string trimmed(std::string_view s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// Cells [first, last] of a text row (0-based), as UTF-8. One Shift-JIS byte is one cell.
std::string row_cells(const std::string& row_utf8, int first, int last) {
  std::string sjis;
  for (const std::string& c : host::cp932_characters(row_utf8)) sjis += c.empty() ? "?" : c;
  if (first >= static_cast<int>(sjis.size())) return {};
  return host::cp932_to_utf8(std::string_view(sjis).substr(first, last - first + 1));
}

std::string quoted(const std::string& text) {
  return "\"" + text + "\"";
}

}  // namespace

std::string describe_waiting_screen(const machine::Machine& m) {
  std::vector<std::string> rows;
  std::istringstream dump(machine::text_dump(m));
  for (std::string line; std::getline(dump, line);) rows.push_back(line);
  rows.resize(kMessageRow);
  std::string where;
  const int cursor_row = m.cursor_offset / machine::kTextColumns;
  if (m.cursor_visible && cursor_row < kMessageRow) {
    const int column = m.cursor_offset % machine::kTextColumns;
    where = "in the field at row " + std::to_string(cursor_row + 1) + ", column " +
            std::to_string(column + 1) + ": " + quoted(trimmed(rows[cursor_row]));
  }
  for (int row = kFirstPanelRow - 1; where.empty() && row < kMessageRow - 1; ++row) {
    int first = -1, last = -1;
    for (int col = 0; col < machine::kTextColumns; ++col) {
      if (!(m.text.attr_at(row, col) & kReverse)) {
        if (first >= 0) break;
        continue;
      }
      if (first < 0) first = col;
      last = col;
    }
    if (first >= 0)
      where = "with the bar on " + quoted(trimmed(row_cells(rows[row], first, last))) + " (row " +
              std::to_string(row + 1) + ")";
  }
  const std::string message = trimmed(rows[kMessageRow - 1]);
  if (where.empty() && !message.empty()) return "at the message row: " + quoted(message);
  for (int row = 0; where.empty() && row < kMessageRow - 1; ++row)
    if (!trimmed(rows[row]).empty())
      where =
          "on a screen that begins " + quoted(trimmed(rows[row])) + " (row " + std::to_string(row + 1) + ")";
  if (where.empty()) where = "on a blank screen";
  if (!message.empty()) where += "; message row: " + quoted(message);
  return where;
}

}  // namespace headless
