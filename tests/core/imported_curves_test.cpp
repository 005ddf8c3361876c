// Other tools' MTF curves: each layout read from its fixture (written from the layouts' own
// descriptions, values of known Gaussians), told apart from the others, and refused in one line
// at its place when damaged.
#include "core/imported_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads the file in binary mode, so the line ends and bytes reach the reader under test as they
// are stored. A file that can't be opened gives an empty string and no failure here; it shows up
// in the caller's checks.
std::string fixture(const std::string& name) {
  std::ifstream in(std::string(MTF_SOURCE_DIR) + "/tests/fixtures/edge_curves/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The Gaussian MTF of a line spread of standard deviation sigma (in the frequency's inverse unit).
double gaussian(double sigma, double f) {
  // Sigma and f must be in matching units, pixels with cycles per pixel or mm with cycles per mm.
  // For example, sigma 0.004 mm at 80 cycles per mm gives exp(-2.02), about 0.13.
  return std::exp(-2.0 * M_PI * M_PI * sigma * sigma * f * f);
}

// names and sigma run in parallel: entry k of both describes curve k, in the order the reader
// returns the curves.
struct layout_case {
  const char* file;
  core::curve_layout layout;
  core::frequency_unit unit;
  std::vector<std::string> names;
  std::vector<double> sigma;  // of each curve
  size_t points;
  // Frequencies start at 0, so the last one is (points - 1) * step: 65 points at 1/64 end at 1
  // cycle per pixel, 41 points at 2 end at 80 cycles per mm.
  double step;          // between two frequencies
  // Half a unit of the last stored decimal. Six decimals allow 5e-7; a percentage with three
  // decimals is good to 0.001 % = 1e-5 as a ratio, so it allows 5e-6.
  double value_digits;  // the fixture's rounding of a value
};

}  // namespace

TEST(ImportedCurves, EachLayoutIsReadFromItsFixtureAndToldApartFromTheOthers) {
  for (const layout_case& c : {
           layout_case{"sfr_rows.txt",
                       core::curve_layout::sfr_rows,
                       core::frequency_unit::cycles_per_pixel,
                       {"edge 1", "edge 2", "edge 3"},
                       {0.6, 0.8, 0.7},
                       64,
                       1.0 / 64,
                       5e-7},
           layout_case{"sfr_rows_long.txt",
                       core::curve_layout::sfr_rows,
                       core::frequency_unit::cycles_per_pixel,
                       {"edge 1", "edge 2"},
                       {0.5, 0.9},
                       128,
                       1.0 / 64,
                       5e-7},
           layout_case{"sfr_sheet.csv",
                       core::curve_layout::sfr_sheet,
                       core::frequency_unit::cycles_per_pixel,
                       {"SFR-r", "SFR-g", "SFR-b", "SFR-lum"},
                       {0.75, 0.65, 0.85, 0.68},
                       65,
                       1.0 / 64,
                       5e-7},
           // In percent with three decimals.
           layout_case{"mtf_csv.csv",
                       core::curve_layout::mtf_csv,
                       core::frequency_unit::cycles_per_mm,
                       {"MTF Tangential (%)", "MTF Sagittal (%)"},
                       {0.004, 0.005},
                       41,
                       2.0,
                       5e-6},
       }) {
    const std::string text = fixture(c.file);
    EXPECT_EQ(core::detect_curve_layout(text), c.layout) << c.file;
    // Reads with the expected layout, not the detected one, so a wrong detection is reported
    // without also upsetting the checks of the reading.
    const core::imported_curves_read read = core::read_imported_curves(text, c.layout);
    ASSERT_FALSE(read.error) << c.file << ": " << read.error->message;
    EXPECT_EQ(read.unit, c.unit) << c.file;
    // The loops below index curves and their points by the expected counts, so a wrong count has
    // to stop the test here.
    ASSERT_EQ(read.curves.size(), c.names.size()) << c.file;
    for (size_t k = 0; k < c.names.size(); ++k) {
      const core::imported_curve& curve = read.curves[k];
      EXPECT_EQ(curve.name, c.names[k]);
      ASSERT_EQ(curve.freq.size(), c.points) << c.file << " " << curve.name;
      for (size_t i = 0; i < c.points; ++i) {
        EXPECT_NEAR(curve.freq[i], static_cast<double>(i) * c.step, 1e-12) << c.file;
        // The values are compared as ratios, so this also checks that the percent columns of
        // mtf_csv come back divided by 100.
        EXPECT_NEAR(curve.value[i], gaussian(c.sigma[k], curve.freq[i]), c.value_digits)
            << c.file << " " << curve.name << " at " << curve.freq[i];
      }
    }
  }
  // A plain measured curve, even with a header naming its columns, stays plain.
  EXPECT_EQ(core::detect_curve_layout("# bars\nfreq,ctf\n1,0.9\n2,0.8\n"), core::curve_layout::plain);
  // This header has both the words frequency and sfr, as a sheet's row of names does, and still
  // must not be taken for sfr_sheet.
  EXPECT_EQ(core::detect_curve_layout("frequency,sfr\n0,1\n0.1,0.9\n"), core::curve_layout::plain);
}

TEST(ImportedCurves, ADamagedFileIsRefusedInOneLineAtItsPlace) {
  // The first line of the fixture with its newline, so that a second row can be appended to it
  // directly.
  const std::string row = fixture("sfr_rows.txt").substr(0, fixture("sfr_rows.txt").find('\n') + 1);
  std::string shorter = row;
  // The search starts three characters from the end, so a blank standing just before the newline
  // is not the one found. The erase also takes the newline, which leaves this row as an
  // unterminated last line with 68 of its 69 numbers.
  shorter.erase(shorter.rfind(' ', shorter.size() - 3));  // the last value gone
  std::string too_high = row;
  // Both strings are 10 characters long, so the columns of the row do not move; the column
  // expected below is that of the number, not of the blank before it.
  too_high.replace(too_high.find(" 1.000000 "), 10, " 2.500000 ");
  std::string word = row;
  word.replace(word.find("512.25"), 6, "512,25");
  const std::string sheet_header = "Image,a.tif\nFrequency (cy/pixel),SFR-r,SFR-g\n";
  struct damaged {
    core::curve_layout layout;
    std::string text;
    // Written as line:column: message, both counted from 1.
    std::string where_and_why;
  };
  // A refusal of the whole text stands on the line after the last one: "# nothing\n\n" is refused
  // at 3:1. A blank line ends a sheet's table, so the row after it is not counted and only 1 point
  // is found. A cell in a percent column is divided by 100 before its range is checked, hence 250
  // is reported as 2.5.
  for (const damaged& c : {
           damaged{core::curve_layout::sfr_rows, "1 2 3\n",
                   "1:1: 3 numbers: an edge's row is 1 to 5 numbers of its place, then 64 or 128 SFR values"},
           damaged{core::curve_layout::sfr_rows, row + shorter, "2:1: 68 numbers where the first row has 69"},
           damaged{core::curve_layout::sfr_rows, too_high, "1:28: MTF 2.5 is outside -0.05 to 2"},
           damaged{core::curve_layout::sfr_rows, word, "1:3: '512,25' is not a finite number"},
           damaged{core::curve_layout::sfr_rows, "# nothing\n\n", "3:1: no edge's row of SFR values"},
           damaged{core::curve_layout::sfr_sheet, "Image,a.tif\n0,1,1\n",
                   "3:1: no row of column names starting with Frequency"},
           damaged{core::curve_layout::sfr_sheet, sheet_header + "0,1,1\n0.1,0.9\n",
                   "4:1: 2 cells where the row of names has 3"},
           damaged{core::curve_layout::sfr_sheet, sheet_header + "0.2,1,1\n0.1,0.9,0.9\n",
                   "4:1: frequency 0.1 is below the previous frequency 0.2 (frequencies must increase)"},
           damaged{core::curve_layout::sfr_sheet, sheet_header + "0,1,1\n0.1,0.9,n/a\n",
                   "4:9: SFR 'n/a' is not a number"},
           damaged{core::curve_layout::sfr_sheet, sheet_header + "0,1,1\n\n0.1,0.9,0.9\n",
                   "4:1: fewer than 2 measured points (found 1)"},
           damaged{core::curve_layout::mtf_csv, "Frequency (lp/mm),MTF\n0,1\n1,0.9\n",
                   "4:1: no row of column names with a cy/mm column and an MTF column"},
           damaged{core::curve_layout::mtf_csv, "Lens,x\nFrequency (cy/mm),MTF (%)\n0,100\n10,250\n",
                   "4:4: MTF 2.5 is outside -0.05 to 2"},
           damaged{core::curve_layout::mtf_csv, "Frequency (cy/mm),MTF,Phase\n0,1,0\n5,0.8\n",
                   "3:1: 2 cells where the row of names has 3"},
           damaged{core::curve_layout::mtf_csv, "Frequency (cy/mm),MTF\n0,1\nten,0.8\n",
                   "3:1: frequency 'ten' is not a number"},
           // A blank cell is where its blanks end, as in every reader of columns.
           damaged{core::curve_layout::mtf_csv, "Frequency (cy/mm),MTF\n0,1\n5,  \n",
                   "3:5: MTF '' is not a number"},
       }) {
    const core::imported_curves_read read = core::read_imported_curves(c.text, c.layout);
    ASSERT_TRUE(read.error) << c.where_and_why;
    // A refused text gives no curves at all, not even those of the rows read before the damage.
    EXPECT_TRUE(read.curves.empty());
    EXPECT_EQ(std::to_string(read.error->line) + ":" + std::to_string(read.error->column) + ": " +
                  read.error->message,
              c.where_and_why)
        << core::curve_layout_name(c.layout);
  }
}

// Names and layouts must map both ways. The names are the spellings in the message below, such as
// auto for automatic and sfr-rows for sfr_rows, so a new layout needs its name there and its entry
// in this loop.
TEST(ImportedCurves, LayoutNamesReadBackAndAnUnknownOneIsRefused) {
  for (core::curve_layout layout :
       {core::curve_layout::automatic, core::curve_layout::plain, core::curve_layout::sfr_rows,
        core::curve_layout::sfr_sheet, core::curve_layout::mtf_csv})
    EXPECT_EQ(core::curve_layout_named(core::curve_layout_name(layout)).layout, layout);
  EXPECT_EQ(*core::curve_layout_named("imatest").why,
            "'imatest' is not auto, plain, sfr-rows, sfr-sheet or mtf-csv");
}
