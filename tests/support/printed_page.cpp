#include "support/printed_page.h"

#include "printout/printout.h"

namespace {

constexpr size_t kNecColumns = 640, kEscpColumns = 1281;

// Header of band 1-4 of a text row, as each family's printer is sent it.
std::string band_header(int family, int band) {
  const bool edge = band == 1 || band == 4;
  if (family == kNecPrFamily)
    return edge ? std::string(
                      "\x1B"
                      "T04"
                      "\x1B"
                      "D"
                      "\r"
                      "\x1B"
                      "S0640")
                : std::string(
                      "\x1B"
                      "D"
                      "\x1B"
                      "T16"
                      "\r"
                      "\x1B"
                      "S0640");
  return std::string(
             "\x1B"
             "3") +
         (edge ? '\x04' : '\x10') + std::string("\x1B*\x27\x01\x05", 5);
}

size_t band_data_length(int family) {
  return family == kNecPrFamily ? kNecColumns : kEscpColumns * 3;
}

size_t band_length(int family, int band) {
  return band_header(family, band).size() + band_data_length(family) + 2;
}

size_t band_offset(int family, int row, int band) {
  size_t offset = 0;
  for (int r = 1; r <= row; ++r)
    for (int b = 1; b <= 4; ++b) {
      if (r == row && b == band) return offset;
      offset += band_length(family, b);
    }
  return offset;
}

}  // namespace

std::string printer_bytes(const machine::Machine& m) {
  return m.printer_output;
}

::testing::AssertionResult is_hard_copy(const std::string& bytes, int family, int rows) {
  size_t at = 0;
  for (int row = 1; row <= rows; ++row) {
    for (int band = 1; band <= 4; ++band) {
      const std::string header = band_header(family, band);
      if (bytes.compare(at, header.size(), header) != 0)
        return ::testing::AssertionFailure()
               << "row " << row << " band " << band << ": header differs at " << at;
      at += header.size() + band_data_length(family);
      if (bytes.compare(at, 2, "\r\n") != 0)
        return ::testing::AssertionFailure() << "row " << row << " band " << band << ": no CR LF at " << at;
      at += 2;
    }
  }
  const std::string tail = std::string("\r\n\f\0", 4) + (family == kNecPrFamily ? "\x1B"
                                                                                  "c1\r\n"
                                                                                : "\x1B@\r\n");
  if (bytes.substr(at) != tail)
    return ::testing::AssertionFailure() << "after " << rows << " rows: " << bytes.size() - at
                                         << " bytes that are not the page end and reset";
  return ::testing::AssertionSuccess();
}

std::string band_data(const std::string& bytes, int family, int row, int band) {
  return bytes.substr(band_offset(family, row, band) + band_header(family, band).size(),
                      band_data_length(family));
}

PrintedPage decode_one_page(const std::string& bytes) {
  printout::Printout out;
  std::string error;
  PrintedPage page;
  EXPECT_TRUE(printout::decode_printout(bytes, out, error)) << error;
  EXPECT_TRUE(out.skipped.empty());
  if (out.pages.size() != 1) {
    ADD_FAILURE() << out.pages.size() << " pages";
    return page;
  }
  page.width = out.pages[0].width;
  page.height = out.pages[0].height;
  page.dots = printout::page_dots(out.pages[0]);
  return page;
}
