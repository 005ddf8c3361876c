#include "machine/render.h"

#include <cstdio>

#include "machine/machine.h"

namespace machine {

namespace {

constexpr int kShownTextRows = 20;
constexpr int kGlyphTop = 2;       // the 16 glyph rows stand on pixel rows 2-17 of a text row
constexpr int kUnderlineRow = 18;  // pixel row of the underline within the text row
constexpr int kCursorTopRow = 18;  // the cursor takes pixel rows 18 and 19

// Digital text colour: bit 5 blue, bit 6 red, bit 7 green, each at full intensity.
uint32_t text_colour(uint8_t attr) {
  return (attr & 0x40 ? 0xFF0000u : 0) | (attr & 0x80 ? 0x00FF00u : 0) | (attr & 0x20 ? 0x0000FFu : 0);
}

// The 20 pixel rows of one cell, bit 7 the leftmost pixel.
std::array<uint8_t, kTextRowPixels> cell_mask(const Machine& m, uint16_t ch, uint8_t attr,
                                              bool blink_visible) {
  std::array<uint8_t, kTextRowPixels> rows{};
  if (!(attr & kAttrVisible)) return rows;  // secret: nothing of the cell shows
  if (!(attr & kAttrBlink) || blink_visible) {
    auto pattern = m.font.cell_pattern(ch);
    for (int r = 0; r < 16; ++r) rows[kGlyphTop + r] = pattern[r];
  }
  if (attr & kAttrUnderline) rows[kUnderlineRow] = 0xFF;
  if (attr & kAttrReverse)
    for (auto& r : rows) r = static_cast<uint8_t>(~r);
  return rows;
}

void append_utf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | cp >> 18);
    out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::vector<uint32_t> render_screen(const Machine& m, bool blink_visible, CursorDrawing cursor) {
  std::vector<uint32_t> out(kScreenWidth * kScreenHeight, 0);
  const GraphicsVram& gv = m.graphics;
  if (gv.display_on) {
    uint32_t colours[16];
    for (int i = 0; i < 16; ++i) {
      const auto& p = gv.palette[i];
      colours[i] = (p.r & 15) * 17u << 16 | (p.g & 15) * 17u << 8 | (p.b & 15) * 17u;
    }
    const auto& page = gv.pages[gv.display_page & 1];
    for (size_t i = 0; i < out.size(); ++i) out[i] = colours[page[i] & 15];
  }
  const bool cursor_shown = cursor == CursorDrawing::kDrawn && m.cursor_visible && blink_visible;
  for (int row = 0; row < kShownTextRows; ++row) {
    for (int col = 0; col < kTextColumns; ++col) {
      const uint8_t attr = m.text.attr_at(row, col) & 0xFF;
      auto mask = cell_mask(m, m.text.char_at(row, col), attr, blink_visible);
      if (cursor_shown && m.cursor_offset == row * kTextColumns + col)
        for (int y = kCursorTopRow; y < kTextRowPixels; ++y) mask[y] = static_cast<uint8_t>(~mask[y]);
      const uint32_t colour = text_colour(attr);
      for (int y = 0; y < kTextRowPixels; ++y) {
        if (!mask[y]) continue;
        uint32_t* line = &out[(row * kTextRowPixels + y) * kScreenWidth + col * kCellPixels];
        for (int x = 0; x < kCellPixels; ++x)
          if (mask[y] & (0x80 >> x)) line[x] = colour;
      }
    }
  }
  return out;
}

std::string text_dump(const Machine& m) {
  std::string out;
  for (int row = 0; row < kShownTextRows; ++row) {
    for (int col = 0; col < kTextColumns;) {
      const uint16_t ch = m.text.char_at(row, col);
      if (ch >> 8) {
        // A double-byte character shows once over its two cells; a half without its partner
        // shows as a blank so the columns stay in place.
        const bool whole = !(ch & 0x8000) && col + 1 < kTextColumns &&
                           m.text.char_at(row, col + 1) == static_cast<uint16_t>(ch | 0x8000);
        const uint32_t cp = whole ? Font::to_unicode(ch) : 0;
        if (cp) {
          append_utf8(out, cp);
          col += 2;
        } else {
          out += ' ';
          ++col;
        }
        continue;
      }
      const uint32_t cp = Font::to_unicode(ch);
      append_utf8(out, cp ? cp : ' ');
      ++col;
    }
    out += '\n';
  }
  return out;
}

std::string attr_dump(const Machine& m) {
  std::string out;
  char hex[3];
  for (int row = 0; row < kShownTextRows; ++row) {
    for (int col = 0; col < kTextColumns; ++col) {
      std::snprintf(hex, sizeof hex, "%02X", m.text.attr_at(row, col) & 0xFF);
      out += hex;
    }
    out += '\n';
  }
  return out;
}

}  // namespace machine
