#include "ui/numeric_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/graphics_state.h"
#include "machine/machine.h"
#include "support/case_names.h"
#include "support/fresh_run.h"
#include "support/layers.h"
#include "ui/key_values.h"
#include "ui_test_support.h"

namespace {

namespace scan = machine::scan;

constexpr int kRow = 16, kColumn = 69;

class NumericEntry : public testing::Test {
 protected:
  FreshRun run;
  int32_t end_key = 0;
  void SetUp() override { ensure_graphics(); }
  std::string field(int width) const { return cells(run.machine, kRow, kColumn, width); }
  void keys_then_return(const std::vector<uint8_t>& scans, const std::string& typed) {
    for (uint8_t s : scans) press(run, s);
    run.host.type(typed);
    press(run, scan::kReturn);
  }
};

TEST_F(NumericEntry, AFullFieldRefusesTheDigitAndAnEmptiedOneTakesIt) {
  double value = 0.5;
  run.host.type("5");  // behind "   0.5000": no room
  keys_then_return({scan::kHomeClr}, "5");
  enter_double(kRow, kColumn, value, "(F9.4)", end_key);
  EXPECT_EQ(run.host.tones(), std::vector<int>{300});
  EXPECT_DOUBLE_EQ(value, 5.0);
  EXPECT_EQ(end_key, keys::kReturn);
  EXPECT_EQ(field(9), "   5.0000");
}

struct TypedCase {
  const char* typed;
  double value;
  const char* shown;
};

class NumericEntryTyped : public NumericEntry, public testing::WithParamInterface<TypedCase> {};

TEST_P(NumericEntryTyped, ShowsTheAcceptedValue) {
  double value = 0.5;
  keys_then_return({scan::kHomeClr}, GetParam().typed);
  enter_double(kRow, kColumn, value, "(F9.4)", end_key);
  EXPECT_DOUBLE_EQ(value, GetParam().value);
  EXPECT_EQ(field(9), GetParam().shown);
  EXPECT_TRUE(run.host.tones().empty());
}

INSTANTIATE_TEST_SUITE_P(Texts, NumericEntryTyped,
                         testing::Values(TypedCase{"-.25", -0.25, "  -0.2500"},
                                         TypedCase{"1e3", 1000.0, "1000.0000"},
                                         TypedCase{".3", 0.3, "   0.3000"},
                                         TypedCase{"2.", 2.0, "   2.0000"}),
                         case_names<TypedCase>([](const TypedCase& c) { return std::string(c.typed); }));

TEST_F(NumericEntry, ATypedSmallEIsStoredAsCapital) {
  double value = 0.5;
  press(run, scan::kHomeClr);
  run.host.type("1e3");
  EXPECT_TRUE(run_until_script_ends([&] { enter_double(kRow, kColumn, value, "(F9.4)", end_key); }));
  EXPECT_EQ(field(9), "1E3      ");
}

TEST_F(NumericEntry, ATooWideNumberLeavesAsterisksToEdit) {
  double value = 0.5;
  keys_then_return({scan::kHomeClr}, "123456789");
  EXPECT_TRUE(run_until_script_ends([&] { enter_double(kRow, kColumn, value, "(F9.4)", end_key); }));
  EXPECT_EQ(run.host.tones(), std::vector<int>{300});
  EXPECT_EQ(field(9), "*********");
  EXPECT_DOUBLE_EQ(value, 0.5);
}

TEST_F(NumericEntry, ReturnOnAnUntouchedFieldRoundsToTheShownDecimals) {
  double value = 0.123456;
  press(run, scan::kReturn);
  enter_double(kRow, kColumn, value, "(F9.4)", end_key);
  EXPECT_DOUBLE_EQ(value, 0.1235);
  EXPECT_EQ(end_key, keys::kReturn);
  EXPECT_EQ(field(9), "   0.1235");
}

TEST_F(NumericEntry, ReturnOnAnEmptiedFieldRestoresTheValueAndKeepsEditing) {
  double value = 0.5;
  keys_then_return({scan::kHomeClr}, "");
  EXPECT_TRUE(run_until_script_ends([&] { enter_double(kRow, kColumn, value, "(F9.4)", end_key); }));
  EXPECT_EQ(field(9), "   0.5000");
  EXPECT_DOUBLE_EQ(value, 0.5);
  EXPECT_TRUE(run.host.tones().empty());
}

struct LeaveCase {
  uint8_t scan;
  int32_t end_key;
};

class NumericEntryLeaves : public NumericEntry, public testing::WithParamInterface<LeaveCase> {};

TEST_P(NumericEntryLeaves, KeepTheOldValue) {
  double value = 0.5;
  press(run, scan::kHomeClr);
  run.host.type("7");
  press(run, GetParam().scan);
  enter_double(kRow, kColumn, value, "(F9.4)", end_key);
  EXPECT_EQ(end_key, GetParam().end_key);
  EXPECT_DOUBLE_EQ(value, 0.5);
  EXPECT_EQ(field(9), "   0.5000");
}

INSTANTIATE_TEST_SUITE_P(Keys, NumericEntryLeaves,
                         testing::Values(LeaveCase{scan::kEsc, keys::kEsc}, LeaveCase{scan::kUp, keys::kUp},
                                         LeaveCase{scan::kDown, keys::kDown},
                                         LeaveCase{scan::kTab, keys::kDown}),  // TAB counts as down
                         case_names<LeaveCase>([](const LeaveCase& c) {
                           return "scan " + std::to_string(c.scan);
                         }));

TEST_F(NumericEntry, OtherEndKeysRestoreTheTextAndEditAgain) {
  double value = 0.5;
  press(run, scan::kHomeClr);
  run.host.type("7");
  press(run, scan::kRollUp);
  press(run, scan::kHelp);
  press(run, scan::kLeft, true);
  press(run, scan::kReturn);  // the untouched, restored field
  enter_double(kRow, kColumn, value, "(F9.4)", end_key);
  EXPECT_EQ(end_key, keys::kReturn);
  EXPECT_DOUBLE_EQ(value, 0.5);
}

TEST_F(NumericEntry, IntegerEntry) {
  int32_t value = 1;
  press(run, scan::kHomeClr);
  run.host.type("253");  // the third digit does not fit "(I2)"
  press(run, scan::kReturn);
  enter_integer(15, 77, value, "(I2)", end_key);
  EXPECT_EQ(value, 25);
  EXPECT_EQ(cells(run.machine, 15, 77, 2), "25");
  EXPECT_EQ(run.host.tones(), std::vector<int>{300});
}

TEST_F(NumericEntry, IntegerOutsideItsTypeSoundsLonger) {
  int32_t value = 7;
  keys_then_return({scan::kHomeClr}, "3000000000");
  press(run, scan::kEsc);
  enter_integer(kRow, kColumn, value, "(I10)", end_key);
  EXPECT_EQ(run.host.tones(), std::vector<int>{1000});
  EXPECT_EQ(value, 7);
  EXPECT_EQ(end_key, keys::kEsc);
  EXPECT_EQ(field(10), "         7");
}

TEST_F(NumericEntry, IntegerFieldShowsTheRoundedValue) {
  double value = 2.6;
  press(run, scan::kReturn);
  enter_double(15, 77, value, "(I2)", end_key);
  EXPECT_DOUBLE_EQ(value, 3.0);
  EXPECT_EQ(cells(run.machine, 15, 77, 2), " 3");
}

TEST_F(NumericEntry, RealEntryStoresSinglePrecision) {
  float value = 3.0f;
  keys_then_return({scan::kHomeClr}, "1.25");
  enter_real(17, 74, value, "(F5.2)", end_key);
  EXPECT_FLOAT_EQ(value, 1.25f);
  EXPECT_EQ(cells(run.machine, 17, 74, 5), " 1.25");
}

struct RealRangeCase {
  const char* typed;
  std::vector<int> tones;
};

class RealEntryRange : public NumericEntry, public testing::WithParamInterface<RealRangeCase> {};

TEST_P(RealEntryRange, ValuesOutsideSinglePrecisionSoundLonger) {
  float value = 3.0f;
  keys_then_return({scan::kHomeClr}, GetParam().typed);
  press(run, scan::kEsc);
  enter_real(kRow, kColumn, value, "(E12.4)", end_key);
  EXPECT_EQ(run.host.tones(), GetParam().tones);
  EXPECT_FLOAT_EQ(value, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Texts, RealEntryRange,
                         testing::Values(RealRangeCase{"1E39", {1000}}, RealRangeCase{"1E-38", {1000}},
                                         RealRangeCase{"1E-99", {300}},  // below any real at all
                                         RealRangeCase{"1..", {300}}),
                         case_names<RealRangeCase>([](const RealRangeCase& c) {
                           return std::string(c.typed);
                         }));

}  // namespace

namespace {

// The format's leading blank is part of the text: BS behind " 1" leaves one place to type.
TEST_F(NumericEntry, BackspaceKeepsTheFormatsLeadingBlank) {
  int32_t value = 1;
  press(run, machine::scan::kBackspace);
  run.host.type("25");
  press(run, machine::scan::kReturn);
  enter_integer(15, 77, value, "(I2)", end_key);
  EXPECT_EQ(value, 2);
  EXPECT_EQ(run.host.tones(), std::vector<int>{300});
}

}  // namespace
