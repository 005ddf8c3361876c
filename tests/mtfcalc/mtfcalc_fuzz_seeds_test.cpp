// The fuzz corpus of mtfcalc's arguments holds a seed for every command of the table and every
// option of each command, so a new row is fuzzed from its first run.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "mtfcalc/command_table.h"
#include "mtfcalc/mtfcalc_run.h"

TEST(MtfcalcFuzzCorpus, EveryCommandAndOptionOfTheTableHasASeed) {
  // Seeds are argument vectors split at NUL bytes: the command, then its options (--name or
  // --name=value).
  std::set<std::pair<std::string, std::string>> seeded;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(MTF_SOURCE_DIR) +
                                                               "/tests/fuzz/corpus/mtfcalc_arguments")) {
    std::istringstream seed(file_text(entry.path()));
    std::string command;
    std::getline(seed, command, '\0');
    seeded.insert({command, ""});
    for (std::string arg; std::getline(seed, arg, '\0');)
      seeded.insert({command, arg.substr(0, arg.find('='))});
  }
  for (const mtfcalc::command_row& command : mtfcalc::command_table()) {
    EXPECT_TRUE(seeded.count({command.name, ""})) << "no seed for " << command.name;
    for (const mtfcalc::option_row& option : command.options)
      EXPECT_TRUE(seeded.count({command.name, option.name}))
          << "no seed for " << command.name << " " << option.name
          << " in tests/fuzz/corpus/mtfcalc_arguments";
  }
}
