// Where the program's files live: a build tree keeps everything beside the program, an installed
// program reads its data from PREFIX/share/mtfsimul and keeps the settings in the user's
// configuration directory, made on the first record; --settings wins over both.
#include "host/program_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "device/files.h"
#include "shell/settings_file.h"
#include "support/fresh_run.h"
#include "support/layers.h"

namespace {

// mkdtemp overwrites the six X's in the string's own buffer, so the returned text is the name of a
// directory that now exists, a new one for each call.
std::string scratch() {
  std::string base = ::testing::TempDir();
  if (base.empty() || base.back() != '/') base += '/';
  std::string pattern = base + "mtf_places_XXXXXX";
  EXPECT_NE(mkdtemp(pattern.data()), nullptr);
  return pattern;
}

void touch(const std::string& path) {
  std::ofstream(path) << "x";
}

// root comes first because members are initialised in declaration order and the other paths are
// built from it.
struct Layout {
  std::string root = scratch();
  std::string build = root + "/build/bin";       // MTFSIMUL.HLP beside the program
  std::string installed = root + "/prefix/bin";  // its data in prefix/share/mtfsimul
  std::string share = root + "/prefix/share/mtfsimul";
  std::string home = root + "/home";
  Layout() {
    // mkdir makes a single level, so parents stand before their children in the list.
    for (const std::string& d :
         {root + "/build", build, root + "/prefix", installed, root + "/prefix/share", share, home})
      ::mkdir(d.c_str(), 0755);
    // Only the help file is put in the two data places. The home directory gets none, which the
    // "no data anywhere" case relies on when it passes home as the program's directory.
    touch(build + "/MTFSIMUL.HLP");
    touch(share + "/MTFSIMUL.HLP");
  }
};

TEST(ProgramFiles, DataAndSettingsByLayoutEnvironmentAndOption) {
  Layout l;
  // The query holds the program's directory, the --settings value, XDG_CONFIG_HOME and the home
  // directory, in that order. An empty creatable means that there is no directory to be made for
  // the settings.
  struct Case {
    const char* what;
    host::ProgramFilesQuery query;
    std::string data, settings, creatable;
  };
  // This directory is never made here, so the cases also show that a settings path may name a
  // place that does not exist yet.
  const std::string xdg = l.root + "/xdg";
  const Case cases[] = {
      {"build tree", {l.build, "", xdg, l.home}, l.build, l.build + "/MTFSIMUL.DEF", ""},
      {"installed",
       {l.installed, "", xdg, l.home},
       l.share,
       xdg + "/mtfsimul/MTFSIMUL.DEF",
       xdg + "/mtfsimul"},
      {"installed, no XDG_CONFIG_HOME",
       {l.installed, "", "", l.home},
       l.share,
       l.home + "/.config/mtfsimul/MTFSIMUL.DEF",
       l.home + "/.config/mtfsimul"},
      {"installed, relative XDG_CONFIG_HOME",
       {l.installed, "", "cfg", l.home},
       l.share,
       l.home + "/.config/mtfsimul/MTFSIMUL.DEF",
       l.home + "/.config/mtfsimul"},
      {"installed, no home at all", {l.installed, "", "", ""}, l.share, l.installed + "/MTFSIMUL.DEF", ""},
      {"--settings", {l.installed, "/elsewhere/my.DEF", xdg, l.home}, l.share, "/elsewhere/my.DEF", ""},
      {"--settings in a build tree", {l.build, "my.DEF", xdg, l.home}, l.build, "my.DEF", ""},
      {"no data anywhere",
       {l.home, "", xdg, l.home},
       l.home,
       xdg + "/mtfsimul/MTFSIMUL.DEF",
       xdg + "/mtfsimul"},
  };
  for (const Case& c : cases) {
    const host::ProgramFiles f = host::locate_program_files(c.query);
    EXPECT_EQ(f.paths.at("MTFSIMUL.HLP"), c.data + "/MTFSIMUL.HLP") << c.what;
    // No layout has a font_rom.bin, so its path must come from the chosen data directory, not from
    // finding the file itself.
    EXPECT_EQ(f.paths.at("font_rom.bin"), c.data + "/font_rom.bin") << c.what;
    EXPECT_EQ(f.paths.at("MTFSIMUL.DEF"), c.settings) << c.what;
    EXPECT_EQ(f.creatable_directory, c.creatable) << c.what;
  }
}

TEST(ProgramFiles, ReadOnlyBuildTreeKeepsTheSettingsInTheConfigurationDirectory) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any directory";
  Layout l;
  ::chmod(l.build.c_str(), 0555);
  // The lookup has to run between the two mode changes, while the directory refuses new files. The
  // data still comes from the build tree; only the settings move.
  const host::ProgramFiles f = host::locate_program_files({l.build, "", l.root + "/xdg", l.home});
  ::chmod(l.build.c_str(), 0755);
  EXPECT_EQ(f.paths.at("MTFSIMUL.HLP"), l.build + "/MTFSIMUL.HLP");
  EXPECT_EQ(f.paths.at("MTFSIMUL.DEF"), l.root + "/xdg/mtfsimul/MTFSIMUL.DEF");
}

TEST(ProgramFiles, FirstRecordMakesTheConfigurationDirectoryForTheUserOnly) {
  Layout l;
  FreshRun run;
  // Neither xdg nor deeper exists, so the first record has three levels to make: xdg, deeper and
  // mtfsimul.
  run.machine.program_files = host::locate_program_files({l.installed, "", l.root + "/xdg/deeper", l.home});
  const std::string path = program_file_path("MTFSIMUL.DEF");
  ASSERT_EQ(path, l.root + "/xdg/deeper/mtfsimul/MTFSIMUL.DEF");
  ASSERT_TRUE(write_settings(path, kPaperB5, 2.5f, kEscPFamily));
  std::ifstream in(path, std::ios::binary);
  std::string first;
  std::getline(in, first);
  // getline takes the LF and leaves the CR, and binary mode keeps both as written, so this also
  // pins the CR LF line end.
  EXPECT_EQ(first, "    3\r");
  struct stat status {};
  ASSERT_EQ(::stat((l.root + "/xdg/deeper/mtfsimul").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  // Nothing else is made: a path outside the configuration directory still needs its directory.
  EXPECT_FALSE(write_settings(l.root + "/absent/MTFSIMUL.DEF", kPaperA4, 2.5f, kNecPrFamily));
}

TEST(ProgramFiles, NamesNotPlacedAreBesideTheProgram) {
  FreshRun run;
  const std::string path = program_file_path("MTFSIMUL.HLP");
  EXPECT_EQ(path, host::executable_directory() + "/MTFSIMUL.HLP");
}

}  // namespace
