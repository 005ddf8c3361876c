#include "core/measurement_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// A text the reader must refuse, and the line, column and message it must name.
struct Refusal {
  std::string text;
  int line;
  int column;
  std::string message;
};

// c.text is refused with c.message, naming its line and column, and gives no points.
void expect_refused(const Refusal& c) {
  SCOPED_TRACE(c.text);
  const core::measurement_read r = core::read_measurements(c.text);
  ASSERT_TRUE(r.error);
  EXPECT_TRUE(r.points.empty());
  EXPECT_EQ(r.error->line, c.line);
  EXPECT_EQ(r.error->column, c.column);
  EXPECT_EQ(r.error->message, c.message);
}

}  // namespace

TEST(MeasurementFile, ReadsCsvAndBlankSeparatedColumnsWithCommentsAndAHeader) {
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"csv with header and comments",
       "# bar target, lens 3\nfreq,ctf\n0.5,0.98\n 1 , 0.9 # worn bar\n\n2,-0.01\n"},
      {"blank columns, CRLF, no header", "0.5\t0.98\r\n1   0.9\r\n2 -0.01"},
      {"byte-order mark before the header",
       "\xEF\xBB\xBF"
       "f ctf\n0.5 0.98\n1e0 9e-1\n2 -1e-2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const core::measurement_read r = core::read_measurements(c.text);
    ASSERT_FALSE(r.error) << r.error->message;
    ASSERT_EQ(r.points.size(), 3u);
    EXPECT_EQ(r.points[0].freq, 0.5);
    EXPECT_EQ(r.points[0].value, 0.98);
    EXPECT_EQ(r.points[1].freq, 1.0);
    EXPECT_EQ(r.points[1].value, 0.9);
    EXPECT_EQ(r.points[2].freq, 2.0);
    EXPECT_EQ(r.points[2].value, -0.01);
  }
}

TEST(MeasurementFile, RefusesBadDataNamingLineAndColumn) {
  const Refusal cases[] = {
      {"freq,ctf\n1,0.9\n2,abc\n", 3, 3, "response 'abc' is not a number"},
      {"1,0.9\n2x,0.5\n", 2, 1, "frequency '2x' is not a number"},
      {"1,0.9\n2,inf\n", 2, 3, "response 'inf' is not a number"},
      {"1,0.9\n2,\n", 2, 3, "response '' is not a number"},
      {"1 0.9\n2 0.5 0.1\n", 2, 7, "expected 2 columns as on line 1, found 3"},
      {"1\n2 0.5\n", 1, 2, "expected at least 2 columns (frequency, response), found 1"},
      {"1 0.9\n2\n", 2, 2, "expected 2 columns as on line 1, found 1"},
      {"-1,0.9\n2,0.5\n", 1, 1, "frequency -1 is negative"},
      {"1,0.9\n# c\n  1,0.8\n", 3, 3,
       "frequency 1 repeats the previous frequency (frequencies must increase)"},
      {"1,0.9\n3,0.8\n2,0.7\n", 3, 1,
       "frequency 2 is below the previous frequency 3 (frequencies must increase)"},
      {"1,0.9\n2,1.06\n", 2, 3, "response 1.06 is outside -0.05 to 1.05"},
      {"1,0.9\n2,-0.051\n", 2, 3, "response -0.051 is outside -0.05 to 1.05"},
      {"freq,ctf\n1,0.9\n", 3, 1, "fewer than 2 measured points (found 1)"},
      {"", 1, 1, "fewer than 2 measured points (found 0)"},
      {"freq,ctf\nfreq,ctf\n", 2, 1, "frequency 'freq' is not a number"},
      // A cell is quoted as every refusal quotes outside input: control bytes escaped, cut when long.
      {"1,0.9\n2,\x01\x02zzzzzzzzzzzzzzzzzzzzzzzzzzzz\n", 2, 3,
       "response '\\x01\\x02zzzzzzzzzzzzzzzzzzzzzzzzzzzz' is not a number"},
      {"1,0.9\n2," + std::string(70, 'z') + "\n", 2, 3,
       "response '" + std::string(60, 'z') + "... (70 bytes)' is not a number"},
  };
  for (const Refusal& c : cases) expect_refused(c);
  // A response in a later column (the output of square: freq,model,square).
  const core::measurement_read third = core::read_measurements("freq,model,square\n0,1,1\n1,0.5,0.7\n", 3);
  ASSERT_FALSE(third.error);
  EXPECT_EQ(third.points[1].value, 0.7);
  const core::measurement_read short_line = core::read_measurements("0 1\n1 0.5\n", 3);
  ASSERT_TRUE(short_line.error);
  EXPECT_EQ(short_line.error->message, "expected at least 3 columns (frequency, ..., response), found 2");
  // The edges of the allowance themselves are data.
  EXPECT_FALSE(core::read_measurements("0,1.05\n1,-0.05\n").error);
}

TEST(MeasurementFile, FileReaderGivesTheTextOrTheReason) {
  const std::string path = ::testing::TempDir() + "measurement_file_test.csv";
  {
    std::ofstream out(path, std::ios::binary);
    out << "1,0.5\n2,0.25\n";
  }
  const core::measurement_file_text file = core::read_measurement_file(path);
  ASSERT_TRUE(file.text);
  EXPECT_EQ(*file.text, "1,0.5\n2,0.25\n");
  std::remove(path.c_str());
  const core::measurement_file_text missing = core::read_measurement_file(path);
  EXPECT_FALSE(missing.text);
  EXPECT_EQ(missing.why, "No such file or directory");
  const core::measurement_file_text directory = core::read_measurement_file(::testing::TempDir());
  EXPECT_FALSE(directory.text);
  EXPECT_EQ(directory.why, "is a directory");
}

TEST(MeasurementFile, NumbersAreDecimal) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"0.5", 0.5},
      {"+2", 2.0},
      {"-.25", -0.25},
      {"3.", 3.0},
      {"1e-3", 1e-3},
      {"1E+2", 100},
      {"007", 7.0},
      {"1e-400", 0.0},
      {"0x1", {}},
      {"0X1p3", {}},
      {"-0x.8", {}},
      {"inf", {}},
      {"-infinity", {}},
      {"nan", {}},
      {"NAN(1)", {}},
      {"1e999", {}},
      {"", {}},
      {".", {}},
      {"+", {}},
      {"1e", {}},
      {"e5", {}},
      {"1e5.5", {}},
      {"--1", {}},
      {" 1", {}},
      {"1 ", {}},
      {"1,5", {}},
      {"1_000", {}},
      {"0.5%", {}},
      {"\xEF\xBC\x91", {}},  // a full-width 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    EXPECT_EQ(core::decimal_number(c.text), c.value);
  }
  for (const char* hex : {"0x1", "0X1p3", "-0x.8", "+0xff"}) EXPECT_TRUE(core::is_hexadecimal(hex)) << hex;
  for (const char* other : {"0", "x1", "10x1", "inf"}) EXPECT_FALSE(core::is_hexadecimal(other)) << other;
}

TEST(MeasurementFile, HexadecimalInfinityAndNanCellsAreRefused) {
  const Refusal cases[] = {
      {"0x1,0.9\n2,0.5\n", 1, 1, "frequency '0x1' is not a decimal number (hexadecimal is not read)"},
      {"1,0.9\n2,0x1p-1\n", 2, 3, "response '0x1p-1' is not a decimal number (hexadecimal is not read)"},
      {"1 0.9\n2 nan\n", 2, 3, "response 'nan' is not a number"},
      {"1,0.9\ninfinity,0.5\n", 2, 1, "frequency 'infinity' is not a number"},
  };
  for (const Refusal& c : cases) expect_refused(c);
}

TEST(MeasurementFile, SpreadsheetExportsAreRefusedWithHowToWriteThem) {
  const std::string semicolons_and_commas =
      "cells separated by ';' with decimal commas (a spreadsheet's export): export as CSV with '.' as the "
      "decimal point, or replace each ',' by '.' and then each ';' by ','";
  const std::string percent = "percentages? a response is a ratio of 0 to 1: divide each by 100";
  const Refusal cases[] = {
      {"Frequenz;MTF\n0,5;98,2\n1;90,5\n", 2, 4, semicolons_and_commas + "; " + percent},
      {"Frequenz;MTF\n0,5;0,982\n", 2, 4, semicolons_and_commas},
      {"0.5;0.98\n1;0.9\n", 1, 4, "cells separated by ';': export as CSV, or replace each ';' by ','"},
      {"f ctf\n0,5\t0,98\n1\t0,9\n", 2, 2, "decimal commas ('0,5' for 0.5): replace each ',' by '.'"},
      {"1\t0,98\n2\t0,9\n", 1, 4, "decimal commas ('0,5' for 0.5): replace each ',' by '.'"},
      {"freq,ctf\n0.5,98.2\n1,90.5\n", 2, 5, "response 98.2 is outside -0.05 to 1.05 (" + percent + ")"},
      {"1,100\n2,90\n", 1, 3, "response 100 is outside -0.05 to 1.05 (" + percent + ")"},
      // Beyond the percent range, or a later point a little high: no hint.
      {"1,106\n2,90\n", 1, 3, "response 106 is outside -0.05 to 1.05"},
      {"1,0.9\n2,50\n", 2, 3, "response 50 is outside -0.05 to 1.05"},
  };
  for (const Refusal& c : cases) expect_refused(c);
  // A header with ';' and a comment with ';' above comma-separated data: the data are read.
  const core::measurement_read header = core::read_measurements("freq;ctf\n1,0.9 # 1;2\n2, 0.5\n");
  ASSERT_FALSE(header.error) << header.error->message;
  EXPECT_EQ(header.points.size(), 2u);
}
