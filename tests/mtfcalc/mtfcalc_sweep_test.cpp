// mtfcalc sweep: the maximum error over a family of models, row for row the single conversions'.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mtfcalc/mtfcalc_run.h"

TEST(Sweep, TwentyATimesTwentyBTimesTwentyFiveTermsAgreeWithSingleConversions) {
  const MtfcalcRun r =
      run_mtfcalc({"sweep", "--a", "0.05:1.0:0.05", "--b", "0.25:5:0.25", "--terms", "1:25:1"});
  ASSERT_EQ(r.status, kMtfcalcDone) << r.err;
  const auto rows = csv_cells(r.out);
  ASSERT_EQ(rows.size(), 1u + 20 * 20 * 25);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"a", "b", "terms", "max_error"}));
  // In the order A, B, terms.
  EXPECT_EQ(rows[1][0], "0.05");  // the shortest text of the double
  EXPECT_EQ(rows[1][1], "0.25");
  EXPECT_EQ(rows[1][2], "1");
  EXPECT_EQ(rows[25][2], "25");
  EXPECT_EQ(rows[26][1], "0.5");
  EXPECT_EQ(rows[10000][0], "1");
  EXPECT_EQ(rows[10000][1], "5");
  // Every 97th row (all term counts, A and B across their lists) against its own conversion.
  for (size_t i = 1; i < rows.size(); i += 97) {
    const MtfcalcRun single =
        run_mtfcalc({"coltman", "--a", rows[i][0], "--b", rows[i][1], "--terms", rows[i][2], "--max-error"});
    EXPECT_EQ(single.out, rows[i][3] + "\n") << "row " << i;
  }
}

// START:STOP:STEP lists are start + i step to the decimals typed, as a user would type each value.
TEST(Sweep, ListValuesCarryTheDecimalsTheyWereTypedWith) {
  struct Case {
    std::string list;
    std::vector<std::string> values;
  };
  const Case cases[] = {
      {"0.05:0.3:0.05", {"0.05", "0.1", "0.15", "0.2", "0.25", "0.3"}},
      {"0.1:0.7:0.1", {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7"}},
      {"1e-2:5e-2:1e-2", {"0.01", "0.02", "0.03", "0.04", "0.05"}},
      {"1:2:0.25", {"1", "1.25", "1.5", "1.75", "2"}},
  };
  for (const Case& c : cases) {
    const MtfcalcRun r = run_mtfcalc({"sweep", "--a", c.list, "--terms", "1", "--points", "3"});
    ASSERT_EQ(r.status, kMtfcalcDone) << r.err;
    const auto rows = csv_cells(r.out);
    ASSERT_EQ(rows.size(), c.values.size() + 1) << c.list;
    for (size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(rows[i + 1][0], c.values[i]) << c.list;
  }
}

TEST(Sweep, NormalisedRowsAndOwnRangeAgreeWithSingleConversions) {
  const MtfcalcRun r = run_mtfcalc(
      {"sweep", "--a=0,0.3,-0.7", "--b=0,2", "--terms=0,1,2,5,25", "--normalise", "--to=8", "--points=90"});
  ASSERT_EQ(r.status, kMtfcalcDone) << r.err;
  EXPECT_EQ(r.err, "");  // short runs report no progress
  const auto rows = csv_cells(r.out);
  ASSERT_EQ(rows.size(), 1u + 3 * 2 * 5);
  for (size_t i = 1; i < rows.size(); ++i) {
    const MtfcalcRun single =
        run_mtfcalc({"coltman", "--a", rows[i][0], "--b", rows[i][1], "--terms", rows[i][2], "--normalise",
                     "--to", "8", "--points", "90", "--max-error"});
    EXPECT_EQ(single.out, rows[i][3] + "\n") << "row " << i;
  }
  // The screen's figures: 25 terms normalised 0.01588, no terms 1.
  EXPECT_EQ(run_mtfcalc({"sweep", "--terms", "0,25", "--normalise"}).out,
            "a,b,terms,max_error\n0.3,2,0,1\n0.3,2,25," +
                run_mtfcalc({"coltman", "--terms", "25", "--normalise", "--max-error"}).out);
}
