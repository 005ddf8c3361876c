#include "text/edition.h"

#include <cstdint>

namespace text {

namespace {
// Chosen once before a program starts and never changed while it runs, read by every layer.
edition current = edition::japanese;
}  // namespace

void set_edition(edition e) {
  current = e;
}

edition current_edition() {
  return current;
}

std::optional<edition> edition_by_name(std::string_view name) {
  if (name == "ja") return edition::japanese;
  if (name == "en") return edition::english;
  return std::nullopt;
}

std::string_view edition_name(edition e) {
  return e == edition::english ? "en" : "ja";
}

int text_cells(std::string_view utf8) {
  int cells = 0;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (i + length > utf8.size()) length = utf8.size() - i;
    uint32_t code = lead;
    if (length == 2) code = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
    if (length == 3)
      code = ((lead & 0x0Fu) << 12) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6) |
             (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
    const bool single = code < 0x80 || (code >= 0xFF61 && code <= 0xFF9F);
    cells += single ? 1 : 2;
    i += length;
  }
  return cells;
}

std::string in_edition(const edition_text& t, edition e) {
  if (e == edition::japanese) return std::string(t.ja);
  std::string english(t.en);
  const int missing = text_cells(t.ja) - text_cells(t.en);
  if (missing > 0) english.append(static_cast<size_t>(missing), ' ');
  return english;
}

std::string in_edition(const edition_text& t) {
  return in_edition(t, current);
}

}  // namespace text
