/*
 * Reads measuring rectangles from text in CSV or JSON form and gives either all of them or one
 * error with its line and column. Both readers gather a region's numbers into an array indexed by
 * member, with unset entries for those not given, and pass it to region_of, which applies the
 * shared checks and fills the row. When it refuses, region_of names the member at fault, and each
 * reader turns that into a place in its own text. The first error ends the reading, and the
 * regions read before it are dropped.
 */
#include "mtfcalc/region_file.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "core/csv_columns.h"
#include "core/input_rules.h"
#include "core/number_text.h"

namespace mtfcalc {

namespace {

// The required members come first and kNames follows the same order. A new required member goes
// before kFrequency and an optional one after it, with its name at the same position in kNames.
enum member { kX, kY, kWidth, kHeight, kAngle, kFrequency, kBars, kMembers };
constexpr std::array<const char*, kMembers> kNames{"x", "y", "width", "height", "angle", "frequency", "bars"};
constexpr int kRequired = kFrequency;  // the first optional member

struct place {
  int32_t line = 1;
  int32_t column = 1;
};

// Starts from a fresh region_read, so regions is empty whenever error is set.
[[nodiscard]] region_read error_at(place p, std::string message) {
  region_read read;
  read.error = core::measurement_error{p.line, p.column, std::move(message)};
  return read;
}

// The checks both forms share; the values of a rectangle, by member, unset where not given.
[[nodiscard]] core::refusal region_of(const std::array<std::optional<double>, kMembers>& value, region_row& r,
                                      int& bad) {
  // Reports the first missing member in enum order. Past this loop the required values can be read
  // without a test.
  for (int k = 0; k < kRequired; ++k)
    if (!value[static_cast<size_t>(k)]) {
      bad = k;
      return std::string("no ") + kNames[static_cast<size_t>(k)];
    }
  r.x = *value[kX];
  r.y = *value[kY];
  r.width = *value[kWidth];
  r.height = *value[kHeight];
  r.angle_deg = *value[kAngle];
  // bad is set before each refusal, as the callers use it to find the place to report.
  for (int k : {kWidth, kHeight})
    if (core::refusal why = core::positive_value_refusal(*value[static_cast<size_t>(k)])) {
      bad = k;
      return std::string(kNames[static_cast<size_t>(k)]) + " " + *why;
    }
  // Both ends are allowed, and the negated form refuses NaN too.
  if (!(std::fabs(r.angle_deg) <= 360.0)) {
    bad = kAngle;
    return "angle " + core::outside_range(core::number_text(r.angle_deg), "-360", "360");
  }
  if (value[kFrequency]) {
    if (core::refusal why = core::positive_value_refusal(*value[kFrequency])) {
      bad = kFrequency;
      return "frequency " + *why;
    }
    r.frequency = *value[kFrequency];
  }
  if (value[kBars]) {
    const double n = *value[kBars];
    // The count arrives as a double, so this rule has to pass before the cast below.
    if (core::refusal why = core::bar_count_refusal(n)) {
      bad = kBars;
      return "bar count " + *why;
    }
    r.bars = static_cast<int32_t>(n);
  }
  return std::nullopt;
}

// ---- CSV

[[nodiscard]] region_read read_csv(std::string_view text) {
  region_read read;
  // Stays unset until the first line that is neither blank nor a comment, which is taken as the
  // header.
  std::optional<core::header_columns> header;
  int32_t line_number = 0;
  for (const core::text_line& line : core::text_lines(text)) {
    line_number = line.number;
    if (core::is_blank_or_comment(line.text)) continue;
    const std::vector<core::text_cell> cells = core::comma_cells(line.text);
    if (!header) {
      header = core::columns_of_header(cells, kNames, kRequired, "x,y,width,height,angle[,frequency][,bars]");
      if (header->missing) return error_at({line_number, 1}, *header->missing);
      continue;
    }
    // With as many cells as the header has, the header's column indexes are valid for this row.
    if (core::refusal why = core::row_width_refusal(cells.size(), header->cells))
      return error_at({line_number, 1}, *why);
    // Tested before the row is added, so exactly kMostRegions rows are accepted and the next one
    // is refused.
    if (read.regions.size() == kMostRegions)
      return error_at({line_number, 1}, "more than " + std::to_string(kMostRegions) + " regions");
    std::array<std::optional<double>, kMembers> value;
    for (size_t k = 0; k < kMembers; ++k) {
      // A negative index is a member without a column, and its value stays unset.
      if (header->index[k] < 0) continue;
      const core::text_cell& c = cells[static_cast<size_t>(header->index[k])];
      if (k >= kRequired && c.text.empty()) continue;  // an optional value left out on this row
      value[k] = core::decimal_number(c.text);
      if (!value[k])
        return error_at({line_number, c.column}, core::measured_cell_not_a_number(kNames[k], c.text));
    }
    region_row r;
    int bad = 0;
    if (core::refusal why = region_of(value, r, bad))
      return error_at(
          {line_number, cells[static_cast<size_t>(header->index[static_cast<size_t>(bad)])].column}, *why);
    read.regions.push_back(r);
  }
  if (read.regions.empty()) return error_at({line_number + 1, 1}, "no region in the file");
  return read;
}

// ---- JSON: an array of objects whose members of kNames are numbers; other members of any kind.

class json_reader {
 public:
  explicit json_reader(std::string_view text) : text_(text) {}

  // The parsing methods return false after stop has noted the message and place, and failed()
  // turns these into the result. Errors found at this level go through fail instead.
  region_read read() {
    skip_blanks();
    if (!take('[')) return fail("a JSON array of regions must start with '['");
    region_read result;
    skip_blanks();
    if (take(']')) return error_at(here(), "no region in the file");
    while (true) {
      skip_blanks();
      if (result.regions.size() == kMostRegions)
        return fail("more than " + std::to_string(kMostRegions) + " regions");
      // Taken before the object is parsed, because here() cannot go back to an earlier position.
      const place object_at = here();
      std::array<std::optional<double>, kMembers> value;
      std::array<place, kMembers> value_at;
      if (!object(value, value_at)) return failed();
      region_row r;
      int bad = 0;
      // A value that breaks a rule is reported where it stands. A missing member has no place of
      // its own, so the start of its object is reported.
      if (core::refusal why = region_of(value, r, bad))
        return error_at(value[static_cast<size_t>(bad)] ? value_at[static_cast<size_t>(bad)] : object_at,
                        *why);
      result.regions.push_back(r);
      skip_blanks();
      if (take(']')) break;
      if (!take(',')) return fail("expected ',' or ']' after a region");
    }
    skip_blanks();
    if (at_ < text_.size()) return fail("text after the array");
    return result;
  }

 private:
  // Counted on from the last place asked for, as the reader only moves forwards.
  [[nodiscard]] place here() {
    for (; counted_ < at_ && counted_ < text_.size(); ++counted_) {
      if (text_[counted_] == '\n') {
        ++place_.line;
        place_.column = 1;
      } else {
        ++place_.column;
      }
    }
    return place_;
  }
  region_read fail(std::string message) {
    message_ = std::move(message);
    return failed();
  }
  region_read failed() { return error_at(error_at_ ? *error_at_ : here(), message_); }
  // Always returns false, so a parser can fail with "return stop(...)". A later call replaces the
  // message and place of an earlier one.
  bool stop(std::string message) {
    error_at_ = here();
    message_ = std::move(message);
    return false;
  }
  void skip_blanks() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }
  // Moves on only when the character matches, so a failed take can be followed by a try for
  // another one.
  bool take(char c) {
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  bool string(std::string& out) {
    if (!take('"')) return stop("expected a string");
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      // The cast matters: where char is signed, bytes of 0x80 and above, as in UTF-8 text, would
      // be negative and look like control characters.
      if (static_cast<unsigned char>(c) < 0x20) return stop("a control character in a string");
      if (c == '\\') {
        if (at_ >= text_.size()) break;
        const char e = text_[at_++];
        if (e == 'u') {
          // With fewer than four characters left the string cannot be closed either, so that is
          // the error reported.
          if (at_ + 4 > text_.size()) break;
          for (int i = 0; i < 4; ++i)
            if (!std::isxdigit(static_cast<unsigned char>(text_[at_ + static_cast<size_t>(i)])))
              return stop("a bad \\u escape");
          at_ += 4;
          out += '?';  // member names are ASCII; others are not used
        } else if (std::string_view("\"\\/bfnrt").find(e) != std::string_view::npos) {
          out += e;
        } else {
          return stop("a bad escape in a string");
        }
        continue;
      }
      out += c;
    }
    return stop("a string without its closing '\"'");
  }
  // A number as JSON writes it, taken by the decimal reader the rest of mtfcalc uses.
  bool number(std::optional<double>& out) {
    const size_t start = at_;
    while (at_ < text_.size() &&
           std::string_view("+-0123456789.eE").find(text_[at_]) != std::string_view::npos)
      ++at_;
    out = core::decimal_number(text_.substr(start, at_ - start));
    if (!out) {
      // Back to the start of the value before stop asks for the place, so the error points at the
      // value and not behind it.
      at_ = start;
      return stop("expected a number");
    }
    return true;
  }
  // Passes over the value of a member not in kNames, still checking its form. The depth limit
  // bounds the recursion, so deeply nested input gives an error and does not exhaust the stack.
  bool skip_value(int depth) {
    if (depth > 64) return stop("nested deeper than 64");
    skip_blanks();
    if (at_ >= text_.size()) return stop("the text ends inside a region");
    const char c = text_[at_];
    if (c == '"') {
      std::string ignored;
      return string(ignored);
    }
    if (c == '{' || c == '[') {
      const char close = c == '{' ? '}' : ']';
      ++at_;
      skip_blanks();
      if (take(close)) return true;
      while (true) {
        // Objects and arrays share this loop; an object only has a name and a colon before each
        // value.
        if (c == '{') {
          skip_blanks();
          std::string ignored;
          if (!string(ignored)) return false;
          skip_blanks();
          if (!take(':')) return stop("expected ':'");
        }
        if (!skip_value(depth + 1)) return false;
        skip_blanks();
        if (take(close)) return true;
        if (!take(',')) return stop(std::string("expected ',' or '") + close + "'");
      }
    }
    // Only the start of the text is compared. For "nullx" the word is taken, and the caller then
    // finds x where it expects a comma or a closing bracket.
    for (const char* word : {"true", "false", "null"})
      if (text_.substr(at_, std::string_view(word).size()) == word) {
        at_ += std::string_view(word).size();
        return true;
      }
    std::optional<double> ignored;
    return number(ignored);
  }
  bool object(std::array<std::optional<double>, kMembers>& value, std::array<place, kMembers>& value_at) {
    if (!take('{')) return stop("expected a region, an object {\"x\": ..., \"y\": ..., ...}");
    skip_blanks();
    // An empty object is accepted here, and region_of then refuses it for its missing x.
    if (take('}')) return true;
    while (true) {
      skip_blanks();
      std::string name;
      if (!string(name)) return false;
      skip_blanks();
      if (!take(':')) return stop("expected ':' after a member's name");
      skip_blanks();
      // Names are matched in lower case, so "Width" is width. A k that reaches kMembers means an
      // unknown name.
      int k = 0;
      while (k < kMembers && core::lower_case(name) != kNames[static_cast<size_t>(k)]) ++k;
      if (k < kMembers) {
        // A set value means the member was seen before in this object. Unknown members may repeat.
        if (value[static_cast<size_t>(k)])
          return stop(std::string(kNames[static_cast<size_t>(k)]) + " given twice");
        // Noted before number() moves past the value, for use if region_of refuses it later.
        value_at[static_cast<size_t>(k)] = here();
        if (!number(value[static_cast<size_t>(k)]))
          return stop(std::string(kNames[static_cast<size_t>(k)]) + ": expected a number");
      } else if (!skip_value(0)) {
        return false;
      }
      skip_blanks();
      if (take('}')) return true;
      if (!take(',')) return stop("expected ',' or '}' in a region");
    }
  }

  std::string_view text_;
  size_t at_ = 0;
  // How far place_ has been counted. It must not pass at_, which is why number() steps back before
  // asking for a place.
  size_t counted_ = 0;
  place place_;
  std::optional<place> error_at_;
  std::string message_;
};

}  // namespace

region_read read_regions(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  // Empty or blank text goes to the CSV reader, which answers that there is no region.
  if (first != std::string_view::npos && text[first] == '[') return json_reader(text).read();
  return read_csv(text);
}

}  // namespace mtfcalc
