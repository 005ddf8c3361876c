/*
 * Checks opening and closing real files, finding the running program's directory, and the time
 * that sounds and waits take on the simulated machine's clock. The file calls report through
 * reference arguments: a positive handle with error 0, or handle 0 with an errno code.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "device/files.h"
#include "device/timer.h"
#include "support/fresh_run.h"
#include "support/layers.h"

namespace {

std::string make_file(const std::string& name) {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path) << "1\n";
  return path;
}

TEST(FileOpen, OpensAnExistingFileForReadingAndWriting) {
  FreshRun run;
  const std::string path = make_file("files_test_present.DEF");
  // Both outputs start at values the call must replace, so an untouched argument cannot pass.
  int handle = 0, error = -1;
  file_open(path + "      ", handle, error);  // blank-padded as a fixed-length text
  EXPECT_GT(handle, 0);
  EXPECT_EQ(error, 0);
  file_close(handle, error);
  EXPECT_EQ(error, 0);
  // The first close released the descriptor, so closing the same handle again reports EBADF.
  file_close(handle, error);
  EXPECT_EQ(error, EBADF);
  std::remove(path.c_str());
}

TEST(FileOpen, MissingFileFailsWithItsErrorCode) {
  FreshRun run;
  int handle = -1, error = 0;
  file_open(::testing::TempDir() + "files_test_missing.DEF", handle, error);
  EXPECT_EQ(handle, 0);
  EXPECT_EQ(error, ENOENT);
  file_open("", handle, error);
  EXPECT_EQ(handle, 0);
  EXPECT_NE(error, 0);
}

TEST(FileOpen, ReadOnlyFileFails) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser may write to any file";
  FreshRun run;
  const std::string path = make_file("files_test_readonly.DEF");
  chmod(path.c_str(), 0444);
  int handle = -1, error = 0;
  file_open(path, handle, error);
  EXPECT_EQ(handle, 0);
  EXPECT_EQ(error, EACCES);
  std::remove(path.c_str());
}

TEST(ProgramDirectory, IsTheWholeDirectoryOfTheRunningProgram) {
  FreshRun run;
  std::string directory;
  int length = -1;
  program_directory(directory, length);
  EXPECT_EQ(length, static_cast<int>(directory.size()));
  ASSERT_FALSE(directory.empty());
  EXPECT_NE(directory.back(), '/');
  struct stat st;
  // Adding the program's name finds the file only if the directory came back uncut and without a
  // closing slash.
  EXPECT_EQ(stat((directory + "/test_device").c_str(), &st), 0) << directory;
}

TEST(Beep, ShortIsAClickLongerSoundsItsTicks) {
  FreshRun run;
  beep(10);
  EXPECT_EQ(run.machine.now_ms(), 0u);
  // The clock runs on through the test: 0 ms after the click, 300 after this tone, 550 after the
  // wait. The host still records the requested 305.
  beep(305);
  EXPECT_EQ(run.machine.now_ms(), 300u);
  EXPECT_EQ(run.host.tones(), (std::vector<int>{10, 305}));
  wait_ms(250);
  EXPECT_EQ(run.machine.now_ms(), 550u);
}

}  // namespace
