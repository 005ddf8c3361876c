// mtfcalc's usage texts and the two spellings of an option's value.
#include "mtfcalc/mtfcalc_usage.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "mtfcalc/mtfcalc_options.h"
#include "mtfcalc/mtfcalc_run.h"

// A command's help can be reached as COMMAND --help and as help COMMAND, and both must print what
// mtfcalc_usage returns. -h must equal --help.
TEST(MtfcalcUsage, HelpOverallAndPerCommandOnStandardOutput) {
  const MtfcalcRun overall = run_mtfcalc({"--help"});
  EXPECT_EQ(overall.status, kMtfcalcDone);
  EXPECT_EQ(overall.err, "");
  EXPECT_EQ(overall.out.rfind("usage: mtfcalc COMMAND [OPTIONS]\n", 0), 0u);
  for (const char* command : {"model", "square", "coltman", "table", "ctf2mtf", "fit", "sweep"}) {
    SCOPED_TRACE(command);
    // The leading newline and indent with the trailing space tie the match to an entry of the
    // command list, so a mention of the word within a sentence does not count.
    EXPECT_NE(overall.out.find(std::string("\n  ") + command + " "), std::string::npos);
    // The --a 0.5 ahead of --help shows that help still wins when another option has come first.
    const MtfcalcRun own = run_mtfcalc({command, "--a", "0.5", "--help"});
    EXPECT_EQ(own.status, kMtfcalcDone);
    EXPECT_EQ(own.out, mtfcalc::mtfcalc_usage(command));
    EXPECT_EQ(own.out.rfind(std::string("usage: mtfcalc ") + command, 0), 0u);
    EXPECT_EQ(run_mtfcalc({"help", command}).out, own.out);
  }
  EXPECT_EQ(run_mtfcalc({"-h"}).out, overall.out);
  EXPECT_NE(overall.out.find("Exit status: 0 done; 2 a bad argument or input file"), std::string::npos);
}

// Checked in two ways: the table pins the exact wording of chosen options, then a scan over the
// usage texts requires a default or "(required)" for their options. The same option may differ by
// command, as --to does with 5 for coltman and 20 for model.
TEST(MtfcalcUsage, EveryOptionSaysItsDefault) {
  const struct {
    const char* command;
    const char* line;
  } lines[] = {
      {"coltman", "  --a A               model scale A in mm (default 0.3)\n"},
      {"coltman", "  --b B               model exponent B, 0 or more (default 2.0)\n"},
      {"coltman", "  --terms N           terms of the series, 0 to 25 (default 1)\n"},
      {"coltman", "  --to T              highest frequency in c/mm (default 5)\n"},
      {"model", "  --to T              highest frequency in c/mm (default 20)\n"},
      {"model",
       "  --points P          number of samples, 1 to 1000000000; 1 to 1000000 with a --model of the "
       "library\n"},
      {"sweep", "  --points P          number of samples, 1 to 1000000 (default 150)\n"},
      {"ctf2mtf", "  --terms N           terms of the series, 0 to 25 (default 25)\n"},
      {"fit",
       "  --kind ctf|mtf      the data are a square-wave response (ctf) or an MTF (mtf) (default ctf)\n"},
      {"sweep", "  --terms LIST        term counts, 0 to 25 (default 1:25:1)\n"},
  };
  for (const auto& l : lines)
    EXPECT_NE(mtfcalc::mtfcalc_usage(l.command).find(l.line), std::string::npos) << l.line;
  for (const char* command : {"model", "square", "coltman", "table", "ctf2mtf", "fit", "sweep"}) {
    std::istringstream usage(mtfcalc::mtfcalc_usage(command));
    for (std::string line; std::getline(usage, line);)
      if (line.rfind("  --", 0) == 0 && line.find("--help") == std::string::npos) {
        // An entry is its option line plus the continuation lines below it. The two marker tests
        // come before getline in the condition, so an entry that already shows its default on the
        // first line reads no further. Otherwise lines are joined until a marker appears, the next
        // option begins or the text ends.
        std::string option_text = line;
        // A description may go on over the following lines.
        while (option_text.find("(default") == std::string::npos &&
               option_text.find("(required)") == std::string::npos && std::getline(usage, line) &&
               line.rfind("  --", 0) != 0)
          option_text += line;
        EXPECT_TRUE(option_text.find("(default") != std::string::npos ||
                    option_text.find("(required)") != std::string::npos)
            << command << ": " << option_text;
      }
  }
}

// Both spellings must give the same output from a whole run. The list forms are then checked on
// the parser itself, where the values can be seen directly.
TEST(MtfcalcUsage, ValueAfterAnEqualsSignOrAsTheNextArgument) {
  const MtfcalcRun spaced = run_mtfcalc({"coltman", "--a", "0.25", "--b", "3", "--terms", "7", "--to", "4"});
  const MtfcalcRun joined = run_mtfcalc({"coltman", "--a=0.25", "--b=3", "--terms=7", "--to=4"});
  ASSERT_EQ(spaced.status, kMtfcalcDone) << spaced.err;
  EXPECT_EQ(joined.status, kMtfcalcDone) << joined.err;
  EXPECT_EQ(joined.out, spaced.out);
  // A comma list is taken as typed, and START:STOP:STEP includes its stop: 0:25:5 gives 0, 5, 10,
  // 15, 20, 25. Steps of 0.25 are exact in binary, so that list can be compared with ==.
  const mtfcalc::parsed_mtfcalc_options lists =
      mtfcalc::parse_mtfcalc_options({"sweep", "--a=0.1,0.2", "--b", "0:1:0.25", "--terms=0:25:5"});
  // The options must be present before they are dereferenced, so a refused parse ends the test
  // here and shows the parser's message.
  ASSERT_TRUE(lists.options) << lists.message;
  EXPECT_EQ(lists.options->a_list, (std::vector<double>{0.1, 0.2}));
  EXPECT_EQ(lists.options->b_list, (std::vector<double>{0.0, 0.25, 0.5, 0.75, 1.0}));
  EXPECT_EQ(lists.options->terms_list, (std::vector<int32_t>{0, 5, 10, 15, 20, 25}));
  // A step that reaches the end only up to rounding still takes it: 0.05 to 1.0 is 20 values.
  const mtfcalc::parsed_mtfcalc_options steps =
      mtfcalc::parse_mtfcalc_options({"sweep", "--a", "0.05:1.0:0.05"});
  ASSERT_TRUE(steps.options) << steps.message;
  ASSERT_EQ(steps.options->a_list.size(), 20u);
  // The count must be exact, but the last value may differ from 1.0 by a few units in the last
  // place.
  EXPECT_DOUBLE_EQ(steps.options->a_list.back(), 1.0);
}
