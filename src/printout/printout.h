// Pages read back from the bytes a dot printer was sent: the bit-image bands of the NEC PR
// family (ESC S with ESC T spacing) and of the Epson ESC/P family (ESC * 39 with ESC 3 n),
// as the screen hard copy prints them. Text, resets and form feeds are stepped over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "printout/printer_codes.h"

namespace printout {

// One bit-image band: columns of up to 24 dots, bit 0 = the top dot, from dot (x, y) of the page.
struct Band {
  int x = 0, y = 0;
  std::vector<uint32_t> columns;
};

// A printed page: its family's dots (NEC PR one per pixel; ESC/P 2 x 2 per pixel).
struct Page {
  printer_family family = kNecPrFamily;
  int width = 0, height = 0;  // in dots: what the bands and their line spacing cover
  std::vector<Band> bands;
};

// A byte sequence the viewer does not know, or a run of single control bytes it does not know
// (one record however long the run): where it starts, its first bytes and its length.
struct Skipped {
  size_t offset = 0;
  std::string bytes;  // at most kSkippedBytesKept of them
  size_t length = 0;
};

struct Printout {
  std::vector<Page> pages;            // at most kMaxPages
  size_t pages_left_out = 0;          // pages read (and checked) after those
  std::vector<Skipped> skipped;       // at most kMaxSkippedRecords
  size_t skipped_left_out = 0;        // further skipped sequences and runs,
  size_t skipped_bytes_left_out = 0;  // with their bytes
};

// The largest page taken, in dots either way; a larger one is refused as garbled.
inline constexpr int kMaxPageDots = 4096;
// A screen hard copy is about 310 KB and one page; a file of appended copies has a few. Beyond
// these the viewer keeps no more (so its memory stays bounded whatever the file holds).
inline constexpr size_t kMaxPrintoutBytes = 4u << 20;  // the page viewer reads no larger file
inline constexpr size_t kMaxPages = 100;
inline constexpr size_t kMaxSkippedRecords = 20;
inline constexpr size_t kSkippedBytesKept = 8;

// Reads the whole of bytes. Unknown sequences are recorded and stepped over. Returns false with
// a one-line reason ("offset N: ...") for a file that ends inside a sequence or before the form
// feed of its last page, for a band no printer of the two families would take, and for a file
// with no page at all.
[[nodiscard]] bool decode_printout(std::string_view bytes, Printout& out, std::string& error);

// The page's dots, width x height, row by row from the top: 1 a dot, 0 paper.
[[nodiscard]] std::vector<uint8_t> page_dots(const Page& page);

// "offset 12: 1B 7A"; a run longer than its kept bytes "offset 12: 01 01 01 01 01 01 01 01 ...
// (5000 bytes)".
[[nodiscard]] std::string describe_skipped(const Skipped& skipped);

}  // namespace printout
