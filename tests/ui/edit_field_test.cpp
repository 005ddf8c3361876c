/*
 * Runs edit_field on a 20-byte Shift-JIS field and checks the stored text, the key that ended the
 * edit, the refusal tones and the screen. Keys and characters are queued first, then edit fills
 * the buffer and makes the call, which consumes them in order. The kind chooses the accepted
 * characters; ten more puts the cursor on the first position instead of behind the text, and a
 * negative kind shows the field in reverse. Parameterised tables cover the filters, the editing
 * keys and the keys that leave the field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/sjis.h"
#include "device/text_screen.h"
#include "graph/graphics_state.h"
#include "machine/machine.h"
#include "support/case_names.h"
#include "support/fresh_run.h"
#include "support/layers.h"
#include "ui/field_editor.h"
#include "ui/key_values.h"
#include "ui_test_support.h"

namespace {

namespace scan = machine::scan;

constexpr int kRow = 16, kColumn = 69;

// A field of 20 bytes holding start (UTF-8), edited with width and kind.
class EditField : public testing::Test {
 protected:
  FreshRun run;
  std::string text;
  int32_t end_key = 0;
  // Starts at a value that is neither 0 nor 1, so a check on it fails unless edit_field has
  // written it.
  int32_t shift = -1;

  void SetUp() override { ensure_graphics(); }
  // The text is converted first and padded afterwards, since the 20 counts Shift-JIS bytes and a
  // Kanji takes two. width may be smaller than the buffer and is the limit for typing.
  void edit(const std::string& start, int32_t width, int32_t kind) {
    text = to_sjis(start);
    text.resize(20, ' ');
    edit_field(kRow, kColumn, text, width, kind, end_key, shift);
  }
  // Drops the padding. For a blank field find_last_not_of returns npos, and npos + 1 wraps to 0,
  // which gives the empty string.
  std::string used() const { return sjis_to_utf8(text.substr(0, text.find_last_not_of(' ') + 1)); }
};

TEST_F(EditField, TypedCharactersGoBehindTheText) {
  run.host.type("12");
  press(run, scan::kReturn);
  edit("", 9, 1);
  EXPECT_EQ(used(), "12");
  EXPECT_EQ(end_key, keys::kReturn);
  EXPECT_EQ(shift, 0);
  EXPECT_EQ(cells(run.machine, kRow, kColumn, 9), "12       ");
  EXPECT_FALSE(run.machine.cursor_visible);
}

// Three blanks and "0.5000" fill the nine columns, so the 5 has no place: one tone of 300 sounds
// and the text stays. RETURN comes back negated when the field was not changed.
TEST_F(EditField, AFullFieldRefusesACharacter) {
  run.host.type("5");
  press(run, scan::kReturn);
  edit("   0.5000", 9, 2);
  EXPECT_EQ(used(), "   0.5000");
  EXPECT_EQ(run.host.tones(), std::vector<int>{300});
  EXPECT_EQ(end_key, -keys::kReturn);  // nothing typed
}

TEST_F(EditField, ReturnOnAnEmptiedFieldGivesZero) {
  press(run, scan::kHomeClr);
  press(run, scan::kReturn);
  edit("   0.5000", 9, 2);
  EXPECT_EQ(used(), "");
  // Zero sets an emptied field apart from both a changed one (RETURN) and an untouched one (RETURN
  // negated).
  EXPECT_EQ(end_key, 0);
}

struct FilterCase {
  int32_t kind;
  std::string typed;
  std::string stored;
  // One tone is expected per refused character.
  int tones;
};

class EditFieldFilters : public EditField, public testing::WithParamInterface<FilterCase> {};

TEST_P(EditFieldFilters, KeepOnlyTheirCharacters) {
  run.host.type(GetParam().typed);
  press(run, scan::kReturn);
  edit("", 9, GetParam().kind);
  EXPECT_EQ(used(), GetParam().stored);
  // Builds that many entries of 300; a count of zero gives an empty list, meaning silence.
  EXPECT_EQ(run.host.tones(), std::vector<int>(GetParam().tones, 300));
}

// In the first case "-1.2e3" loses the point and the e, which leaves "-123" and two tones. Kind -2
// accepts the same number as kind 2, as the sign concerns the display.
INSTANTIATE_TEST_SUITE_P(Kinds, EditFieldFilters,
                         testing::Values(FilterCase{1, "-1.2e3", "-123", 2},     // integer
                                         FilterCase{2, "-1.2e3x", "-1.2E3", 1},  // real: e becomes E
                                         FilterCase{3, "ab*c", "ABC", 1},   // name characters, upper case
                                         FilterCase{4, "a b~", "a b~", 0},  // ASCII
                                         FilterCase{2, "1漢", "1", 1},      // a Kanji is one refusal
                                         FilterCase{0, "a漢b", "a漢b", 0},  // free text
                                         FilterCase{-2, "1.5", "1.5", 0}),
                         case_names<FilterCase>([](const FilterCase& c) {
                           // The typed text is part of the name because kind 2 occurs twice.
                           return "kind " + std::to_string(c.kind) + " " + c.typed;
                         }));

TEST_F(EditField, ACharacterBeyondTheWidthIsRefused) {
  run.host.type("1234");
  press(run, scan::kReturn);
  // The limit is the width of 3, although the buffer has room for 20 bytes.
  edit("", 3, 1);
  EXPECT_EQ(used(), "123");
  EXPECT_EQ(run.host.tones(), std::vector<int>{300});
}

// Kind 11 takes digits as kind 1 does but starts on the 1, and without INS the typed 9 replaces
// it.
TEST_F(EditField, KindsOfTenOrMoreStartOnTheFirstPosition) {
  run.host.type("9");
  press(run, scan::kReturn);
  edit("123", 9, 11);
  EXPECT_EQ(used(), "923");  // overwritten
}

// The 9 goes in before the 1 and pushes the rest right; in a field of width 5 the final 5 drops
// out.
TEST_F(EditField, InsertModeShiftsTheRestAndLosesTheLastByte) {
  press(run, scan::kIns);
  run.host.type("9");
  press(run, scan::kReturn);
  edit("12345", 5, 11);
  EXPECT_EQ(used(), "91234");
}

// One editing run: the scans are pressed in order, then typed is entered, then RETURN ends the
// edit. A negated RETURN as end_key means that the keys changed nothing.
struct KeyCase {
  const char* name;
  std::string start;
  int32_t kind;
  std::vector<uint8_t> scans;
  std::string typed;  // typed after the keys
  std::string result;
  int32_t end_key;
};

class EditFieldKeys : public EditField, public testing::WithParamInterface<KeyCase> {};

TEST_P(EditFieldKeys, Edit) {
  for (uint8_t s : GetParam().scans) press(run, s);
  // typed may be empty, for cases that test the keys alone.
  if (!GetParam().typed.empty()) run.host.type(GetParam().typed);
  press(run, scan::kReturn);
  edit(GetParam().start, 9, GetParam().kind);
  EXPECT_EQ(used(), GetParam().result);
  EXPECT_EQ(end_key, GetParam().end_key);
}

// Kinds 0 and 1 start behind the text, 10 and 11 on its first position. LeftThenType starts behind
// "123", goes left twice onto the 2 and overwrites it, giving "193". In the double-byte cases a
// cursor step, a deletion or an overwrite covers both bytes, so half a character is not left in
// the field.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditFieldKeys,
    testing::Values(
        KeyCase{"BsDeletesBehindTheCursor", "123", 1, {scan::kBackspace}, "", "12", keys::kReturn},
        KeyCase{"BsOnTheFirstPositionDoesNothing", "123", 11, {scan::kBackspace}, "", "123", -keys::kReturn},
        KeyCase{"DelAfterTheLastDoesNothing", "123", 1, {scan::kDel}, "", "123", -keys::kReturn},
        KeyCase{"DelAtTheCursor", "123", 11, {scan::kDel}, "", "23", keys::kReturn},
        KeyCase{"LeftThenType", "123", 1, {scan::kLeft, scan::kLeft}, "9", "193", keys::kReturn},
        KeyCase{"LeftStopsAtTheStart",
                "12",
                1,
                {scan::kLeft, scan::kLeft, scan::kLeft},
                "9",
                "92",
                keys::kReturn},
        KeyCase{"RightStopsBehindTheText",
                "12",
                11,
                {scan::kRight, scan::kRight, scan::kRight},
                "9",
                "129",
                keys::kReturn},
        KeyCase{"HomeClearEmpties", "123", 1, {scan::kHomeClr}, "7", "7", keys::kReturn},
        KeyCase{"DelTakesADoubleByteCharacterWhole", "漢A", 10, {scan::kDel}, "", "A", keys::kReturn},
        KeyCase{"BsTakesADoubleByteCharacterWhole", "A漢", 0, {scan::kBackspace}, "", "A", keys::kReturn},
        KeyCase{"LeftLandsOnTheFirstHalf", "漢字", 0, {scan::kLeft, scan::kDel}, "", "漢", keys::kReturn},
        KeyCase{"RightSkipsTheSecondHalf", "漢字", 10, {scan::kRight, scan::kDel}, "", "漢", keys::kReturn},
        KeyCase{"OverwritingALeadByteTakesItsTrail", "漢字", 10, {scan::kRight}, "x", "漢x", keys::kReturn},
        KeyCase{"FreeTextInsert", "AB", 10, {scan::kIns, scan::kRight}, "漢", "A漢B", keys::kReturn}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// The negated RETURN shows that neither key touched the text; without CTRL, BS would have left
// "12" and HOME CLR an empty field.
TEST_F(EditField, CtrlWithAnEditingKeyDoesNothing) {
  press(run, scan::kBackspace, false, true);
  press(run, scan::kHomeClr, false, true);
  press(run, scan::kReturn);
  edit("123", 9, 1);
  EXPECT_EQ(used(), "123");
  EXPECT_EQ(end_key, -keys::kReturn);
}

// A key that ends the edit by itself, with the shift state that must be reported beside it.
struct EndCase {
  uint8_t scan;
  bool shift;
  int32_t end_key;
};

class EditFieldEnds : public EditField, public testing::WithParamInterface<EndCase> {};

TEST_P(EditFieldEnds, LeaveWithTheirKey) {
  // No RETURN follows, so the key under test has to end the call. Its value comes back without the
  // negation that RETURN gets on an unchanged field.
  press(run, GetParam().scan, GetParam().shift);
  edit("123", 9, 1);
  EXPECT_EQ(end_key, GetParam().end_key);
  EXPECT_EQ(shift, GetParam().shift ? 1 : 0);
  EXPECT_EQ(used(), "123");
}

// LEFT, RIGHT, INS and DEL are listed with shift, since without it they edit the field. UP leaves
// with or without shift.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditFieldEnds,
    testing::Values(EndCase{scan::kEsc, false, keys::kEsc}, EndCase{scan::kTab, false, keys::kTab},
                    EndCase{scan::kRollUp, false, keys::kRollUp},
                    EndCase{scan::kRollDown, false, keys::kRollDown}, EndCase{scan::kUp, false, keys::kUp},
                    EndCase{scan::kDown, false, keys::kDown}, EndCase{scan::kHelp, false, keys::kHelp},
                    EndCase{scan::kLeft, true, keys::kLeft}, EndCase{scan::kRight, true, keys::kRight},
                    EndCase{scan::kIns, true, keys::kIns}, EndCase{scan::kDel, true, keys::kDel},
                    EndCase{scan::kUp, true, keys::kUp}),
    case_names<EndCase>([](const EndCase& c) {
      // The suffix keeps the two UP cases apart.
      return "scan " + std::to_string(c.scan) + (c.shift ? " shift" : "");
    }));

// STOP and COPY neither end the edit nor move the cursor: the 4 still lands behind "123".
TEST_F(EditField, StopAndCopyKeepEditing) {
  press(run, scan::kStop);
  press(run, scan::kCopy);
  run.host.type("4");
  press(run, scan::kReturn);
  edit("123", 9, 1);
  EXPECT_EQ(used(), "1234");
}

TEST_F(EditField, FieldIsWhiteOrReverseOverItsColumnsWhileEditing) {
  EXPECT_TRUE(run_until_script_ends([&] { edit("1.5", 9, 2); }));
  // The colour covers columns 69 to 78, one more than the width of nine.
  EXPECT_TRUE(row_attr_is(run.machine, kRow, kColumn, kColumn + 9, kWhite));
  EXPECT_TRUE(run.machine.cursor_visible);
  // The offset counts cells from zero, 80 to a row. Behind "1.5" the cursor is in column 72, so it
  // is 15 * 80 + 71 = 1271.
  EXPECT_EQ(run.machine.cursor_offset, (kRow - 1) * 80 + (kColumn + 3 - 1));

  EXPECT_TRUE(run_until_script_ends([&] { edit("1.5", 9, -2); }));
  EXPECT_TRUE(row_attr_is(run.machine, kRow, kColumn, kColumn + 9, kWhiteReverse));
}

TEST_F(EditField, WritesOnlyTheFieldsColumnsAndRestoresTheWindow) {
  put_text(kRow + 1, 1, "KEEP", 7, 0);
  put_text(kRow, kColumn + 9, "]Z", 7, 0);  // the bracket behind a field stays
  // Column 69 lies outside this window, so the editor has to write beyond the caller's window and
  // then put it back.
  set_text_window(2, 18, 3, 60);
  press(run, scan::kReturn);
  edit("1.5", 9, 2);
  EXPECT_EQ(cells(run.machine, kRow + 1, 1, 4), "KEEP");
  // Nine cells of field and the two of "]Z": column 78 takes the field's colour while editing but
  // keeps its character.
  EXPECT_EQ(cells(run.machine, kRow, kColumn, 11), "1.5      ]Z");
  int top = 0, bottom = 0, left = 0, right = 0;
  get_text_window(top, bottom, left, right);
  EXPECT_EQ((std::vector<int>{top, bottom, left, right}), (std::vector<int>{2, 18, 3, 60}));
}

}  // namespace
