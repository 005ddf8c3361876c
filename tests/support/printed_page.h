// What a screen hard copy put on the printer port, checked against the form the two dot-printer
// families are sent, and read back into dots with the page viewer's decoder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/copy_printer.h"
#include "machine/machine.h"
#include "support/layers.h"

// The bytes the printer port received during the run.
std::string printer_bytes(const machine::Machine& m);

// Whether bytes are exactly a hard copy of `rows` text rows in the family: per row four bands
// with their headers and lengths, then CR LF FF NUL and the family's reset line.
::testing::AssertionResult is_hard_copy(const std::string& bytes, int family, int rows);

// The data bytes of one band (text row 1-20, band 1-4) of a hard copy of the family.
std::string band_data(const std::string& bytes, int family, int row, int band);

// The one page of a hard copy as dots (width x height, top row first), decoded by the viewer's
// decoder; fails the test and returns nothing when it is refused.
struct PrintedPage {
  int width = 0, height = 0;
  std::vector<uint8_t> dots;
  bool at(int x, int y) const { return dots[static_cast<size_t>(y) * width + x] != 0; }
};
PrintedPage decode_one_page(const std::string& bytes);
