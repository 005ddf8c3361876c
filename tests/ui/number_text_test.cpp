#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "graph/graphics_state.h"
#include "support/case_names.h"
#include "support/fresh_run.h"
#include "support/layers.h"
#include "ui/numeric_entry.h"
#include "ui_test_support.h"

namespace {

struct FormatCase {
  const char* format;
  int32_t width, decimals, kind;
};

class ParseFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(ParseFormat, KindWidthAndDecimals) {
  int32_t width = -1, decimals = 7, kind = -1;
  parse_format(GetParam().format, width, decimals, kind);
  EXPECT_EQ(kind, GetParam().kind);
  EXPECT_EQ(width, GetParam().width);
  EXPECT_EQ(decimals, GetParam().decimals);
}

INSTANTIATE_TEST_SUITE_P(Formats, ParseFormat,
                         testing::Values(FormatCase{"(F9.4)", 9, 4, 2}, FormatCase{"(F5.2)", 5, 2, 2},
                                         FormatCase{"(E12.4)", 12, 4, 2}, FormatCase{"(I2)", 2, 7, 1},
                                         FormatCase{"(A17)", 17, 7, 5}, FormatCase{"(F5.)", 5, 0, 2},
                                         FormatCase{"( F 9. 4)", 9, 4, 2}, FormatCase{"(X3)", 0, 0, 0}),
                         case_names<FormatCase>([](const FormatCase& c) { return std::string(c.format); }));

struct NumberCase {
  std::string text;
  double value;
};

class ParseNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(ParseNumber, ReadsTheUsedPart) {
  EXPECT_DOUBLE_EQ(parse_number(GetParam().text), GetParam().value);
}

const std::string field(const char* s) {
  std::string t(s);
  t.resize(20, ' ');
  return t;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseNumber,
    testing::Values(
        NumberCase{field("1.5"), 1.5}, NumberCase{field("   0.5000"), 0.5}, NumberCase{field("-.25"), -0.25},
        NumberCase{field("+12"), 12.0}, NumberCase{field("1E3"), 1000.0}, NumberCase{field("1e3"), 1000.0},
        NumberCase{field("2.5E-2"), 0.025}, NumberCase{field("-1.E+2"), -100.0}, NumberCase{field("7."), 7.0},
        NumberCase{field(""), kUnreadableNumber}, NumberCase{field("abc"), kUnreadableNumber},
        NumberCase{field("1.2.3"), kUnreadableNumber}, NumberCase{field("1E"), kUnreadableNumber},
        NumberCase{field("E5"), kUnreadableNumber}, NumberCase{field("-"), kUnreadableNumber},
        NumberCase{field("."), kUnreadableNumber}, NumberCase{field("1 2"), kUnreadableNumber},
        NumberCase{field("1+2"), kUnreadableNumber}, NumberCase{field("1E999"), kUnreadableNumber},
        NumberCase{"1E3", kUnreadableNumber},  // no room for the point the old read needed
        NumberCase{std::string("12\0\0", 4), 12.0}),
    case_names<NumberCase>([](const NumberCase& c) { return c.text; }));

struct RangeCase {
  double value;
  int32_t kind;
  int32_t error;
};

class CheckNumberRange : public testing::TestWithParam<RangeCase> {};

TEST_P(CheckNumberRange, Limits) {
  int32_t error = -1;
  check_number_range(GetParam().value, GetParam().kind, error);
  EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Values, CheckNumberRange,
                         testing::Values(RangeCase{0.0, 1, 0}, RangeCase{9999999989.0, 1, 0},
                                         RangeCase{9999999990.0, 1, 1}, RangeCase{-9999999990.0, 1, 1},
                                         RangeCase{1.0E-9, 1, 1}, RangeCase{1.0E-8, 1, 0},
                                         RangeCase{9.99999999E+99, 2, 1}, RangeCase{9.9E+99, 2, 0},
                                         RangeCase{1.0E-99, 2, 1}, RangeCase{1.0E-98, 2, 0},
                                         RangeCase{1.0E+200, 5, 0}, RangeCase{0.0, 2, 0},
                                         RangeCase{std::numeric_limits<double>::quiet_NaN(), 2, 1},
                                         RangeCase{std::numeric_limits<double>::infinity(), 5, 1}),
                         case_names<RangeCase>([](const RangeCase& c) {
                           return number_label(c.value) + " kind " + std::to_string(c.kind);
                         }));

struct ValidateCase {
  const char* typed;
  int32_t kind;
  const char* format;
  const char* shown;
  double value;
  int32_t error;
};

class ValidateNumber : public testing::TestWithParam<ValidateCase> {};

TEST_P(ValidateNumber, RewritesTheText) {
  std::string text = field(GetParam().typed);
  double value = -1.0;
  int32_t error = -1;
  validate_number(text, GetParam().kind, GetParam().format, value, error);
  EXPECT_EQ(error, GetParam().error);
  EXPECT_EQ(text, field(GetParam().shown));
  if (GetParam().error == 0) {
    EXPECT_DOUBLE_EQ(value, GetParam().value);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ValidateNumber,
    testing::Values(ValidateCase{"5", 2, "(F9.4)", "   5.0000", 5.0, 0},
                    ValidateCase{"-.25", 2, "(F9.4)", "  -0.2500", -0.25, 0},
                    ValidateCase{".5", 2, "(F9.4)", "   0.5000", 0.5, 0},
                    ValidateCase{"1E3", 2, "(F9.4)", "1000.0000", 1000.0, 0},
                    ValidateCase{"123456789", 2, "(F9.4)", "*********", 0.0, 1},
                    ValidateCase{"25", 1, "(I2)", "25", 25.0, 0},
                    ValidateCase{"-5", 1, "(I2)", "-5", -5.0, 0},
                    ValidateCase{"123", 1, "(I2)", "**", 0.0, 1},
                    ValidateCase{"1-", 2, "(F9.4)", "1-", 0.0, 1},         // unreadable: text untouched
                    ValidateCase{"1E300", 2, "(E12.4)", "1E300", 0.0, 1},  // out of range: untouched
                    // A text field: the value stays as it was.
                    ValidateCase{"WORD", 5, "(A8)", "WORD", -1.0, 0}),
    case_names<ValidateCase>([](const ValidateCase& c) {
      return std::string(c.typed) + " kind " + std::to_string(c.kind);
    }));

TEST(ShowNumber, WritesTheValueInItsFormat) {
  FreshRun run;
  ensure_graphics();
  show_number(16, 69, "(F9.4)", 0.3, 7, 0);
  EXPECT_EQ(cells(run.machine, 16, 69, 10), "   0.3000 ");
  show_number(17, 69, "(F9.4)", -0.25, 4, 2);
  EXPECT_EQ(cells(run.machine, 17, 69, 9), "  -0.2500");
  EXPECT_TRUE(row_attr_is(run.machine, 17, 69, 77, attr_of(4, 2)));
  EXPECT_EQ(cell_attr(run.machine, 17, 78), kWhite);
}

TEST(ShowNumber, IntegerFormatsRoundHalvesAwayFromZero) {
  FreshRun run;
  ensure_graphics();
  show_number(15, 77, "(I2)", 2.5, 7, 0);
  EXPECT_EQ(cells(run.machine, 15, 77, 2), " 3");
  show_number(15, 77, "(I2)", -2.5, 7, 0);
  EXPECT_EQ(cells(run.machine, 15, 77, 2), "-3");
  show_number(15, 77, "(I2)", 123.0, 7, 0);
  EXPECT_EQ(cells(run.machine, 15, 77, 2), "**");
}

TEST(ShowNumber, NoNonNumberReachesTheScreen) {
  FreshRun run;
  ensure_graphics();
  show_number(16, 69, "(F9.4)", std::nan(""), 7, 0);
  EXPECT_EQ(cells(run.machine, 16, 69, 9), "*********");
  show_number(15, 70, "(I5)", std::numeric_limits<double>::infinity(), 7, 0);
  EXPECT_EQ(cells(run.machine, 15, 70, 5), "*****");
  show_number(14, 70, "(I5)", 1.0E30, 7, 0);
  EXPECT_EQ(cells(run.machine, 14, 70, 5), "*****");
}

}  // namespace
