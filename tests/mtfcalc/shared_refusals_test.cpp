// The refusals mtfcalc shares with the Python module (tests/mtfcalc/refusal_cases.txt, which
// tests/python/test_shared_refusals.py runs against the module): each bad input refused with
// status 2, nothing on standard output and exactly the table's line on standard error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mtfcalc/mtfcalc_run.h"

namespace {

// One case of the table. The expected error line is "mtfcalc: ", place, ": ", refusal. The word
// FILE in place and arguments stands for the path of the file built from file_lines.
struct SharedRefusal {
  int line = 0;  // of the table, for the failure message
  std::string refusal, place, arguments;
  std::vector<std::string> file_lines;
  bool python = false;
};

// Reads "key: value" lines, skipping blank ones and those starting with #. A refusal line opens a
// case and the other keys add to the latest one through back(), so refusal must come first in each
// case.
std::vector<SharedRefusal> read_cases() {
  std::ifstream in(std::string(MTF_SOURCE_DIR) + "/tests/mtfcalc/refusal_cases.txt");
  std::vector<SharedRefusal> cases;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    // The split is at the first ": ", so a value may itself contain a colon and a space.
    const size_t colon = line.find(": ");
    const std::string key = line.substr(0, colon), value = line.substr(colon + 2);
    if (key == "refusal") {
      cases.push_back({number, value, {}, {}, {}, false});
    } else if (key == "mtfcalc") {
      const size_t bar = value.find(" | ");
      cases.back().place = value.substr(0, bar);
      cases.back().arguments = value.substr(bar + 3);
    } else if (key == "file") {
      cases.back().file_lines.push_back(value);
    } else if (key == "python") {
      cases.back().python = true;
    } else {
      ADD_FAILURE() << "refusal_cases.txt:" << number << ": " << line;
    }
  }
  return cases;
}

// \xNN as the byte it names.
std::string with_bytes(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Both digits must be present: \x41 takes four characters, three skipped here and one by the
    // loop. A shorter tail is copied as it stands.
    if (text.compare(i, 2, "\\x") == 0 && i + 3 < text.size()) {
      out += static_cast<char>(std::strtol(text.substr(i + 2, 2).c_str(), nullptr, 16));
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The search goes on after the inserted text, so a replacement that contains the searched word
// cannot loop for ever.
std::string replaced(std::string text, const std::string& what, const std::string& by) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + by.size()))
    text.replace(at, what.size(), by);
  return text;
}

}  // namespace

TEST(SharedRefusals, MtfcalcRefusesEachCaseWithTheTablesWords) {
  const std::vector<SharedRefusal> cases = read_cases();
  // A table that could not be opened yields no cases, and the loop would then pass without testing
  // anything.
  ASSERT_GE(cases.size(), 20u);
  for (const SharedRefusal& c : cases) {
    SCOPED_TRACE("refusal_cases.txt:" + std::to_string(c.line) + ": " + c.refusal);
    EXPECT_TRUE(c.python) << "a case without its Python call";
    ASSERT_FALSE(c.arguments.empty()) << "a case without its mtfcalc arguments";
    std::string text;
    for (const std::string& line : c.file_lines) text += line + "\n";
    // The same name is rewritten for each case, and a case with no file lines gets an empty file.
    const std::string path = temp_file("shared_refusal.csv", text);
    std::vector<std::string> args;
    std::istringstream words(c.arguments);
    // Words are split before the bytes are decoded and FILE is replaced, so an argument can hold a
    // space written as \x20, and a path with spaces stays one argument.
    for (std::string word; words >> word;) args.push_back(replaced(with_bytes(word), "FILE", path));
    const MtfcalcRun r = run_mtfcalc(args);
    EXPECT_EQ(r.status, kMtfcalcBadArguments);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "mtfcalc: " + replaced(c.place, "FILE", path) + ": " + c.refusal + "\n");
  }
}
