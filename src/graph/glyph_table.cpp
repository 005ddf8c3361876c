// The stroke font: one glyph per code 20h-7Eh on a grid of x 0-9 and y 0-15 (baseline y = 4,
// capitals up to 12, descenders to 1). M is a move to a grid point, D a line to it.
// Code 5Ch is the yen sign, as in the PC-9801 character set.
#include "graph/glyph_table.h"

#include <array>
#include <string_view>

namespace graph {

namespace {

constexpr std::array<std::string_view, 95> kGlyphs = {
    "M9,0",                                                                  // 20h space
    "M4,12 D4,6 M4,4 D4,3",                                                  // 21h exclamation mark
    "M3,12 D3,10 M5,12 D5,10",                                               // 22h double quote
    "M1,9 D7,9 M1,7 D7,7 M3,12 D3,4 M5,12 D5,4",                             // 23h number sign
    "M2,5 D5,5 D6,6 D6,7 D5,8 D3,8 D2,9 D2,10 D3,11 D6,11 M4,12 D4,4",       // 24h dollar sign
    "M7,11 D1,5 M2,10 D1,11 D2,12 D3,11 D2,10 M6,4 D5,5 D6,6 D7,5 D6,4",     // 25h percent sign
    "M7,4 D1,10 D1,11 D2,12 D3,12 D4,11 D4,10 D1,7 D1,5 D2,4 D3,4 D6,7",     // 26h ampersand
    "M5,12 D3,10",                                                           // 27h apostrophe
    "M5,4 D3,6 D3,10 D5,12",                                                 // 28h left parenthesis
    "M3,12 D5,10 D5,6 D3,4",                                                 // 29h right parenthesis
    "M1,8 D7,8 M2,11 D6,5 M6,11 D2,5",                                       // 2Ah asterisk
    "M1,8 D7,8 M4,11 D4,5",                                                  // 2Bh plus sign
    "M4,4 D3,4 D3,5 D4,5 D4,3 D3,2",                                         // 2Ch comma
    "M1,8 D6,8",                                                             // 2Dh hyphen-minus
    "M3,4 D3,5 D4,5 D4,4 D3,4",                                              // 2Eh full stop
    "M1,5 D7,11",                                                            // 2Fh slash
    "M2,4 D1,5 D1,11 D2,12 D5,12 D6,11 D6,5 D5,4 D2,4",                      // 30h digit 0
    "M3,11 D4,12 D4,4 M3,4 D5,4",                                            // 31h digit 1
    "M1,11 D2,12 D5,12 D6,11 D6,9 D5,8 D3,8 D1,6 D1,4 D6,4",                 // 32h digit 2
    "M1,11 D2,12 D5,12 D6,11 D6,9 D5,8 D3,8 M5,8 D6,7 D6,5 D5,4 D2,4 D1,5",  // 33h digit 3
    "M6,6 D1,6 D1,7 D5,12 D5,4",                                             // 34h digit 4
    "M6,12 D1,12 D1,9 D5,9 D6,8 D6,5 D5,4 D2,4 D1,5",                        // 35h digit 5
    "M6,11 D5,12 D2,12 D1,11 D1,5 D2,4 D5,4 D6,5 D6,7 D5,8 D1,8",            // 36h digit 6
    "M1,12 D6,12 D6,10 D2,6 D2,4",                                           // 37h digit 7
    "M2,8 D1,9 D1,11 D2,12 D5,12 D6,11 D6,9 D5,8 D2,8 D1,7 D1,5 D2,4 D5,4 D6,5 D6,7 D5,8 D5,8",  // 38h digit
                                                                                                 // 8
    "M6,8 D2,8 D1,9 D1,11 D2,12 D5,12 D6,11 D6,5 D5,4 D2,4 D1,5",  // 39h digit 9
    "M3,8 D3,9 D4,9 D4,8 D3,8 M3,4 D3,5 D4,5 D4,4 D3,4",           // 3Ah colon
    "M3,8 D3,9 D4,9 D4,8 D3,8 M4,4 D3,4 D3,5 D4,5 D4,3 D3,2",      // 3Bh semicolon
    "M5,11 D2,8 D5,5",                                             // 3Ch less-than sign
    "M1,9 D7,9 M1,7 D7,7",                                         // 3Dh equals sign
    "M2,11 D5,8 D2,5",                                             // 3Eh greater-than sign
    "M1,10 D1,11 D2,12 D5,12 D6,11 D6,10 D3,7 D3,6 M3,4 D3,3",     // 3Fh question mark
    "M5,7 D5,9 D4,10 D3,9 D3,8 D4,7 D6,7 D7,8 D7,10 D5,12 D3,12 D1,10 D1,6 D3,4 D6,4 D7,5",  // 40h commercial
                                                                                             // at
    "M1,4 D1,11 D2,12 D6,12 D7,11 D7,4 M1,8 D7,8",                                           // 41h capital A
    "M1,12 D6,12 D7,11 D7,9 D6,8 D7,7 D7,5 D6,4 D1,4 M2,12 D2,4 M2,8 D6,8",                  // 42h capital B
    "M7,11 D6,12 D3,12 D1,10 D1,6 D3,4 D6,4 D7,5",                                           // 43h capital C
    "M1,12 D6,12 D7,11 D7,5 D6,4 D1,4 M2,12 D2,4",                                           // 44h capital D
    "M7,12 D1,12 D1,4 D7,4 M1,8 D6,8",                                                       // 45h capital E
    "M7,12 D1,12 D1,4 M1,8 D5,8",                                                            // 46h capital F
    "M7,11 D6,12 D3,12 D1,10 D1,6 D3,4 D7,4 D7,7 D5,7",                                      // 47h capital G
    "M1,12 D1,4 M1,8 D7,8 M7,12 D7,4",                                                       // 48h capital H
    "M2,12 D6,12 M4,12 D4,4 M2,4 D6,4",                                                      // 49h capital I
    "M3,12 D7,12 M5,12 D5,5 D4,4 D2,4 D1,5",                                                 // 4Ah capital J
    "M1,12 D1,4 M7,12 D3,8 D1,8 M3,8 D7,4",                                                  // 4Bh capital K
    "M1,12 D1,4 D7,4",                                                                       // 4Ch capital L
    "M1,4 D1,12 D4,8 D7,12 D7,4",                                                            // 4Dh capital M
    "M1,4 D1,12 D7,4 D7,12",                                                                 // 4Eh capital N
    "M5,4 D3,4 D1,6 D1,10 D3,12 D5,12 D7,10 D7,6 D5,4",                                      // 4Fh capital O
    "M1,4 D1,12 D6,12 D7,11 D7,9 D6,8 D1,8",                                                 // 50h capital P
    "M5,4 D3,4 D1,6 D1,10 D3,12 D5,12 D7,10 D7,6 D5,4 M5,6 D7,4",                            // 51h capital Q
    "M1,4 D1,12 D6,12 D7,11 D7,9 D6,8 D1,8 M3,8 D7,4",                                       // 52h capital R
    "M7,11 D6,12 D2,12 D1,11 D1,9 D2,8 D6,8 D7,7 D7,5 D6,4 D2,4 D1,5",                       // 53h capital S
    "M1,12 D7,12 M4,12 D4,4",                                                                // 54h capital T
    "M1,12 D1,5 D2,4 D6,4 D7,5 D7,12",                                                       // 55h capital U
    "M1,12 D1,11 D4,4 D7,11 D7,12",                                                          // 56h capital V
    "M1,12 D1,4 D4,9 D7,4 D7,12",                                                            // 57h capital W
    "M1,12 D7,4 M1,4 D7,12",                                                                 // 58h capital X
    "M1,12 D4,8 M7,12 D4,8 D4,4",                                                            // 59h capital Y
    "M1,12 D7,12 D1,4 D7,4",                                                                 // 5Ah capital Z
    "M6,12 D3,12 D3,4 D6,4",                                             // 5Bh left square bracket
    "M1,12 D4,9 M7,12 D4,9 D4,4 M2,8 D6,8 M2,6 D6,6",                    // 5Ch yen sign
    "M2,12 D5,12 D5,4 D2,4",                                             // 5Dh right square bracket
    "M1,7 D4,10 D7,7",                                                   // 5Eh circumflex
    "M1,4 D7,4",                                                         // 5Fh low line
    "M3,12 D5,10",                                                       // 60h grave accent
    "M2,9 D5,9 D6,8 D6,4 M6,7 D3,7 D2,6 D2,5 D3,4 D7,4",                 // 61h small a
    "M1,12 D1,4 M1,7 D5,9 D6,8 D6,5 D5,4 D3,4 D1,6",                     // 62h small b
    "M6,8 D5,9 D2,9 D1,8 D1,5 D2,4 D5,4 D6,5",                           // 63h small c
    "M6,7 D4,9 D2,9 D1,8 D1,5 D2,4 D4,4 D6,6 D6,12 D6,4",                // 64h small d
    "M1,7 D6,7 D6,8 D5,9 D2,9 D1,8 D1,5 D2,4 D5,4 D6,5",                 // 65h small e
    "M6,11 D5,12 D4,12 D3,11 D3,4 M1,8 D5,8",                            // 66h small f
    "M6,7 D4,9 D2,9 D1,8 D1,5 D2,4 D4,4 D6,6 M6,9 D6,2 D5,1 D2,1 D1,2",  // 67h small g
    "M1,12 D1,4 M1,7 D3,9 D5,9 D6,8 D6,4",                               // 68h small h
    "M4,12 D4,11 M3,9 D4,9 D4,4",                                        // 69h small i
    "M4,12 D4,11 M3,9 D4,9 D4,2 D3,1 D2,1 D1,2",                         // 6Ah small j
    "M1,12 D1,4 M5,9 D1,5 M3,7 D6,4",                                    // 6Bh small k
    "M3,12 D4,12 D4,4",                                                  // 6Ch small l
    "M1,9 D1,4 M1,8 D2,9 D3,9 D4,8 D4,4 M4,8 D5,9 D6,9 D7,8 D7,4",       // 6Dh small m
    "M1,9 D1,4 M1,7 D3,9 D5,9 D6,8 D6,4",                                // 6Eh small n
    "M5,4 D2,4 D1,5 D1,8 D2,9 D5,9 D6,8 D6,5 D5,4",                      // 6Fh small o
    "M1,9 D1,1 M1,7 D3,9 D5,9 D6,8 D6,5 D5,4 D3,4 D1,6",                 // 70h small p
    "M6,7 D5,9 D2,9 D1,8 D1,5 D2,4 D4,4 D6,6 M6,9 D6,1",                 // 71h small q
    "M2,9 D2,4 M2,7 D4,9 D5,9 D6,8",                                     // 72h small r
    "M6,8 D5,9 D2,9 D1,8 D6,5 D5,4 D2,4 D1,5",                           // 73h small s
    "M1,9 D5,9 M3,11 D3,5 D4,4 D5,4 D6,5",                               // 74h small t
    "M1,9 D1,5 D2,4 D4,4 D6,6 D6,9 D6,4",                                // 75h small u
    "M1,9 D4,4 D7,9",                                                    // 76h small v
    "M1,9 D1,5 D2,4 D3,4 D4,5 D4,8 M4,5 D5,4 D6,4 D7,5 D7,9",            // 77h small w
    "M1,9 D6,4 M6,9 D1,4",                                               // 78h small x
    "M1,9 D4,4 M7,9 D2,1 D1,1",                                          // 79h small y
    "M1,9 D6,9 D1,4 D6,4",                                               // 7Ah small z
    "M6,12 D5,12 D4,11 D4,9 D3,8 D4,7 D4,5 D5,4 D6,4",                   // 7Bh left curly bracket
    "M4,15 D4,0",                                                        // 7Ch vertical line
    "M2,12 D3,12 D4,11 D4,9 D5,8 D4,7 D4,5 D3,4 D2,4",                   // 7Dh right curly bracket
    "M1,8 D2,9 D3,9 D5,7 D6,7 D7,8",                                     // 7Eh tilde
};

// Stored form, as the system keeps the font: 96 index words (codes 20h-7Fh, each the 1-based
// position of the glyph's first point word in the point list), then the point list. A point is
// +-(100 x + y): positive a line, zero or negative a move; 999 ends a glyph.
[[nodiscard]] constexpr int parse_number(std::string_view s, size_t& i) {
  int n = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') n = n * 10 + (s[i++] - '0');
  return n;
}

template <typename Emit>
constexpr void for_each_point(std::string_view strokes, Emit emit) {
  size_t i = 0;
  while (i < strokes.size()) {
    char kind = strokes[i++];
    int x = parse_number(strokes, i);
    ++i;  // ','
    int y = parse_number(strokes, i);
    while (i < strokes.size() && strokes[i] == ' ') ++i;
    int word = 100 * x + y;
    emit(kind == 'D' ? word : -word);
  }
}

[[nodiscard]] constexpr size_t count_points(std::string_view strokes) {
  size_t n = 0;
  for_each_point(strokes, [&](int) { ++n; });
  return n;
}

[[nodiscard]] constexpr size_t table_size() {
  size_t n = 96;
  for (auto g : kGlyphs) n += count_points(g) + 1;
  return n;
}

[[nodiscard]] constexpr auto build_table() {
  std::array<int16_t, table_size()> t{};
  size_t at = 96;
  for (size_t k = 0; k < kGlyphs.size(); ++k) {
    t[k] = static_cast<int16_t>(at - 96 + 1);
    for_each_point(kGlyphs[k], [&](int w) { t[at++] = static_cast<int16_t>(w); });
    t[at++] = kGlyphEnd;
  }
  t[95] = t[0];  // 7Fh: the space
  return t;
}

constexpr auto kTable = build_table();

[[nodiscard]] constexpr bool glyphs_fit() {
  for (auto g : kGlyphs)
    if (count_points(g) > static_cast<size_t>(kMaxGlyphPoints)) return false;
  return true;
}
static_assert(glyphs_fit(), "a glyph has more stroke points than glyph_strokes can return");

}  // namespace

std::span<const int16_t> stroke_font_table() {
  return kTable;
}

}  // namespace graph
