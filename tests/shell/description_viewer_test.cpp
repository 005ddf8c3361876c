/*
 * Shows sections of a generated description file in the viewer and checks the rows, colours,
 * paging and messages, and that the screen underneath comes back. Each record of the file carries
 * its own number, so a row on the screen tells which record was read. The section is chosen
 * through a global value set before the call, and the keys that page and close the window are
 * queued beforehand. Checks on the open window run as callbacks between those keys, because the
 * viewer puts the old screen back before it returns.
 */
#include "shell/description_viewer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "device/sjis.h"
#include "device/text_screen.h"
#include "graph/graphics_state.h"
#include "settings_test_support.h"
#include "support/edition_scope.h"
#include "support/fresh_run.h"
#include "support/layers.h"
#include "ui/menu.h"
#include "ui/ui_state.h"

namespace {

using machine::Machine;
namespace scan = machine::scan;

// The last section starts at record 117 and spans 7, which ends at 123. The viewer shows one
// record less than a section's span, so the last record of a section stays hidden.
constexpr int kRecords = 123;  // record 1, then the seven sections

// A description file whose record k reads "RECORD k" (three digits), for checking which records show.
std::string numbered_records(int count) {
  std::string file;
  for (int k = 1; k <= count; ++k) {
    char text[24];  // room for any int, so the format can never be cut
    std::snprintf(text, sizeof text, "RECORD %03d", k);
    std::string record = text;
    // Records have a fixed length and no line ends, so record k starts at byte (k - 1) *
    // kHelpRecordBytes. A record of another length would shift all those after it.
    record.resize(kHelpRecordBytes, ' ');
    file += record;
  }
  return file;
}

std::string record_line(int k) {
  char text[24];  // room for any int, so the format can never be cut
  std::snprintf(text, sizeof text, "RECORD %03d", k);
  return text;
}

// The 78 columns of the viewer window on a row (columns 2 to 79), trailing blanks removed.
std::string window_line(const Machine& m, int row) {
  // Offset 1 is column 2. The offsets count bytes, so this fits rows whose text is single-byte, as
  // the numbered records are.
  std::string line = screen_row(m, row).substr(1, 78);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// Holds full copies of the text and graphics memory, so later drawing cannot change them. Equality
// covers characters, attributes, pages and the display settings, but not the text window, which
// has to be checked separately.
struct Snapshot {
  machine::TextVram text;
  machine::GraphicsVram graphics;
  bool operator==(const Snapshot& o) const {
    return text.chars == o.text.chars && text.attrs == o.text.attrs && graphics.pages == o.graphics.pages &&
           graphics.display_on == o.graphics.display_on && graphics.display_page == o.graphics.display_page;
  }
};

Snapshot snap(const Machine& m) {
  return {m.text, m.graphics};
}

class DescriptionViewerTest : public ::testing::Test {
 protected:
  FreshRun run;
  std::string dir = make_scratch_dir();
  // Built from dir, so it must stay declared after it: members are initialised in the order of
  // declaration.
  std::string path = dir + "/MTFSIMUL.HLP";

  void SetUp() override {
    ensure_graphics();
    // The table of section starts has to be filled before a section can be looked up.
    init_help_sections();
    write_file(path, numbered_records(kRecords));
  }
  // Runs the viewer on a section; look() sees the screen while it waits for its first key.
  void view(int section, const std::function<void(Machine&)>& look, const std::vector<uint8_t>& keys = {}) {
    help_section() = section;
    // Queued ahead of the keys, so it sees the first page. The ESC at the end closes the viewer;
    // without it the script would run out while the viewer still waits.
    run.host.command(look);
    for (uint8_t k : keys) run.host.key(k);
    run.host.key(scan::kEsc, 0x1B);
    show_description(path);
  }
};

TEST(HelpSectionTableTest, StartsFollowFromTheSpans) {
  FreshRun run;
  init_help_sections();
  // Each start is the one before plus its span, beginning after record 1: 2 + 33 = 35, then 35 + 9
  // = 44.
  const int32_t starts[] = {2, 35, 44, 56, 64, 99, 117};
  for (int k = 1; k <= 7; ++k) {
    help_section() = k;
    int32_t first = -1, count = -1, line = -1;
    help_section_range(first, count, line);
    EXPECT_EQ(first, starts[k - 1]) << k;
    EXPECT_EQ(count, kHelpSectionSpans[k - 1]) << k;
    EXPECT_EQ(line, 1);
  }
  // 0 and 8 lie just outside the valid 1 to 7. Such a value gives an empty range.
  for (int outside : {0, 8, 16128}) {  // e.g. a line position left there by a line list
    help_section() = outside;
    int32_t first = -1, count = -1, line = -1;
    help_section_range(first, count, line);
    EXPECT_EQ(count, 0) << outside;
  }
}

TEST_F(DescriptionViewerTest, SectionOneShowsRecordsTwoOnWithFrameAndArrows) {
  // The expectations below sit in a callback, and if it never ran they would pass unnoticed. The
  // flag shows that it did.
  bool looked = false;
  view(1, [&](Machine& m) {
    looked = true;
    // Section 1 starts at record 2 and the window at row 2, so here row and record number agree.
    for (int row = 2; row <= 18; ++row) EXPECT_EQ(window_line(m, row), record_line(row)) << row;
    std::string header(80, '=');
    // The offsets count from 0: the name starts in column 10, the version in column 20 and the
    // date in column 63.
    header.replace(9, 8, "MTFSIMUL");
    header.replace(19, 6, "Ver2.1");
    header.replace(62, 10, "1991.03.10");
    EXPECT_EQ(screen_row(m, 1), header);
    EXPECT_EQ(screen_row(m, 19), std::string(80, '='));
    // The colour stands in the top three bits, above a low bit that is set: 5 * 32 + 1 = 0xA1, and
    // 4 * 32 + 1 = 0x81 for the green below.
    EXPECT_EQ(cell_attr(m, 1, 1), 0xA1);  // cyan
    EXPECT_EQ(cell_attr(m, 19, 80), 0xA1);
    EXPECT_EQ(screen_row(m, 20).find(" 説明ファイル表示中 [ESC],[HELP]戻る"), 0u);
    EXPECT_EQ(cell_attr(m, 20, 2), 0x81);  // green
    // char_at counts from 0, so the two bracketed arrows fill columns 72 to 77 of row 20.
    EXPECT_EQ(m.text.char_at(19, 71), '[');
    EXPECT_EQ(m.text.char_at(19, 72), 0x1E);
    EXPECT_EQ(m.text.char_at(19, 73), ']');
    EXPECT_EQ(m.text.char_at(19, 74), '[');
    EXPECT_EQ(m.text.char_at(19, 75), 0x1F);
    EXPECT_EQ(m.text.char_at(19, 76), ']');
    EXPECT_EQ(cell_attr(m, 20, 73), 0x81);
    EXPECT_FALSE(m.graphics.display_on);  // the graphics are hidden while the text is read
  });
  EXPECT_TRUE(looked);
}

TEST_F(DescriptionViewerTest, RollUpAndRollDownPageThroughTheSection) {
  std::vector<std::string> tops;
  help_section() = 1;
  // Top and bottom row together show both where the page starts and that all 17 rows were redrawn.
  auto top_and_bottom = [&](Machine& m) { tops.push_back(window_line(m, 2) + "|" + window_line(m, 18)); };
  run.host.key(scan::kRollUp);
  run.host.command(top_and_bottom);
  run.host.key(scan::kRollUp);
  run.host.command(top_and_bottom);
  run.host.key(scan::kRollUp);  // already at the end: nothing
  run.host.command(top_and_bottom);
  run.host.key(scan::kRollDown);
  run.host.command(top_and_bottom);
  run.host.key(scan::kEsc, 0x1B);
  show_description(path);
  // Lines 9-25 (records 10-26), then the last page, lines 16-32 (records 17-33); back: lines 8-24.
  const std::vector<std::string> expected = {"RECORD 010|RECORD 026", "RECORD 017|RECORD 033",
                                             "RECORD 017|RECORD 033", "RECORD 009|RECORD 025"};
  EXPECT_EQ(tops, expected);
}

TEST_F(DescriptionViewerTest, LastSectionShowsItsSixLinesWithoutArrows) {
  view(7, [&](Machine& m) {
    // Row 2 shows record 115 + 2 = 117, the section's first, and row 7 shows record 122.
    for (int row = 2; row <= 7; ++row) EXPECT_EQ(window_line(m, row), record_line(115 + row)) << row;
    for (int row = 8; row <= 18; ++row) EXPECT_EQ(window_line(m, row), "") << row;  // 123 is not shown
    EXPECT_EQ(screen_row(m, 20).substr(71, 6), "      ");
  });
}

TEST_F(DescriptionViewerTest, SectionSixFillsTheWindowExactlyWithoutArrows) {
  view(6, [&](Machine& m) {
    // The section spans 18 records, 99 to 116, of which 17 are shown. That is just the number of
    // rows from 2 to 18, so there is nothing to scroll.
    for (int row = 2; row <= 18; ++row) EXPECT_EQ(window_line(m, row), record_line(97 + row)) << row;
    EXPECT_EQ(screen_row(m, 20).substr(71, 6), "      ");
  });
}

TEST_F(DescriptionViewerTest, LeavingRestoresTheWholeScreenTheWindowAndTheSection) {
  // Puts text, a menu box and a text window of its own on the screen, so that a viewer which
  // merely cleared up after itself would not pass.
  put_text(1, 2, to_sjis(" MTFSIMUL.EXE "), 7, 2);
  put_text(5, 63, to_sjis("ｺﾙﾄﾏﾝの換算計算  "), 7, 2);
  put_text(20, 74, "[HELP]", 4, 0);
  menu_box(3, 9, 1);
  set_text_window(3, 10, 63, 79);
  const Snapshot before = snap(run.machine);
  for (uint8_t closing : {scan::kEsc, scan::kHelp}) {
    help_section() = 3;
    run.host.key(scan::kDown);
    // ESC comes with its character code, HELP with code 0, so HELP can only be told by its scan
    // code.
    run.host.key(closing, closing == scan::kEsc ? 0x1B : 0);
    show_description(path);
    EXPECT_TRUE(snap(run.machine) == before) << int(closing);
    // The snapshot does not hold the text window, so its four edges are read back here.
    int top = 0, bottom = 0, left = 0, right = 0;
    get_text_window(top, bottom, left, right);
    EXPECT_EQ(top, 3);
    EXPECT_EQ(bottom, 10);
    EXPECT_EQ(left, 63);
    EXPECT_EQ(right, 79);
    EXPECT_EQ(help_section(), 3);  // HELP in the line list wrote a row there
  }
}

TEST_F(DescriptionViewerTest, TrailingNulsShowAsBlanksAndBrokenDoubleBytesAsQuestionMarks) {
  std::string file = numbered_records(kRecords);
  std::string record = "NUL";
  record.resize(kHelpRecordBytes, '\0');
  // Record 117 starts after 116 full records. The replacement has the same length, so the records
  // behind it stay where they were.
  file.replace(kHelpRecordBytes * 116, kHelpRecordBytes, record);  // record 117
  // Record 118: a lead byte before a blank, and a lead byte in the last byte of the record.
  record = std::string("A\x82 B") + to_sjis("ア");
  // Padded to one byte short, so that the lead byte added next is the very last of the record.
  record.resize(kHelpRecordBytes - 1, ' ');
  record += '\x88';
  file.replace(kHelpRecordBytes * 117, kHelpRecordBytes, record);
  write_file(path, file);
  view(7, [&](Machine& m) {
    EXPECT_EQ(screen_row(m, 2), " NUL" + std::string(76, ' '));
    // The lead byte alone becomes a question mark; the blank after it is kept and not swallowed as
    // its second half.
    EXPECT_EQ(screen_row(m, 3).find(" A? Bア "), 0u);
    EXPECT_EQ(m.text.char_at(2, 78), '?');       // column 79, the record's last byte
    // A lead byte at the end of a record must not take the first byte of the next one, which would
    // shift this row.
    EXPECT_EQ(window_line(m, 4), "RECORD 119");  // the rows after it keep their places
  });
}

TEST_F(DescriptionViewerTest, AShortFileShowsBlankLinesForTheMissingRecords) {
  // Section 2 starts at record 35, so rows 2 to 5 show whole records, row 6 the six bytes that
  // exist of record 39, and rows 7 to 9 nothing.
  write_file(path, numbered_records(38) + "RECORD");  // ends inside record 39
  view(2, [&](Machine& m) {
    for (int row = 2; row <= 5; ++row) EXPECT_EQ(window_line(m, row), record_line(33 + row)) << row;
    EXPECT_EQ(window_line(m, 6), "RECORD");
    for (int row = 7; row <= 9; ++row) EXPECT_EQ(window_line(m, row), "") << row;
    EXPECT_EQ(screen_row(m, 20).find(" 説明ファイル表示中"), 0u);
  });
}

// A host that sees row 20 while the tone sounds.
struct ToneWatcher : headless::ScriptHost {
  std::vector<std::string> rows;
  std::vector<int> attrs;
  // The message is gone once the viewer returns, so row 20 is copied while the tone sounds.
  // Passing the call on keeps the list of tones complete.
  void tone(Machine& m, int ms) override {
    rows.push_back(screen_row(m, 20));
    attrs.push_back(cell_attr(m, 20, 1));
    ScriptHost::tone(m, ms);
  }
};

TEST_F(DescriptionViewerTest, WithoutTheFileARedMessageSoundsAndTheRowComesBack) {
  ToneWatcher watcher;
  run.machine.set_host(&watcher);
  // Gives row 20 some content, so the comparison at the end can tell a restored row from a blank
  // one.
  put_text(20, 74, "[HELP]", 4, 0);
  put_text(20, 1, "before", 7, 0);
  const Snapshot before = snap(run.machine);
  help_section() = 1;
  // No key is queued: after the tone the viewer returns by itself.
  show_description(dir + "/absent.HLP");
  EXPECT_EQ(watcher.tones(), std::vector<int>{1500});
  ASSERT_EQ(watcher.rows.size(), 1u);
  // Thirteen double-width characters and a full stop make 27 cells.
  EXPECT_EQ(watcher.rows[0], "説明用ファイルがありません." + std::string(80 - 27, ' '));
  EXPECT_EQ(watcher.attrs[0], 0x41);  // red
  EXPECT_TRUE(snap(run.machine) == before);
  // Points the machine back at the fixture's host, since the watcher is a local that is destroyed
  // before the run.
  run.machine.set_host(&run.host);
}

TEST_F(DescriptionViewerTest, WithoutTheFileTheEnglishEditionSaysSoInTheSameCells) {
  EditionScope english(text::edition::english);
  ToneWatcher watcher;
  run.machine.set_host(&watcher);
  help_section() = 1;
  show_description(dir + "/absent.HLP");
  EXPECT_EQ(watcher.tones(), std::vector<int>{1500});
  ASSERT_EQ(watcher.rows.size(), 1u);
  // The text is 20 single-width characters from column 1, and blanks fill the rest of the row.
  EXPECT_EQ(watcher.rows[0], "No description file." + std::string(80 - 20, ' '));
  EXPECT_EQ(watcher.attrs[0], 0x41);  // red
  run.machine.set_host(&run.host);
}

}  // namespace
