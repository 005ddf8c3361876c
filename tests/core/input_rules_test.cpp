// The core's input rules at their edges, where neither mtfcalc's texts nor the Python module's
// types reach them alone (tests/mtfcalc/refusal_cases.txt holds the refusals both give).
#include "core/input_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::nan("");

}  // namespace

// Wholeness is judged before range: the double just above 25 is refused as not whole, not as
// outside 0 to 25. NaN counts as not whole, while the infinities are refused by range.
TEST(InputRules, TermCountsAreWholeNumbersFromZeroToTwentyFive) {
  struct Case {
    double terms;
    // Empty when the number is accepted.
    std::optional<std::string> refusal;
  };
  const Case cases[] = {
      {0.0, std::nullopt},
      {25.0, std::nullopt},
      {7.0, std::nullopt},
      {-0.0, std::nullopt},
      {2.5, "'2.5' is not a whole number"},
      {25.000000000000004, "'25.000000000000004' is not a whole number"},
      {kNan, "'nan' is not a whole number"},
      {26.0, "26 is outside 0 to 25"},
      {-1.0, "-1 is outside 0 to 25"},
      {1e30, "1e+30 is outside 0 to 25"},
      {kInf, "inf is outside 0 to 25"},
      {-kInf, "-inf is outside 0 to 25"},
  };
  for (const Case& c : cases) EXPECT_EQ(core::term_number_refusal(c.terms), c.refusal) << c.terms;
  // The integer check must print the number exactly; passed through a double, this one would
  // become 9223372036854775808.
  EXPECT_EQ(core::term_count_refusal(std::numeric_limits<long long>::max()),
            "9223372036854775807 is outside 0 to 25");
  EXPECT_EQ(core::term_count_refusal(25), std::nullopt);
}

TEST(InputRules, ValuesAtTheEdgesOfTheirRanges) {
  EXPECT_EQ(core::exponent_refusal(0.0), std::nullopt);
  EXPECT_EQ(core::exponent_refusal(-0.0), std::nullopt);
  // The sign is tested without a tolerance, so even the tiniest negative value is refused, while
  // -0.0 above passes as 0.
  EXPECT_EQ(core::exponent_refusal(-1e-300), "negative value (B must be 0 or more)");
  // Finiteness comes before sign, so -inf gets this message and not the one for negative values.
  EXPECT_EQ(core::exponent_refusal(-kInf), "'-inf' is not a finite number");
  // The smallest positive double: anything above 0 is accepted, however small.
  EXPECT_EQ(core::cut_off_refusal(5e-324), std::nullopt);
  EXPECT_EQ(core::cut_off_refusal(0.0), "must be above 0");
  // A cut-off at the last measured frequency itself is the default's own.
  EXPECT_EQ(core::cut_off_below_data_refusal(3.0, 3.0), std::nullopt);
  // Numbers are printed with as many digits as they need to be told from their neighbours, so the
  // message does not shorten this one to 0.3.
  EXPECT_EQ(core::cut_off_below_data_refusal(0.1, 0.30000000000000004),
            "0.1 is below the last measured frequency 0.30000000000000004");
  EXPECT_EQ(core::sample_count_refusal(1), std::nullopt);
  EXPECT_EQ(core::dimensions_refusal(0), "expected a one-dimensional array, got 0 dimensions");
}

TEST(InputRules, FitKindInAnyCaseAndOtherNamesQuotedOnOneLine) {
  for (const char* name : {"ctf", "CTF", "Ctf"}) {
    const core::fit_kind_choice choice = core::fit_kind_named(name);
    EXPECT_EQ(choice.kind, core::fit_kind::ctf) << name;
    EXPECT_EQ(choice.why, std::nullopt) << name;
  }
  for (const char* name : {"mtf", "MTF", "mTf"})
    EXPECT_EQ(core::fit_kind_named(name).kind, core::fit_kind::mtf);
  // Blanks are not trimmed, only case is ignored.
  EXPECT_EQ(core::fit_kind_named("mtf ").why, "'mtf ' is neither ctf nor mtf");
  EXPECT_EQ(core::fit_kind_named("").why, "'' is neither ctf nor mtf");
  // Control bytes are written as \x and two upper-case hex digits, which keeps the message on one
  // line.
  EXPECT_EQ(core::fit_kind_named("m\ttf\r\n").why, "'m\\x09tf\\x0D\\x0A' is neither ctf nor mtf");
  // One byte over the limit: the first 60 bytes are quoted, then the full length is given.
  EXPECT_EQ(core::fit_kind_named(std::string(61, 'x')).why,
            "'" + std::string(60, 'x') + "... (61 bytes)' is neither ctf nor mtf");
}

// The flag says whether the value is the first point. The hint is given above 1.05 and up to 105,
// which is 1.05 once divided by 100; 105.5 would still be too high as a percentage. Values below
// the range, such as -5, get no hint.
TEST(InputRules, PercentIsRecognisedOnTheFirstPointAlone) {
  const std::string hint = std::string(" (") + core::kPercentHint + ")";
  EXPECT_EQ(core::measured_value_refusal(1.05, true), std::nullopt);
  EXPECT_EQ(core::measured_value_refusal(1.0500001, true),
            "response 1.0500001 is outside -0.05 to 1.05" + hint);
  EXPECT_EQ(core::measured_value_refusal(105.0, true), "response 105 is outside -0.05 to 1.05" + hint);
  EXPECT_EQ(core::measured_value_refusal(105.5, true), "response 105.5 is outside -0.05 to 1.05");
  EXPECT_EQ(core::measured_value_refusal(100.0, false), "response 100 is outside -0.05 to 1.05");
  EXPECT_EQ(core::measured_value_refusal(-5.0, true), "response -5 is outside -0.05 to 1.05");
}
