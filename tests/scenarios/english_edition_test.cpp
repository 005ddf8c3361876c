// The English edition (mtfsimul and optiwav --lang en) screen by screen through the headless
// runner: every screen's text and picture against its golden in tests/golden/english/, no
// double-byte or half-width katakana character left on the text screen, the transient
// messages of row 20 as they sound, and the description viewer through every English page.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "host/png_writer.h"
#include "machine/machine.h"
#include "shell/description_viewer.h"
#include "shell/mtfsimul_main.h"
#include "shell/optiwav_main.h"
#include "support/edition_scope.h"
#include "support/golden_files.h"
#include "support/layers.h"
#include "support/printed_page.h"
#include "support/scenario.h"
#include "support/screen_rows.h"

namespace {

struct TourStop {
  const char* name;  // tests/golden/english/NAME.txt and NAME.png
  bool optiwav;
  const char* keys;
};

// Every screen of both programs, each as its keys lead to it from the start.
constexpr TourStop kTour[] = {
    {"main_menu", false, ""},
    {"model_entry", false, "RETURN"},
    {"model_graph", false, "RETURN RETURN RETURN"},
    {"model_negative_b", false, "RETURN RETURN HOME \"-1\" RETURN"},
    {"square_wave", false, "DOWN RETURN"},
    {"coltman_terms", false, "DOWN DOWN RETURN"},
    {"coltman_too_many_terms", false, "DOWN DOWN RETURN HOME \"30\" RETURN"},
    {"coltman_normalise", false, "DOWN DOWN RETURN RETURN"},
    {"coltman_1_term", false, "DOWN DOWN RETURN RETURN RETURN"},
    {"plot_destination", false, "RETURN RETURN RETURN DOWN DOWN DOWN RETURN"},
    {"plot_serial_line", false, "RETURN RETURN RETURN DOWN DOWN DOWN RETURN DOWN RETURN"},
    {"plot_serial_parity", false, "RETURN RETURN RETURN DOWN DOWN DOWN RETURN DOWN RETURN UP RETURN RETURN"},
    {"plot_nothing_plotted", false, "DOWN DOWN DOWN RETURN RETURN"},
    {"settings", false, "DOWN DOWN DOWN DOWN RETURN"},
    {"settings_paper", false, "DOWN DOWN DOWN DOWN RETURN RETURN"},
    {"settings_char_size", false, "DOWN DOWN DOWN DOWN RETURN DOWN RETURN"},
    {"settings_printer", false, "DOWN DOWN DOWN DOWN RETURN DOWN DOWN RETURN"},
    {"help_hint", false, "DOWN DOWN DOWN DOWN DOWN RETURN"},
    {"description", false, "HELP"},
    {"exit_question", false, "UP RETURN"},
    {"optiwav_entry", true, ""},
    {"optiwav_destination", true, "RETURN RETURN"},
    {"optiwav_graph", true, "RETURN RETURN RETURN"},
    {"optiwav_exit_question", true, "ESC"},
};

// Cells holding a double-byte character or a half-width katakana (A1h-DFh), as "row:column".
std::vector<std::string> japanese_cells(const machine::Machine& m) {
  std::vector<std::string> found;
  for (int row = 0; row < 20; ++row)
    for (int col = 0; col < machine::kTextColumns; ++col) {
      const uint16_t ch = m.text.char_at(row, col);
      if ((ch >> 8) != 0 || (ch >= 0xA1 && ch <= 0xDF))
        found.push_back(std::to_string(row + 1) + ":" + std::to_string(col + 1));
    }
  return found;
}

// Code points of a UTF-8 text dump beyond ASCII but for the two arrow glyphs (1Eh, 1Fh).
std::vector<std::string> non_ascii(const std::string& dump) {
  std::vector<std::string> found;
  for (size_t i = 0; i < dump.size();) {
    const auto lead = static_cast<unsigned char>(dump[i]);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    const std::string one = dump.substr(i, length);
    if (length > 1 && one != "\xE2\x86\x91" && one != "\xE2\x86\x93") found.push_back(one);
    i += length;
  }
  return found;
}

TEST(EnglishEdition, EveryScreenOfBothProgramsMatchesItsGolden) {
  EditionScope english(text::edition::english);
  const bool update = updating_goldens();
  for (const TourStop& stop : kTour) {
    SCOPED_TRACE(std::string(stop.name) + " (keys: " + stop.keys + ")");
    const std::function<void()> program = stop.optiwav ? optiwav_main : mtfsimul_main;
    ScenarioResult r = run_scenario(stop.keys, program);
    ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
    const std::string dump = r.text();
    EXPECT_EQ(japanese_cells(r.machine()), std::vector<std::string>{});
    EXPECT_EQ(non_ascii(dump), std::vector<std::string>{});

    const std::string text_path = golden_path(std::string("english/") + stop.name + ".txt");
    const std::string png_path = golden_path(std::string("english/") + stop.name + ".png");
    const std::vector<uint32_t> shown = r.picture();
    if (update) {
      ASSERT_TRUE(write_bytes(text_path, dump)) << text_path;
      ASSERT_TRUE(host::write_png(png_path, shown, 640, 400)) << png_path;
    }
    EXPECT_EQ(dump, read_bytes(text_path)) << "golden " << text_path << " (MTF_UPDATE_GOLDEN=1 remakes it)";
    int width = 0, height = 0;
    const std::vector<uint32_t> stored = read_png_pixels(png_path, width, height);
    ASSERT_EQ(stored.size(), shown.size()) << png_path;
    size_t differing = 0;
    for (size_t i = 0; i < shown.size(); ++i) differing += shown[i] != stored[i];
    EXPECT_EQ(differing, 0u) << "golden " << png_path << " (MTF_UPDATE_GOLDEN=1 remakes it)";
  }
}

// Messages that sound once and go: row 20 while their tone sounds, and its colour.
TEST(EnglishEdition, TransientMessagesSoundInEnglish) {
  EditionScope english(text::edition::english);
  constexpr int kRed = 0x41;
  struct Case {
    const char* keys;
    const char* message;
    int column;
  } cases[] = {
      {"RETURN RETURN RETURN DOWN DOWN DOWN RETURN DOWN RETURN RETURN", "Off/not connected", 60},
      {"DOWN DOWN DOWN DOWN DOWN RETURN", "Press the [HELP] key.", 1},
      {"DOWN DOWN RETURN HOME \"26\" RETURN", "Too large (maximum 25).", 1},
      {"RETURN RETURN HOME \"-0.5\" RETURN", "Too small (minimum 0).", 1},
      {"DOWN DOWN DOWN RETURN RETURN", "No curve plotted", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ScenarioResult r = run_scenario(c.keys, mtfsimul_main);
    ASSERT_FALSE(r.heard().empty());
    const HeardTone& tone = r.heard().back();
    const std::string message = c.message;
    EXPECT_EQ(tone.row.substr(static_cast<size_t>(c.column - 1), message.size()), message) << tone.row;
    EXPECT_EQ(tone.attr(c.column), kRed);
  }
}

// Every page of every section of the English description, as the viewer shows it after HELP on
// the section's item and ROLL UP until the end: each shown line is its record of MTFSIMUL_EN.HLP.
TEST(EnglishEdition, TheViewerPagesThroughEveryEnglishPage) {
  EditionScope english(text::edition::english);
  const std::string file = read_bytes(std::string(MTF_BIN_DIR) + "/MTFSIMUL_EN.HLP");
  ASSERT_FALSE(file.empty());
  constexpr int kShownRows = 17;  // rows 2-18 between the frame's lines
  int first_record = kHelpFirstSectionRecord;
  for (int section = 1; section <= kHelpSectionCount; ++section) {
    const int lines = kHelpSectionSpans[section - 1] - 1;
    std::string keys;
    for (int k = 1; k < section; ++k) keys += "DOWN ";
    keys += "HELP";
    std::vector<std::string> seen;  // the records shown, in order, over all pages
    std::string previous;
    // ROLL UP until the page stays put at the section's end (a section has at most 5 pages).
    for (int page = 0; page < 6; ++page) {
      SCOPED_TRACE("section " + std::to_string(section) + ", keys " + keys);
      ScenarioResult r = run_scenario(keys, mtfsimul_main);
      if (r.text() == previous) break;
      previous = r.text();
      ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
      EXPECT_EQ(japanese_cells(r.machine()), std::vector<std::string>{});
      EXPECT_EQ(r.row(20).substr(1, 35), "Description shown  [ESC],[HELP]Back");
      for (int row = 2; row <= 1 + std::min(lines, kShownRows); ++row) {
        const std::string shown = r.row(row);
        bool found = false;
        for (int k = 0; k < lines && !found; ++k) {
          const std::string record =
              file.substr(static_cast<size_t>(first_record + k - 1) * kHelpRecordBytes, kHelpRecordBytes);
          if (shown.substr(1, kHelpRecordBytes) == record) {
            found = true;
            if (std::find(seen.begin(), seen.end(), record) == seen.end()) seen.push_back(record);
          }
        }
        EXPECT_TRUE(found) << "row " << row << ": " << shown;
      }
      keys += " ROLLUP";
    }
    // Every shown record of the section came up on some page (blank records count once).
    std::vector<std::string> distinct;
    for (int k = 0; k < lines; ++k) {
      const std::string record =
          file.substr(static_cast<size_t>(first_record + k - 1) * kHelpRecordBytes, kHelpRecordBytes);
      if (std::find(distinct.begin(), distinct.end(), record) == distinct.end()) distinct.push_back(record);
    }
    EXPECT_EQ(seen.size(), distinct.size()) << "section " << section;
    first_record += kHelpSectionSpans[section - 1];
  }
}

// The graphs are English in both editions: a plot of the English edition is byte for byte the
// Japanese edition's golden stream.
TEST(EnglishEdition, PlotsAreThoseOfTheJapaneseEdition) {
  EditionScope english(text::edition::english);
  struct Case {
    const char* golden;
    bool optiwav;
    const char* keys;  // to the plot on the parallel port, A4 paper and character size 2.5
  } cases[] = {
      {"plot_model_a4_cs2.5.hpgl", false, "RETURN RETURN RETURN DOWN DOWN DOWN RETURN DOWN DOWN RETURN"},
      {"plot_square_wave_a4_cs2.5.hpgl", false, "DOWN RETURN DOWN DOWN RETURN DOWN DOWN RETURN"},
      {"plot_coltman_a4_cs2.5.hpgl", false,
       "DOWN DOWN RETURN HOME \"4\" RETURN RETURN DOWN RETURN DOWN DOWN RETURN"},
      {"optiwav_family_b5.hpgl", true, "RETURN RETURN DOWN DOWN RETURN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    ScenarioResult r = run_scenario(c.keys, c.optiwav ? optiwav_main : mtfsimul_main);
    ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
    const std::string golden = read_bytes(golden_path(c.golden));
    ASSERT_FALSE(golden.empty());
    EXPECT_TRUE(r.machine().printer_output == golden) << "the English plot differs from the golden";
  }
}

// A hard copy (COPY) prints the English screen, and differs from the Japanese edition's copy of
// the same screen only in the text rows whose texts differ.
TEST(EnglishEdition, AHardCopyDiffersFromTheJapaneseOnlyInTheRowsOfOtherTexts) {
  constexpr int kNecPr = 0;  // the family in force without a settings file
  for (const char* keys : {"", "DOWN DOWN RETURN RETURN RETURN ", "DOWN DOWN DOWN DOWN RETURN "}) {
    SCOPED_TRACE(std::string("keys: ") + keys);
    std::string copies[2];
    std::vector<std::string> rows[2];
    for (int e = 0; e < 2; ++e) {
      EditionScope edition(e == 0 ? text::edition::japanese : text::edition::english);
      ScenarioResult r = run_scenario(std::string(keys) + "COPY", mtfsimul_main);
      ASSERT_EQ(r.status, headless::kStatusScriptUsedUp) << r.error;
      copies[e] = printer_bytes(r.machine());
      ASSERT_TRUE(is_hard_copy(copies[e], kNecPr, 20));
      for (int row = 1; row <= 20; ++row) rows[e].push_back(r.row(row));
      // The English page is the English screen, dot for dot.
      const PrintedPage page = decode_one_page(copies[e]);
      const std::vector<uint32_t> screen = r.picture();
      ASSERT_EQ(page.width * page.height, 640 * 400);
      int differing = 0;
      for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) differing += page.at(x, y) != (screen[y * 640 + x] != 0);
      EXPECT_EQ(differing, 0);
    }
    int rows_differing = 0;
    for (int row = 1; row <= 20; ++row) {
      bool bands_equal = true;
      for (int band = 1; band <= 4; ++band)
        bands_equal =
            bands_equal && band_data(copies[0], kNecPr, row, band) == band_data(copies[1], kNecPr, row, band);
      const bool texts_equal = rows[0][row - 1] == rows[1][row - 1];
      EXPECT_EQ(bands_equal, texts_equal)
          << "row " << row << ": " << rows[0][row - 1] << " / " << rows[1][row - 1];
      rows_differing += !texts_equal;
    }
    EXPECT_GT(rows_differing, 0);
  }
}

}  // namespace
