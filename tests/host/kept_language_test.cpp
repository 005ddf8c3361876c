// The edition kept for later starts: where its file is, a round trip through it, and the files
// in its place that are passed over (missing, a FIFO, a directory, a long file).
#include "host/kept_language.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(KeptLanguage, FileIsInTheUsersConfigurationDirectory) {
  EXPECT_EQ(host::kept_language_path("/x/config", "/home/u"), "/x/config/mtfsimul/language");
  EXPECT_EQ(host::kept_language_path("", "/home/u"), "/home/u/.config/mtfsimul/language");
  EXPECT_EQ(host::kept_language_path("relative", "/home/u"), "/home/u/.config/mtfsimul/language");
  EXPECT_EQ(host::kept_language_path("", ""), "");
}

TEST(KeptLanguage, KeptWordReadsBackAndItsDirectoryIsTheUsersOwn) {
  const fs::path root = fs::path(testing::TempDir()) / "kept_language";
  fs::remove_all(root);
  const std::string path = host::kept_language_path((root / "config").string(), "");
  EXPECT_EQ(host::read_kept_language(path), "");  // nothing kept yet
  ASSERT_EQ(host::keep_language(path, "en"), "");
  EXPECT_EQ(host::read_kept_language(path), "en");
  struct stat status {};
  ASSERT_EQ(::stat((root / "config" / "mtfsimul").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  ASSERT_EQ(host::keep_language(path, "ja"), "");  // replaced, nothing left beside it
  EXPECT_EQ(host::read_kept_language(path), "ja");
  EXPECT_EQ(std::distance(fs::directory_iterator(root / "config" / "mtfsimul"), fs::directory_iterator()), 1);

  std::ofstream(path) << "  en \r\n";  // written by hand
  EXPECT_EQ(host::read_kept_language(path), "en");
  std::ofstream(path) << std::string(100, 'e');
  EXPECT_EQ(host::read_kept_language(path), "");
  fs::remove(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);  // not waited on
  EXPECT_EQ(host::read_kept_language(path), "");
  fs::remove(path);
  fs::create_directory(path);
  EXPECT_EQ(host::read_kept_language(path), "");
  EXPECT_NE(host::keep_language(path, "en"), "");  // a directory in its place: not replaced
  EXPECT_EQ(host::keep_language("", "en"), "no home directory to keep it in");
  fs::remove_all(root);
}

}  // namespace
