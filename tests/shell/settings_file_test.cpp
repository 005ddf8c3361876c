#include "shell/settings_file.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "device/copy_printer.h"
#include "settings_test_support.h"
#include "shell/settings_field.h"
#include "shell/settings_records.h"
#include "shell/shell_state.h"
#include "support/fresh_run.h"
#include "support/layers.h"

namespace {

const std::string kDefaultFile = "    1\r\n 2.50\r\n    0\r\n    1\r\n 2400\r\n    8\r\n    1\r\n    0\r\n";

struct Settings {
  paper_size_code paper_size = static_cast<paper_size_code>(-7);
  float char_size = -7.0f;
  dot_printer_family printer_family = static_cast<dot_printer_family>(-7);
};

class SettingsFileTest : public ::testing::Test {
 protected:
  FreshRun run;
  std::string dir = make_scratch_dir();
  std::string path = dir + "/MTFSIMUL.DEF";
  Settings s;

  void SetUp() override { serial_settings() = {-7, -7, -7, -7, -7}; }
  void read() { read_settings(path, s.paper_size, s.char_size, s.printer_family); }
  void expect_serial(int32_t channel, int32_t baud, int32_t data_bits, int32_t stop_bits, int32_t parity) {
    EXPECT_EQ(serial_settings().serial_channel, channel);
    EXPECT_EQ(serial_settings().serial_baud, baud);
    EXPECT_EQ(serial_settings().serial_data_bits, data_bits);
    EXPECT_EQ(serial_settings().serial_stop_bits, stop_bits);
    EXPECT_EQ(serial_settings().serial_parity, parity);
  }
  std::vector<std::string> directory_entries() {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
      while (dirent* e = readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
      closedir(d);
    }
    return names;
  }
};

TEST_F(SettingsFileTest, NoFileGivesEveryDefault) {
  read();
  EXPECT_EQ(s.paper_size, 1);
  EXPECT_FLOAT_EQ(s.char_size, 2.5f);
  EXPECT_EQ(s.printer_family, 0);
  expect_serial(1, 2400, 8, 1, 0);
}

TEST_F(SettingsFileTest, SavingDefaultsWritesTheEightLines) {
  read();
  EXPECT_TRUE(write_settings(path, s.paper_size, s.char_size, s.printer_family));
  EXPECT_EQ(read_file(path), kDefaultFile);
  EXPECT_EQ(directory_entries(), std::vector<std::string>{"MTFSIMUL.DEF"});  // no temporary left behind
}

TEST_F(SettingsFileTest, AFullFileIsReadLineByLine) {
  write_file(path, "    5\r\n 3.75\r\n    1\r\n    2\r\n 9600\r\n    7\r\n    2\r\n    1\r\n");
  read();
  EXPECT_EQ(s.paper_size, 5);
  EXPECT_FLOAT_EQ(s.char_size, 3.75f);
  EXPECT_EQ(s.printer_family, 1);
  expect_serial(2, 9600, 7, 2, 1);
  dot_printer_family family = static_cast<dot_printer_family>(-1);
  get_copy_printer(family);
  EXPECT_EQ(family, 1);  // the hard copy is told the family read
}

TEST_F(SettingsFileTest, ThreeLinesKeepThePrintSettingsAndDefaultTheLine) {
  write_file(path, "    4\r\n 1.25\r\n    1\r\n");
  read();
  EXPECT_EQ(s.paper_size, 4);
  EXPECT_FLOAT_EQ(s.char_size, 1.25f);
  EXPECT_EQ(s.printer_family, 1);
  expect_serial(1, 2400, 8, 1, 0);
}

TEST_F(SettingsFileTest, AMalformedLineDefaultsItAndEveryLaterLine) {
  write_file(path, "    3\r\nabcde\r\n    1\r\n    2\r\n 9600\r\n    7\r\n    2\r\n    1\r\n");
  read();
  EXPECT_EQ(s.paper_size, 3);
  EXPECT_FLOAT_EQ(s.char_size, 2.5f);
  EXPECT_EQ(s.printer_family, 0);
  expect_serial(1, 2400, 8, 1, 0);
}

TEST_F(SettingsFileTest, LinesWithoutCarriageReturnAndLongLinesCountTheirFirstFiveColumns) {
  write_file(path, "    2xyz\n 1.50 junk\n    1\n    3\n 1200\n    7\n    2\n    2");
  read();
  EXPECT_EQ(s.paper_size, 2);
  EXPECT_FLOAT_EQ(s.char_size, 1.5f);
  EXPECT_EQ(s.printer_family, 1);
  expect_serial(3, 1200, 7, 2, 2);  // the last line needs no line end
}

// Neither read nor replaced, and the save says that no record was made (the settings screen's
// tone and message), as for a missing directory.
TEST_F(SettingsFileTest, AReadOnlyFileIsNeitherReadNorReplaced) {
  const std::string contents = "    5\r\n 3.75\r\n    1\r\n";
  write_file(path, contents);
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  read();
  EXPECT_EQ(s.paper_size, 1);
  EXPECT_FLOAT_EQ(s.char_size, 2.5f);
  EXPECT_EQ(s.printer_family, 0);
  EXPECT_FALSE(write_settings(path, kPaperA3, 4.0f, kEscPFamily));
  EXPECT_EQ(read_file(path), contents);
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0444u);
  EXPECT_EQ(directory_entries().size(), 1u);
}

TEST_F(SettingsFileTest, SavingReplacesOldContentsAndKeepsThePermissions) {
  write_file(path, std::string(500, 'x'));
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  serial_settings() = {3, 75, 7, 2, 2};
  EXPECT_TRUE(write_settings(path, kPaperB3, 3.75f, kEscPFamily));
  EXPECT_EQ(read_file(path), "    5\r\n 3.75\r\n    1\r\n    3\r\n   75\r\n    7\r\n    2\r\n    2\r\n");
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(SettingsFileTest, SavingIntoAMissingDirectoryDoesNothing) {
  EXPECT_FALSE(write_settings(dir + "/absent/MTFSIMUL.DEF", kPaperA4, 2.5f, kNecPrFamily));
  EXPECT_EQ(read_file(dir + "/absent/MTFSIMUL.DEF"), "<missing>");
}

TEST_F(SettingsFileTest, ALongDirectoryIsUsedWhole) {
  std::string deep = dir;
  for (int i = 0; i < 4; ++i) {
    deep += "/a_directory_name_of_some_length";
    ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
  }
  const std::string long_path = deep + "/MTFSIMUL.DEF";
  ASSERT_GT(long_path.size(), 100u);
  EXPECT_TRUE(write_settings(long_path, kPaperB5, 2.5f, kNecPrFamily));
  EXPECT_EQ(read_file(long_path).substr(0, 7), "    3\r\n");
  read_settings(long_path, s.paper_size, s.char_size, s.printer_family);
  EXPECT_EQ(s.paper_size, 3);
}

TEST_F(SettingsFileTest, WhatIsWrittenReadsBackTheSame) {
  serial_settings() = {2, 4800, 7, 2, 1};
  EXPECT_TRUE(write_settings(path, kPaperB4, 0.5f, kEscPFamily));
  serial_settings() = {};
  read();
  EXPECT_EQ(s.paper_size, 4);
  EXPECT_FLOAT_EQ(s.char_size, 0.5f);
  EXPECT_EQ(s.printer_family, 1);
  expect_serial(2, 4800, 7, 2, 1);
}

// The reading rules of one field.
struct IntegerCase {
  const char* line;
  bool ok;
  int32_t value;
};

TEST(SettingsFieldTest, IntegerFields) {
  const IntegerCase cases[] = {
      {"    1", true, 1},    {" 2400", true, 2400},     {"", true, 0},
      {"     ", true, 0},    {"1    ", true, 1},        {" 2 4 ", true, 24},
      {"   -3", true, -3},   {"  +12", true, 12},       {"99999", true, 99999},
      {"    1234", true, 1}, {"12345678", true, 12345}, {"  1.0", false, 0},
      {"abcde", false, 0},   {"  1a ", false, 0},       {"1-2  ", false, 0},
  };
  for (const IntegerCase& c : cases) {
    int32_t value = -99;
    EXPECT_EQ(read_integer_field(c.line, value), c.ok) << '"' << c.line << '"';
    if (c.ok) {
      EXPECT_EQ(value, c.value) << '"' << c.line << '"';
    }
  }
}

struct RealCase {
  const char* line;
  bool ok;
  float value;
};

TEST(SettingsFieldTest, RealFields) {
  const RealCase cases[] = {
      {" 2.50", true, 2.5f},    {"  250", true, 2.5f},  {" 3.5 ", true, 3.5f},  {"     ", true, 0.0f},
      {"", true, 0.0f},         {"    5", true, 0.05f}, {"  .50", true, 0.5f},  {" -1.5", true, -1.5f},
      {"3.75xyz", false, 0.0f}, {"2 5 0", true, 2.5f},  {"1.5E1", true, 15.0f}, {"15E+1", true, 1.5f},
      {"abcde", false, 0.0f},   {"  .  ", false, 0.0f}, {" 1.2.", false, 0.0f}, {"1.5E ", false, 0.0f},
      {"9E+99", false, 0.0f},  // beyond single precision: never an infinity
  };
  for (const RealCase& c : cases) {
    float value = -99.0f;
    EXPECT_EQ(read_real_field(c.line, value), c.ok) << '"' << c.line << '"';
    if (c.ok) {
      EXPECT_FLOAT_EQ(value, c.value) << '"' << c.line << '"';
    }
  }
}

}  // namespace
