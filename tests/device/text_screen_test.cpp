/*
 * Checks the text layer by calling it and then reading the character and attribute cells, the
 * cursor or the printer bytes of the machine in a FreshRun. The fixture first sets a window of
 * rows 1 to 20 over the full width, since wrapping, scrolling and clearing depend on it. Rows and
 * columns count from 1 in the calls, while the machine's cells and cursor offset count from 0. The
 * current colour, output device, window and cursor persist between calls, so the order of the
 * steps in a test matters.
 */
#include "device/text_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "device/sjis.h"
#include "support/fresh_run.h"
#include "support/layers.h"

namespace {

// 漢 is 8ABFh in Shift-JIS, 3441h in JIS: cells 4114h and C114h.
constexpr uint16_t kKanLeft = 0x4114;
// The low byte is the first JIS byte less 20h (34h gives 14h) and the high byte is the second,
// 41h. The right half has the top bit set as well, 41h + 80h = C1h.
constexpr uint16_t kKanRight = 0xC114;

// Returns the raw cell word, which tells a cell that was not written (0) from a blank and a left
// half from a right one; screen_row shows text instead.
uint16_t char_at(const FreshRun& run, int row, int column) {
  return run.machine.text.char_at(row - 1, column - 1);
}

std::string blanks(size_t n) {
  return std::string(n, ' ');
}

class TextScreen : public ::testing::Test {
 protected:
  void SetUp() override { set_text_window(1, 20, 1, 80); }
  // Each of rows top..bottom filled with its own letter: row r holds 'A' + r - 1.
  void fill_rows(int top, int bottom) {
    // With 79 letters the cursor ends in column 80 of the same row, so filling row 20 does not run
    // past the bottom of the window.
    for (int r = top; r <= bottom; ++r) put_text(r, 1, std::string(79, static_cast<char>('A' + r - 1)), 7, 0);
  }
  int cursor_row() {
    int r, c;
    get_cursor(r, c);
    return r;
  }
  int cursor_column() {
    int r, c;
    get_cursor(r, c);
    return c;
  }
  FreshRun run;
};

TEST_F(TextScreen, PutTextWrapsPastColumn80AndLeavesCursorBehind) {
  put_text(3, 75, "ABCDEFGHIJ", 2, 4);
  EXPECT_EQ(screen_row(run.machine, 3), blanks(74) + "ABCDEF");
  EXPECT_EQ(screen_row(run.machine, 4), "GHIJ" + blanks(76));
  EXPECT_EQ(cell_attr(run.machine, 4, 4), 0x49);  // red, underline, visible
  EXPECT_EQ(cursor_row(), 4);
  EXPECT_EQ(cursor_column(), 5);
  // The offset counts cells from the top left: row 4, column 5 is 3 * 80 + 4 = 244.
  EXPECT_EQ(run.machine.cursor_offset, 3 * 80 + 4);
  int colour, effects;
  // The colour and effects given to put_text hold for that text alone; the current ones are still
  // 7 and 0.
  get_text_colour(colour, effects);
  EXPECT_EQ(colour, 7);
  EXPECT_EQ(effects, 0);
}

TEST_F(TextScreen, WritingPastTheBottomRowScrollsTheWindow) {
  fill_rows(1, 20);
  // X and Y fill columns 79 and 80 of row 20, and Z no longer fits. The window moves up one row,
  // so row 19 now ends in XY and Z starts the new row 20.
  put_text(20, 79, "XYZ", 6, 0);
  EXPECT_EQ(screen_row(run.machine, 1), std::string(79, 'B') + " ");
  EXPECT_EQ(screen_row(run.machine, 19), std::string(78, 'T') + "XY");
  EXPECT_EQ(screen_row(run.machine, 20), "Z" + blanks(79));
  EXPECT_EQ(cell_attr(run.machine, 20, 1), 0xC1);
  EXPECT_EQ(cell_attr(run.machine, 20, 2), 0xE1);  // cleared with the clearing attribute
  EXPECT_EQ(cursor_row(), 20);
  EXPECT_EQ(cursor_column(), 2);
}

TEST_F(TextScreen, KanjiThatWouldStartInColumn80GoesToTheNextRow) {
  put_text(5, 80, to_sjis("漢"), 7, 0);
  // The skipped cell keeps its 0: no blank is written to fill the gap.
  EXPECT_EQ(char_at(run, 5, 80), 0);
  EXPECT_EQ(char_at(run, 6, 1), kKanLeft);
  EXPECT_EQ(char_at(run, 6, 2), kKanRight);
  EXPECT_EQ(screen_row(run.machine, 6), "漢" + blanks(78));
  put_text(7, 78, to_sjis("A漢"), 7, 0);  // starts in 79: both halves still fit
  EXPECT_EQ(char_at(run, 7, 79), kKanLeft);
  EXPECT_EQ(char_at(run, 7, 80), kKanRight);
}

TEST_F(TextScreen, SeventyNineBlanksClearTheRestOfALineWithoutScrolling) {
  fill_rows(19, 20);
  // Zero-based indices: this is row 20, column 80. The mark shows that the 79 blanks stop short of
  // the last cell, and row 19 would lose its S letters if the window scrolled.
  run.machine.text.char_at(19, 79) = '*';
  put_text(20, 1, blanks(79), 7, 0);
  EXPECT_EQ(screen_row(run.machine, 19), std::string(79, 'S') + " ");
  EXPECT_EQ(screen_row(run.machine, 20), blanks(79) + "*");
  EXPECT_EQ(cursor_row(), 20);
  EXPECT_EQ(cursor_column(), 80);
}

TEST(TextLength, CountsUpToTheLastCharacterThatIsNeitherBlankNorNul) {
  // The explicit lengths keep the NULs in the text. In "AB \0 " the last three characters do not
  // count, which leaves 2, while the blank inside "A B" does.
  struct Case {
    std::string text;
    int length;
  } cases[] = {
      {"", 0}, {"    ", 0}, {std::string(" \0 \0", 4), 0}, {std::string("AB \0 ", 5), 2}, {"A B  ", 3}};
  for (const auto& c : cases) EXPECT_EQ(text_length(c.text), c.length) << '"' << c.text << '"';
}

TEST_F(TextScreen, NegativeColourKeepsTheColourAndEffectsReplaceAllThree) {
  // Effects 5 are underline (4) and blink (1). The second call leaves colour 3 but replaces them
  // with 2, so neither may survive in the attribute: 3 << 5 is 60h, plus 4 for reverse and 1 for
  // visible gives 65h.
  set_text_colour(3, 5);
  set_text_colour(-1, 2);
  int colour, effects;
  get_text_colour(colour, effects);
  EXPECT_EQ(colour, 3);
  EXPECT_EQ(effects, 2);
  set_cursor(2, 1);
  write_text("A", 0);
  EXPECT_EQ(cell_attr(run.machine, 2, 1), 0x65);  // colour 3, reverse, visible
}

TEST_F(TextScreen, WriteTextLineEnds) {
  set_cursor(2, 1);
  // The second argument is the line end: 2 goes to the start of the next row, 1 to the start of
  // the same row, and 0 stays behind the text. So E lands on the C of CD and the row reads ED.
  write_text("AB", 2);
  EXPECT_EQ(cursor_row(), 3);
  EXPECT_EQ(cursor_column(), 1);
  write_text("CD", 1);
  EXPECT_EQ(cursor_row(), 3);
  EXPECT_EQ(cursor_column(), 1);
  write_text("E", 0);
  EXPECT_EQ(cursor_column(), 2);
  EXPECT_EQ(run.machine.cursor_offset, 2 * 80 + 1);
  EXPECT_EQ(screen_row(run.machine, 3), "ED" + blanks(78));
}

TEST_F(TextScreen, WriteTextToThePrinterSendsTheWholeTextWithKanjiInJis) {
  set_output_device(kTextToPrinter);
  write_text(std::string("A\0", 2) + to_sjis("漢") + " ", 2);
  write_text("B", 0);
  write_text("C", 1);
  // On the printer the line ends are bytes: 2 sends CR and LF, 0 a NUL, 1 a CR. The NUL is added
  // as a char because a literal holding it would be cut there. The NUL inside the first text goes
  // out as a blank, and the blank at its end is kept.
  const std::string expected = std::string("A \x1C\x42\x1B\x4B\x34\x41\x1B\x48\x1C\x41 \r\nB") + '\0' + "C\r";
  EXPECT_EQ(run.machine.printer_output, expected);
  EXPECT_EQ(screen_row(run.machine, 1), blanks(80));
  const auto no_device = static_cast<text_output_device>(3);  // neither screen nor printer
  set_output_device(no_device);
  write_text("D", 2);
  EXPECT_EQ(run.machine.printer_output, expected);
  text_output_device n = kTextToScreen;
  get_output_device(n);
  EXPECT_EQ(n, no_device);
}

TEST_F(TextScreen, ConsoleControlClearsDeletesAndInsertsLinesInsideTheWindow) {
  fill_rows(1, 6);
  // The letters reach past column 10, so characters 11 and 12 of each row show that nothing
  // outside the window moves.
  set_text_window(2, 5, 1, 10);
  set_cursor(3, 7);
  // Code 6 deletes the cursor's line: the rows below move up, the window's last row is cleared,
  // and the cursor stays where it was.
  console_control(6);
  EXPECT_EQ(screen_row(run.machine, 2).substr(0, 12), "BBBBBBBBBBBB");
  EXPECT_EQ(screen_row(run.machine, 3).substr(0, 12), "DDDDDDDDDDCC");
  EXPECT_EQ(screen_row(run.machine, 4).substr(0, 12), "EEEEEEEEEEDD");
  EXPECT_EQ(screen_row(run.machine, 5).substr(0, 12), "          EE");
  EXPECT_EQ(cell_attr(run.machine, 5, 10), 0xE1);
  EXPECT_EQ(cursor_row(), 3);
  EXPECT_EQ(cursor_column(), 7);

  // Code 11 inserts a blank line at the cursor and pushes the window's last row out, here the one
  // just cleared. The cursor goes to column 1 of its row.
  console_control(11);
  EXPECT_EQ(screen_row(run.machine, 3).substr(0, 12), "          CC");
  EXPECT_EQ(screen_row(run.machine, 4).substr(0, 12), "DDDDDDDDDDDD");
  EXPECT_EQ(screen_row(run.machine, 5).substr(0, 12), "EEEEEEEEEEEE");
  EXPECT_EQ(cursor_column(), 1);
  EXPECT_EQ(run.machine.cursor_offset, 2 * 80);

  // Neither 12 nor -1 changes the text. Code 4 then clears the window and puts the cursor in its
  // top left corner, row 2, column 1.
  console_control(12);
  console_control(-1);
  EXPECT_EQ(screen_row(run.machine, 4).substr(0, 2), "DD");
  console_control(4);
  for (int r = 2; r <= 5; ++r) EXPECT_EQ(screen_row(run.machine, r).substr(0, 10), blanks(10)) << r;
  EXPECT_EQ(screen_row(run.machine, 2).substr(10, 2), "BB");
  EXPECT_EQ(screen_row(run.machine, 6).substr(0, 2), "FF");
  EXPECT_EQ(cursor_row(), 2);
  EXPECT_EQ(cursor_column(), 1);
}

TEST_F(TextScreen, ScrollWindowKeepsTheLineItLeaves) {
  fill_rows(1, 4);
  set_text_window(1, 3, 1, 80);
  // 1 moves the lines up and 2 moves them down. The row left behind is not cleared but keeps its
  // line: A B C becomes B C C, and then B B C.
  scroll_window(1);
  EXPECT_EQ(screen_row(run.machine, 1)[0], 'B');
  EXPECT_EQ(screen_row(run.machine, 2)[0], 'C');
  EXPECT_EQ(screen_row(run.machine, 3)[0], 'C');
  EXPECT_EQ(screen_row(run.machine, 4)[0], 'D');
  scroll_window(2);
  EXPECT_EQ(screen_row(run.machine, 1)[0], 'B');
  EXPECT_EQ(screen_row(run.machine, 2)[0], 'B');
  EXPECT_EQ(screen_row(run.machine, 3)[0], 'C');
}

TEST_F(TextScreen, SavedBlockHoldsSizeThenCharactersThenAttributesPerRowAndRestoresElsewhere) {
  put_text(2, 3, "abc", 1, 0);
  put_text(3, 3, "de", 4, 2);
  TextBlock block;
  save_text_block(2, 3, 3, 5, block);
  // The block starts with 3 columns and 2 rows. The third cell of the second row was not written,
  // so both its character and its attribute are 0, and restoring copies that 0 too.
  const TextBlock expected = {3, 2, 'a', 'b', 'c', 0x21, 0x21, 0x21, 'd', 'e', 0, 0x85, 0x85, 0};
  EXPECT_EQ(block, expected);
  restore_text_block(10, 20, block);
  EXPECT_EQ(screen_row(run.machine, 10).substr(19, 3), "abc");
  EXPECT_EQ(screen_row(run.machine, 11).substr(19, 3), "de ");
  EXPECT_EQ(cell_attr(run.machine, 11, 21), 0x85);
  EXPECT_EQ(cell_attr(run.machine, 11, 22), 0);
  // The header promises five rows but the data ends after one, so the restore has to stop at the
  // end of the block instead of reading on.
  restore_text_block(15, 1, TextBlock{3, 5, 'x', 'y', 'z', 0xE1, 0xE1, 0xE1});  // shorter than it says
  EXPECT_EQ(screen_row(run.machine, 15).substr(0, 3), "xyz");
}

TEST_F(TextScreen, PaintAttributesChangesOnlyAttributes) {
  put_text(4, 1, "abc", 7, 0);
  paint_attributes(4, 4, 1, 2, {.underline = true, .blink = true}, 4);
  paint_attributes(4, 4, 3, 3, {.reverse = true, .secret = true}, 2);
  // Colour 4 gives 80h, underline 8, blink 2 and visible 1, together 8Bh.
  EXPECT_EQ(cell_attr(run.machine, 4, 1), 0x8B);
  EXPECT_EQ(cell_attr(run.machine, 4, 2), 0x8B);
  EXPECT_EQ(cell_attr(run.machine, 4, 3), 0x44);  // secret: visible bit cleared
  EXPECT_EQ(screen_row(run.machine, 4).substr(0, 3), "abc");
}

TEST_F(TextScreen, PutCharWritesOneWordAndLeavesTheHardwareCursor) {
  set_cursor(1, 1);
  put_char(6, 80, kKanLeft, 5);
  EXPECT_EQ(char_at(run, 6, 80), kKanLeft);
  EXPECT_EQ(cell_attr(run.machine, 6, 80), 0xA1);
  // The text position moves on past column 80 to the next row, but cursor_offset stays at the 0
  // that set_cursor(1, 1) gave it.
  EXPECT_EQ(cursor_row(), 7);
  EXPECT_EQ(cursor_column(), 1);
  EXPECT_EQ(run.machine.cursor_offset, 0);
}

TEST_F(TextScreen, CellsOutsideTextMemoryAreIgnored) {
  put_text(30, 1, "ABC", 7, 0);
  put_text(0, 0, "ABC", 7, 0);
  set_text_window(1, 40, 1, 80);
  console_control(4);
  TextBlock block;
  save_text_block(24, 26, 1, 2, block);
  // Two words of size, then a character and an attribute for each of 3 x 2 cells, 14 words. Cells
  // outside text memory still take their place, so the block keeps its layout.
  EXPECT_EQ(block.size(), 2u + 3 * 2 * 2);
  SUCCEED();
}

}  // namespace
