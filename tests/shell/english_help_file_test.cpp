// The English edition's description file, MTFSIMUL_EN.HLP from data/MTFSIMUL_EN.txt: the records
// and sections of the Japanese file, pure ASCII, and the numbers it quotes are the program's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "core/mtf_model.h"
#include "core/square_wave.h"
#include "settings_test_support.h"
#include "shell/description_viewer.h"
#include "support/coltman_screen_error.h"
#include "support/layers.h"

namespace {

const std::string kEnglishFile = std::string(MTF_BIN_DIR) + "/MTFSIMUL_EN.HLP";
const std::string kJapaneseFile = std::string(MTF_BIN_DIR) + "/MTFSIMUL.HLP";

std::string record(const std::string& file, int k) {
  return file.substr(static_cast<size_t>(k - 1) * kHelpRecordBytes, kHelpRecordBytes);
}

// The shown records of every section, one line each, blanks at the end removed.
std::string shown_text(const std::string& file) {
  std::string text;
  int start = kHelpFirstSectionRecord;
  for (int k = 0; k < kHelpSectionCount; ++k) {
    for (int i = 0; i < kHelpSectionSpans[k] - 1; ++i) {
      std::string line = record(file, start + i);
      while (!line.empty() && line.back() == ' ') line.pop_back();
      text += line + "\n";
    }
    start += kHelpSectionSpans[k];
  }
  return text;
}

std::string fixed(double value, int decimals) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

TEST(EnglishHelpFile, SameRecordsAndSectionsAsTheJapaneseFile) {
  const std::string english = read_file(kEnglishFile);
  const std::string japanese = read_file(kJapaneseFile);
  int total = 1;
  for (int32_t span : kHelpSectionSpans) total += span;
  ASSERT_EQ(english.size(), static_cast<size_t>(total * kHelpRecordBytes));
  EXPECT_EQ(english.size(), japanese.size());
  // Each section opens with its title in brackets, as the Japanese one does, and closes blank.
  const char* titles[] = {" [Transfer function (MTF)]",
                          " [Square-wave response]",
                          " [Coltman's equation]",
                          " [Plotter output]",
                          " [Settings]",
                          " [Description]",
                          " [Exit]"};
  int start = kHelpFirstSectionRecord;
  for (int k = 0; k < kHelpSectionCount; ++k) {
    EXPECT_EQ(record(english, start).find(titles[k]), 0u) << "section " << k + 1;
    EXPECT_EQ(record(english, start + kHelpSectionSpans[k] - 1), std::string(kHelpRecordBytes, ' '))
        << "closing record of section " << k + 1;
    start += kHelpSectionSpans[k];
  }
  // Printable ASCII only; no backslash or tilde (the machine's font has a yen sign and an
  // overline there).
  for (int k = 1; k <= total; ++k) {
    const std::string r = record(english, k);
    for (size_t i = 0; i < r.size(); ++i) {
      const auto c = static_cast<unsigned char>(r[i]);
      EXPECT_TRUE(c >= 0x20 && c < 0x7F && c != '\\' && c != '~')
          << "record " << k << " byte " << i + 1 << " is " << static_cast<int>(c);
    }
  }
}

TEST(EnglishHelpFile, QuotesTheNumbersTheProgramComputes) {
  const std::string text = shown_text(read_file(kEnglishFile));
  auto quotes = [&](const std::string& what) {
    EXPECT_NE(text.find(what), std::string::npos) << "MTFSIMUL_EN.txt should say: " << what;
  };
  EXPECT_EQ(coltman_screen_error(1, true), "0.1530");
  quotes("A = 0.3, B = 2.0: YES 1 term " + coltman_screen_error(1, true) + ", 25 terms " +
         coltman_screen_error(25, true) + "; NO " + coltman_screen_error(1, false) + ", " +
         coltman_screen_error(25, false) + ".");

  // The model at A = 0.3: where it is one half for B = 1, 2, 4, 8, and its values at 5 and 10 c/mm
  // for the start value B = 2.
  const double a = 0.3, b = 2.0;
  std::string halves;
  for (double exponent : {1.0, 2.0, 4.0, 8.0}) {
    double low = 0.0, high = 20.0;
    for (int i = 0; i < 200; ++i) {
      const double middle = (low + high) / 2;
      (core::mtf_model(a, exponent, middle) > 0.5 ? low : high) = middle;
    }
    halves += (halves.empty() ? "" : ", ") + fixed(low, 2);
  }
  quotes("M = 0.5 at " + halves + " c/mm for B = 1, 2, 4, 8");
  quotes("about " + fixed(core::mtf_model(a, b, 5.0), 3) + " at 5 c/mm and " +
         fixed(core::mtf_model(a, b, 10.0), 4) + " at 10 c/mm");
  // The square-wave example of section 2.
  quotes("(f = 0.5: M = " + fixed(core::mtf_model(a, b, 0.5), 3) +
         ", S = " + fixed(core::square_wave_response(a, b, 0.5), 3) + ")");
  // The limits the screens keep.
  quotes("(0-25; more is refused;");
}

}  // namespace
