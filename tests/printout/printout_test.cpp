// The page viewer's decoder: bands of both printer families placed on the page, what it steps
// over, what it refuses, and that no input makes it fail other than by refusing.
#include "printout/printout.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

using printout::decode_printout;
using printout::Printout;

const std::string kNecPage = std::string("\x1BT16\x1BS0003\x01\x80\xFF\r\n") +  // 8-dot band
                             "\x1BT04\x1BS0002\x03\x02\r\n" +                   // 2-dot band
                             "\r\n\f";
// ESC 3 16, ESC * 39 with 2 columns of 3 bytes, then the page end and ESC @.
const std::string kEscpPage =
    "\x1B"s + "3\x10" + "\x1B*\x27\x02\x00"s + "\x80\x00\x01"s + "\x00\x00\x80"s + "\r\n\r\n\f\x1B@\r\n";

std::string dots_as_text(const printout::Page& page) {
  const std::vector<uint8_t> dots = printout::page_dots(page);
  std::string out;
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) out += dots[static_cast<size_t>(y) * page.width + x] ? '#' : '.';
    out += '\n';
  }
  return out;
}

TEST(Printout, NecBandsStackByTheirLineSpacing) {
  Printout out;
  std::string error;
  ASSERT_TRUE(decode_printout(kNecPage, out, error)) << error;
  ASSERT_EQ(out.pages.size(), 1u);
  EXPECT_EQ(out.pages[0].family, printout::kNecPrFamily);
  EXPECT_EQ(dots_as_text(out.pages[0]),
            "#.#\n"
            "..#\n"
            "..#\n"
            "..#\n"
            "..#\n"
            "..#\n"
            "..#\n"
            ".##\n"
            "#..\n"  // the 2-dot band, one line feed of 16/144 inch lower
            "##.\n");
  EXPECT_TRUE(out.skipped.empty());
}

TEST(Printout, EscpColumnsAreTwentyFourDotsFromTheTop) {
  Printout out;
  std::string error;
  ASSERT_TRUE(decode_printout(kEscpPage, out, error)) << error;
  ASSERT_EQ(out.pages.size(), 1u);
  const printout::Page& page = out.pages[0];
  EXPECT_EQ(page.family, printout::kEscPFamily);
  ASSERT_EQ(page.width, 2);
  ASSERT_EQ(page.height, 24);  // the lowest dot printed; the spacing is 16
  std::string column0, column1;
  const std::vector<uint8_t> dots = printout::page_dots(page);
  for (int y = 0; y < page.height; ++y) {
    column0 += dots[y * 2] ? '#' : '.';
    column1 += dots[y * 2 + 1] ? '#' : '.';
  }
  EXPECT_EQ(column0, "#......................#");
  EXPECT_EQ(column1, "................#.......");
}

TEST(Printout, TextResetsAndUnknownSequencesAreSteppedOver) {
  // Text with a Kanji in NEC's Kanji mode, a NUL, a reset, a bell, an unknown ESC z; a page;
  // two form feeds and a reset with a wrong argument; a page.
  const std::string text = "HELLO\x1C"s + "B\x1BK\x34\x41\x1BH\x1C"s + "A\0\x1B"s + "c1\x07"s;
  const std::string bytes = text + "\x1Bz" + kNecPage + "\f\f\x1B"s + "c9" + kNecPage;
  Printout out;
  std::string error;
  ASSERT_TRUE(decode_printout(bytes, out, error)) << error;
  EXPECT_EQ(out.pages.size(), 2u);  // form feeds with nothing printed make no page
  ASSERT_EQ(out.skipped.size(), 3u);
  EXPECT_EQ(printout::describe_skipped(out.skipped[0]), "offset 19: 07");
  EXPECT_EQ(printout::describe_skipped(out.skipped[1]), "offset 20: 1B 7A");
  EXPECT_EQ(printout::describe_skipped(out.skipped[2]),
            "offset " + std::to_string(22 + kNecPage.size() + 2) + ": 1B 63");
}

TEST(Printout, CutShortOrGarbledFilesAreRefused) {
  struct Case {
    std::string bytes, error;
  } cases[] = {
      {"", "no bit-image page in the file"},
      {"HELLO\r\n\f", "no bit-image page in the file"},
      {kNecPage.substr(0, kNecPage.size() - 1),
       "offset 31: the file ends before the form feed of its last page (cut short?)"},
      {kNecPage.substr(0, 12),
       "offset 4: the file ends inside the columns of a bit-image band (ESC S) (cut short?)"},
      {kNecPage.substr(0, 7), "offset 4: the file ends inside a bit-image header (ESC S) (cut short?)"},
      {"\x1BT1", "offset 0: the file ends inside a line-spacing command (ESC T) (cut short?)"},
      {"\x1B", "offset 0: the file ends inside an escape sequence (cut short?)"},
      {kEscpPage.substr(0, 10),
       "offset 3: the file ends inside the columns of a bit-image band (ESC *) (cut short?)"},
      {"\x1BS06x0", "offset 0: ESC S needs four digits, found 30 36 78 30"},
      {"\x1BTab", "offset 0: ESC T needs two digits, found 61 62"},
      {std::string("\x1B*\x21\x01\x00\0\0\0\f", 9),
       "offset 0: bit-image mode 33 (ESC *) is not one this viewer reads"},
      {std::string("\x1BS0001\x01", 7) + kEscpPage, "offset 10: NEC PR and ESC/P bands on one page"},
      {"\x1BS9999", "offset 0: the file ends inside the columns of a bit-image band (ESC S) (cut short?)"},
      {"\x1BS4000" + std::string(4000, '\x01') + "\x1BS0100" + std::string(100, '\x01') + "\f",
       "offset 4006: a band outside a page of 4096 dots"},
      {std::string(3000, '\n') + "\x1BS0001\x01\f", "offset 3000: a band outside a page of 4096 dots"},
  };
  for (const Case& c : cases) {
    Printout out;
    std::string error;
    EXPECT_FALSE(decode_printout(c.bytes, out, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

// Whatever the bytes, the decoder reads them or refuses them; a page it gives is within bounds.
TEST(Printout, RandomAndMangledInputIsReadOrRefusedNeverMore) {
  std::mt19937 random(20261223);
  const std::string alphabet = std::string("\x1B\x1C\r\n\f\0ST*3@cDKH0123456789\x27\x01\x05\xFF", 27);
  const std::string valid = kNecPage + kEscpPage + kNecPage;
  int read = 0;
  for (int round = 0; round < 4000; ++round) {
    std::string bytes;
    switch (round % 3) {
      case 0: {  // random bytes, mostly from the printers' own vocabulary
        const size_t length = random() % 300;
        for (size_t k = 0; k < length; ++k)
          bytes += random() % 4 ? alphabet[random() % alphabet.size()] : static_cast<char>(random());
        break;
      }
      case 1:  // a valid file cut short
        bytes = valid.substr(0, random() % valid.size());
        break;
      default:  // a valid file with a few bytes changed
        bytes = valid;
        for (int k = 0; k < 3; ++k) bytes[random() % bytes.size()] = static_cast<char>(random());
        break;
    }
    Printout out;
    std::string error;
    if (!decode_printout(bytes, out, error)) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    ++read;
    ASSERT_FALSE(out.pages.empty());
    for (const printout::Page& page : out.pages) {
      ASSERT_GT(page.width, 0);
      ASSERT_GT(page.height, 0);
      ASSERT_LE(page.width, printout::kMaxPageDots);
      ASSERT_LE(page.height, printout::kMaxPageDots);
      ASSERT_EQ(printout::page_dots(page).size(), static_cast<size_t>(page.width) * page.height);
    }
  }
  EXPECT_GT(read, 100);  // the mangled files are not all refused: the test reaches the pages
}

// A cut anywhere is refused unless it falls between whole pages (a reset cut in two is refused
// too: the file ends inside an escape sequence).
TEST(Printout, EveryCutInsideAPageIsRefused) {
  const std::string valid = kNecPage + kEscpPage;
  const size_t first_end = kNecPage.size(), second_end = first_end + kEscpPage.rfind('\f') + 1;
  for (size_t length = 0; length <= valid.size(); ++length) {
    Printout out;
    std::string error;
    // The ESC 3 before the second page's band is whole at first_end + 3.
    const bool whole_pages = length == first_end || length == first_end + 3 || length >= second_end;
    const bool inside_reset = length == second_end + 1;
    EXPECT_EQ(decode_printout(valid.substr(0, length), out, error), whole_pages && !inside_reset) << length;
  }
}

// A run of unknown control bytes is one record however long; past kMaxSkippedRecords the
// sequences are only counted; past kMaxPages the pages are read and checked but not kept. So
// what the decoder keeps stays bounded whatever the file holds.
TEST(Printout, UnknownRunsAndPagesBeyondTheLimitsAreCountedNotKept) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> described;
    size_t left_out, bytes_left_out;
  };
  std::string many_sequences;
  for (int k = 0; k < 30; ++k) many_sequences += "\x1Bz."s;  // 30 unknown ESC z between texts
  std::vector<std::string> first_twenty;
  for (size_t k = 0; k < printout::kMaxSkippedRecords; ++k)
    first_twenty.push_back("offset " + std::to_string(3 * k) + ": 1B 7A");
  const Case cases[] = {
      {"a long run",
       std::string(100000, '\x01') + kNecPage,
       {"offset 0: 01 01 01 01 01 01 01 01 ... (100000 bytes)"},
       0,
       0},
      {"a short run", "\x01\x02\x03"s + kNecPage, {"offset 0: 01 02 03"}, 0, 0},
      {"runs apart",
       "\x01"
       "A\x01\x01"s +
           kNecPage,
       {"offset 0: 01", "offset 2: 01 01"},
       0,
       0},
      {"a run then a sequence", "\x07\x1Bz"s + kNecPage, {"offset 0: 07", "offset 1: 1B 7A"}, 0, 0},
      {"many sequences", many_sequences + kNecPage, first_twenty, 10, 20},
      {"a run after the limit", many_sequences + std::string(5000, '\x02') + kNecPage, first_twenty, 11,
       5020},
  };
  for (const Case& c : cases) {
    Printout out;
    std::string error;
    ASSERT_TRUE(decode_printout(c.bytes, out, error)) << c.name << ": " << error;
    std::vector<std::string> described;
    for (const printout::Skipped& skipped : out.skipped)
      described.push_back(printout::describe_skipped(skipped));
    EXPECT_EQ(described, c.described) << c.name;
    EXPECT_EQ(out.skipped_left_out, c.left_out) << c.name;
    EXPECT_EQ(out.skipped_bytes_left_out, c.bytes_left_out) << c.name;
    EXPECT_EQ(out.pages.size(), 1u) << c.name;
  }

  std::string pages;
  for (size_t k = 0; k < printout::kMaxPages + 50; ++k) pages += kNecPage;
  Printout out;
  std::string error;
  ASSERT_TRUE(decode_printout(pages, out, error)) << error;
  EXPECT_EQ(out.pages.size(), printout::kMaxPages);
  EXPECT_EQ(out.pages_left_out, 50u);
  // A page beyond the limit is still read: a garbled one refuses the file.
  EXPECT_FALSE(decode_printout(pages + kNecPage.substr(0, 12), out, error));
  EXPECT_EQ(error.find("offset " + std::to_string(pages.size() + 4) + ": the file ends inside"), 0u) << error;
}

}  // namespace
