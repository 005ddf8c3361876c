// The settings and description files where they are not plain files, where saving meets links,
// read-only directories and failing writes, and the round trip of every readable line 2.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "device/sjis.h"
#include "settings_test_support.h"
#include "shell/description_viewer.h"
#include "shell/settings_field.h"
#include "shell/settings_file.h"
#include "shell/settings_records.h"
#include "shell/shell_state.h"
#include "support/fresh_run.h"
#include "support/layers.h"
#include "ui/ui_state.h"

namespace {

const std::string kOldFile = "    5\r\n 3.75\r\n    1\r\n    2\r\n 9600\r\n    7\r\n    2\r\n    1\r\n";
const std::string kNewFile = "    2\r\n 4.00\r\n    0\r\n    2\r\n 9600\r\n    7\r\n    2\r\n    1\r\n";

struct Settings {
  paper_size_code paper_size = static_cast<paper_size_code>(-7);
  float char_size = -7.0f;
  dot_printer_family printer_family = static_cast<dot_printer_family>(-7);
};

Settings read_back(const std::string& path) {
  Settings s;
  read_settings(path, s.paper_size, s.char_size, s.printer_family);
  return s;
}

std::vector<std::string> entries(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
    closedir(d);
  }
  return names;
}

// Runs body in a child process and returns its exit status (body's result: 1 true, 0 false).
int in_child(const std::function<bool()>& body) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body() ? 1 : 0);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SettingsFileSafety : public ::testing::Test {
 protected:
  FreshRun run;
  std::string dir = make_scratch_dir();
  std::string path = dir + "/MTFSIMUL.DEF";
  void SetUp() override { serial_settings() = {2, 9600, 7, 2, 1}; }
};

// In place of MTFSIMUL.DEF: a FIFO nobody writes, a link to an endless device, a directory, a
// loop of links. None blocks the reader or is replaced, and saving says it made no record.
TEST_F(SettingsFileSafety, WhatIsNoRegularFileIsNeitherReadNorWritten) {
  const std::string fifo = dir + "/fifo", zero_link = dir + "/zero", directory = dir + "/directory",
                    loop = dir + "/loop";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
  ASSERT_EQ(symlink("/dev/zero", zero_link.c_str()), 0);
  ASSERT_EQ(mkdir(directory.c_str(), 0777), 0);
  ASSERT_EQ(symlink("loop", loop.c_str()), 0);
  for (const std::string& place : {fifo, zero_link, directory, loop}) {
    serial_settings() = {-7, -7, -7, -7, -7};
    const Settings s = read_back(place);  // returns at once, with every default
    EXPECT_EQ(s.paper_size, 1) << place;
    EXPECT_FLOAT_EQ(s.char_size, 2.5f) << place;
    EXPECT_EQ(serial_settings().serial_baud, 2400) << place;
    EXPECT_FALSE(write_settings(place, kPaperA3, 4.0f, kNecPrFamily)) << place;
  }
  struct stat status {};
  ASSERT_EQ(lstat(fifo.c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
  ASSERT_EQ(lstat(zero_link.c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  ASSERT_EQ(lstat(directory.c_str(), &status), 0);
  EXPECT_TRUE(S_ISDIR(status.st_mode));
  EXPECT_EQ(entries(dir).size(), 4u);  // no temporary file left anywhere
}

// A file that cannot be a settings file is read no further than its first line that is too
// long for one: a 16 GB sparse file without line ends is refused at once, and a line of 300
// bytes gives its own and every later line's default even though it starts with a field.
TEST_F(SettingsFileSafety, ALineLongerThanAnyFieldStopsTheReader) {
  {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "    5", 5), 5);
    ASSERT_EQ(ftruncate(fd, off_t{16} << 30), 0);  // sparse: NUL bytes to 16 GB
    close(fd);
  }
  serial_settings() = {-7, -7, -7, -7, -7};
  Settings s = read_back(path);
  EXPECT_EQ(s.paper_size, 1);
  EXPECT_EQ(serial_settings().serial_baud, 2400);
  struct Case {
    std::string text;
    int32_t paper_size;
    float char_size;
  };
  const Case cases[] = {
      {"    5" + std::string(295, ' ') + "\r\n 3.75\r\n", 1, 2.5f},
      {"    5\r\n 3.75" + std::string(300, 'x') + "\r\n", 5, 2.5f},
      {"    5" + std::string(250, ' ') + "\r\n 3.75\r\n", 5, 3.75f},  // 256 bytes with its CR: a line
  };
  for (const Case& c : cases) {
    write_file(path, c.text);
    s = read_back(path);
    EXPECT_EQ(s.paper_size, c.paper_size) << c.text.size();
    EXPECT_FLOAT_EQ(s.char_size, c.char_size) << c.text.size();
  }
}

TEST_F(SettingsFileSafety, HelpOnADescriptionFileThatIsAFifoSaysThereIsNone) {
  const std::string fifo = dir + "/MTFSIMUL.HLP";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
  help_section() = 1;
  show_description(fifo);
  EXPECT_EQ(run.host.tones(), std::vector<int>{1500});
}

TEST_F(SettingsFileSafety, SavingGoesThroughALinkToItsTarget) {
  const std::string target_dir = dir + "/elsewhere";
  ASSERT_EQ(mkdir(target_dir.c_str(), 0755), 0);
  const std::string target = target_dir + "/settings.txt";
  write_file(target, kOldFile);
  ASSERT_EQ(chmod(target.c_str(), 0600), 0);
  ASSERT_EQ(symlink("elsewhere/settings.txt", (dir + "/link").c_str()), 0);
  ASSERT_EQ(symlink("link", path.c_str()), 0);  // a link to a link, relative
  EXPECT_TRUE(write_settings(path, kPaperA3, 4.0f, kNecPrFamily));
  EXPECT_EQ(read_file(target), kNewFile);
  struct stat status {};
  ASSERT_EQ(lstat(path.c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  ASSERT_EQ(stat(target.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  EXPECT_EQ(entries(target_dir), std::vector<std::string>{"settings.txt"});
  EXPECT_EQ(entries(dir).size(), 3u);

  // A dangling link: the file it names is created.
  ASSERT_EQ(unlink(target.c_str()), 0);
  EXPECT_TRUE(write_settings(path, kPaperA3, 4.0f, kNecPrFamily));
  EXPECT_EQ(read_file(target), kNewFile);
}

// A user who may write the file but not its directory (root drops to nobody for this).
TEST_F(SettingsFileSafety, AWritableFileInAReadOnlyDirectoryIsRewrittenInPlace) {
  char base[] = "/tmp/mtf_readonly_XXXXXX";
  ASSERT_NE(mkdtemp(base), nullptr);
  ASSERT_EQ(chmod(base, 0755), 0);
  const std::string locked = std::string(base) + "/locked";
  ASSERT_EQ(mkdir(locked.c_str(), 0755), 0);
  const std::string file = locked + "/MTFSIMUL.DEF";
  write_file(file, std::string(300, 'x'));  // longer than the new contents: cut to them
  ASSERT_EQ(chmod(file.c_str(), 0666), 0);
  ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
  const int saved = in_child([&] {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return false;
    // The directory refuses a new file: only then is the in-place rewrite what saves.
    const std::string probe = locked + "/probe";
    if (open(probe.c_str(), O_WRONLY | O_CREAT, 0600) >= 0) return false;
    return write_settings(file, kPaperA3, 4.0f, kNecPrFamily);
  });
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(read_file(file), kNewFile);
  EXPECT_EQ(entries(locked), std::vector<std::string>{"MTFSIMUL.DEF"});
  chmod(locked.c_str(), 0755);
  unlink(file.c_str());
  rmdir(locked.c_str());
  rmdir(base);
}

// The disk gives out after 20 bytes of the new file (a file-size limit): the old file stays
// byte for byte and no temporary file is left.
TEST_F(SettingsFileSafety, AWriteThatFailsHalfWayLeavesTheOldFile) {
  write_file(path, kOldFile);
  const int saved = in_child([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{20, 20};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return true;
    return write_settings(path, kPaperA3, 4.0f, kNecPrFamily);
  });
  EXPECT_EQ(saved, 0);  // reported as not written
  EXPECT_EQ(read_file(path), kOldFile);
  EXPECT_EQ(entries(dir), std::vector<std::string>{"MTFSIMUL.DEF"});
}

// Every line 2 over these characters that the reader accepts is recorded in five columns that
// read back as the same value.
TEST(SettingsRoundTrip, EveryReadableCharacterSizeIsRecordedAsItself) {
  const std::string alphabet = " 0159.E-+D";
  std::string field(5, ' ');
  int accepted = 0;
  for (int code = 0; code < 100000; ++code) {
    for (int i = 0, c = code; i < 5; ++i, c /= 10)
      field[static_cast<size_t>(i)] = alphabet[static_cast<size_t>(c % 10)];
    float value = 0.0f;
    if (!read_real_field(field, value)) continue;
    ++accepted;
    const std::string recorded = real_field_text(value);
    float back = -1.0f;
    ASSERT_EQ(recorded.size(), 5u) << '"' << field << '"';
    ASSERT_TRUE(read_real_field(recorded, back)) << '"' << field << "\" recorded as \"" << recorded << '"';
    ASSERT_EQ(back, value) << '"' << field << "\" recorded as \"" << recorded << '"';
  }
  EXPECT_GT(accepted, 1000);
}

struct RecordedCase {
  const char* line;   // line 2 as hand-edited
  const char* field;  // what saving writes for it
};

TEST_F(SettingsFileSafety, AnOutsizeCharacterSizeKeepsItsLineAndTheLinesAfterIt) {
  const RecordedCase cases[] = {
      {"99999", "99999"}, {" 3.75", " 3.75"}, {"99E36", "99E36"}, {"1E+38", " 1E38"},
      {" 1E10", " 1E10"}, {"1E-30", "1E-30"}, {"2.567", "2.567"}, {"-9999", "-9999"},
  };
  for (const RecordedCase& c : cases) {
    write_file(path, std::string("    5\r\n") + c.line +
                         "\r\n    1\r\n    3\r\n 1200\r\n    7\r\n    2\r\n    2\r\n");
    Settings s = read_back(path);
    const float value = s.char_size;
    ASSERT_TRUE(write_settings(path, s.paper_size, s.char_size, s.printer_family));
    EXPECT_EQ(read_file(path), std::string("    5\r\n") + c.field +
                                   "\r\n    1\r\n    3\r\n 1200\r\n    7\r\n    2\r\n    2\r\n")
        << c.line;
    serial_settings() = {};
    s = read_back(path);
    EXPECT_EQ(s.char_size, value) << c.line;
    EXPECT_EQ(s.printer_family, 1) << c.line;
    EXPECT_EQ(serial_settings().serial_parity, 2) << c.line;
  }
}

}  // namespace
