/*
 * Turns the option texts for gamma, OECF table, black level and channel into typed choices. Each
 * parser returns a value beside an optional refusal; when the refusal is set the value is only a
 * default, so callers must test it first. Numbers go through read_number, and a gamma or black
 * level then meets the core's rule for its range. oecf_read loads a file whole and hands it to
 * oecf_from_text, which checks the table row by row and stops at the first bad line.
 */
#include "image/read_options.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/measurement_file.h"
#include "text/message_text.h"

namespace image {

namespace {

// Only text is folded to lower case, so word must be given in lower case already: "sRGB" matches
// "srgb", but a word of "sRGB" would match nothing.
bool same_word(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
  return true;
}

// A number as the option texts take it: decimal, finite.
core::refusal read_number(std::string_view text, double& value) {
  if (const std::optional<double> read = core::decimal_number(text)) {
    value = *read;
    return std::nullopt;
  }
  // Hexadecimal such as 0x10 gets its own refusal, since calling it not finite would mislead. On
  // either refusal value is left as it was.
  if (core::is_hexadecimal(text)) return core::not_a_decimal_number(core::quoted(text));
  return core::not_a_finite_number(core::quoted(text));
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// The cells of a line split at commas, semicolons, tabs or blanks.
std::vector<std::string_view> cells_of(std::string_view line) {
  // The cells are views into line and live no longer than its text. Empty cells are dropped, so
  // "0; 0.5" and "0,,0.5" both give two cells; trimming also takes off the carriage return of a
  // CRLF line, which is not among the separators.
  std::vector<std::string_view> cells;
  size_t at = 0;
  while (at < line.size()) {
    const size_t end = line.find_first_of(",;\t ", at);
    const std::string_view cell = trimmed(line.substr(at, end == std::string_view::npos ? end : end - at));
    if (!cell.empty()) cells.push_back(cell);
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return cells;
}

}  // namespace

linearisation_choice gamma_named(std::string_view text) {
  if (same_word(text, "srgb")) return {srgb_linearisation{}, std::nullopt};
  double exponent = 0.0;
  // The hint at srgb is added only when the text is no number; a number outside the allowed range
  // gets the core's words alone.
  if (core::refusal why = read_number(text, exponent))
    return {automatic_linearisation{}, *why + " (a gamma or srgb)"};
  if (core::refusal why = core::gamma_refusal(exponent)) return {automatic_linearisation{}, why};
  return {gamma_linearisation{exponent}, std::nullopt};
}

linearisation_choice oecf_read(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {automatic_linearisation{}, text::shown_name(path) + ": " + std::strerror(errno)};
  std::ostringstream content;
  content << file.rdbuf();
  if (file.bad()) return {automatic_linearisation{}, text::shown_name(path) + ": cannot be read"};
  return oecf_from_text(content.str(), path);
}

// Line numbers in refusals count every line of the text, blank and comment lines included, so they
// agree with an editor's.
linearisation_choice oecf_from_text(std::string_view csv, const std::string& name) {
  const std::string where = text::shown_name(name) + ":";
  auto refused = [&](int line, const std::string& why) {
    return linearisation_choice{automatic_linearisation{}, where + std::to_string(line) + ": " + why};
  };
  oecf_linearisation table;
  table.source = name;
  int line_number = 0;
  bool header_allowed = true;
  size_t at = 0;
  while (at <= csv.size()) {
    const size_t end = csv.find('\n', at);
    std::string_view line = csv.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    // Going one past the size ends the loop after a last line without a newline. With "0,0\n255,1"
    // (9 characters) at runs 0, 4, 10.
    at = end == std::string_view::npos ? csv.size() + 1 : end + 1;
    ++line_number;
    // With the byte order mark left in place the first cell would not parse as a number, and a
    // first row of data would be skipped as a header.
    if (line_number == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    const size_t comment = line.find('#');
    if (comment != std::string_view::npos) line = line.substr(0, comment);
    const std::vector<std::string_view> cells = cells_of(line);
    if (cells.empty()) continue;
    // Only the first line with cells may be a header, and its first cell alone decides; a later
    // line of words is refused as a bad number or a wrong count of columns.
    if (header_allowed && !core::decimal_number(cells[0])) {
      header_allowed = false;  // one line of column names
      continue;
    }
    header_allowed = false;
    if (cells.size() != 2)
      return refused(line_number, "needs two columns, encoded and linear value (found " +
                                      std::to_string(cells.size()) + ")");
    double encoded = 0.0, linear = 0.0;
    if (core::refusal why = read_number(cells[0], encoded)) return refused(line_number, *why);
    if (core::refusal why = read_number(cells[1], linear)) return refused(line_number, *why);
    // Equal encoded values are refused too: two rows at 10 would leave the interpolation an
    // interval of no width.
    if (!table.encoded.empty() && !(encoded > table.encoded.back()))
      return refused(line_number, "the encoded values must increase");
    // The direction is that of the rows so far, last minus first. After 0 and 0.5 a 0.4 is refused
    // (rise 0.5, step -0.1); after 0.2 and 0.2 the rise is 0, so the next row may go either way.
    if (table.linear.size() >= 2) {
      const double rise = table.linear.back() - table.linear.front();
      const double step = linear - table.linear.back();
      if ((rise > 0 && step < 0) || (rise < 0 && step > 0))
        return refused(line_number, "the linear values must not turn (rise throughout or fall throughout)");
    }
    table.encoded.push_back(encoded);
    table.linear.push_back(linear);
  }
  if (table.encoded.size() < 2)
    return {automatic_linearisation{}, where + " an OECF table needs at least two rows (found " +
                                           std::to_string(table.encoded.size()) + ")"};
  return {std::move(table), std::nullopt};
}

black_level_choice black_level_named(std::string_view text) {
  double level = 0.0;
  if (core::refusal why = read_number(text, level)) return {0.0, why};
  if (core::refusal why = core::black_level_refusal(level)) return {0.0, why};
  return {level, std::nullopt};
}

// A refusal also carries luminance, the same channel a valid text can name, so only why tells the
// two apart.
channel_named_choice channel_named(std::string_view text) {
  if (same_word(text, "r") || same_word(text, "red")) return {channel_choice::red, std::nullopt};
  if (same_word(text, "g") || same_word(text, "green")) return {channel_choice::green, std::nullopt};
  if (same_word(text, "b") || same_word(text, "blue")) return {channel_choice::blue, std::nullopt};
  if (same_word(text, "luminance")) return {channel_choice::luminance, std::nullopt};
  return {channel_choice::luminance, core::quoted(text) + " is not a channel (r, g, b or luminance)"};
}

}  // namespace image
