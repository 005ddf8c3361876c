// The pictures of docs/GUIDE.md are the program's own screens: each picture line of the guide is
// followed by the keys that lead to it, and the picture must be exactly what the headless runner
// shows after those keys. A missing, stale or unused picture fails; MTF_UPDATE_GOLDEN=1 remakes
// them all.
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/png_writer.h"
#include "machine/render.h"
#include "shell/mtfsimul_main.h"
#include "shell/optiwav_main.h"
#include "support/edition_scope.h"
#include "support/layers.h"
#include "support/png_file.h"
#include "support/scenario.h"

namespace {

const std::string kDocs = std::string(MTF_SOURCE_DIR) + "/docs/";

struct GuidePicture {
  std::string file;      // relative to docs/, "guide/NAME.png"
  std::string program;   // mtfsimul, optiwav or explorer
  bool english = false;  // "mtfsimul --lang en keys:": the English edition's screen
  std::string keys;      // a headless script
};

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// ![caption](guide/NAME.png) followed on the next line by <!-- mtfsimul keys: SCRIPT --> (or
// <!-- mtfsimul --lang en keys: SCRIPT --> for the English edition's screen; <!-- explorer keys:
// ... --> for the explorer page's picture, which its page test makes; <!-- mtfcalc keys: ARGS -->
// for the pictures of mtfcalc's bar commands, which tests/scripts/guide_bar_pictures.sh or
// tests/mtfcalc make from their comment's arguments).
std::vector<GuidePicture> pictures_of_the_guide(std::vector<std::string>& unscripted) {
  const std::string guide = read_text(kDocs + "GUIDE.md");
  std::vector<GuidePicture> pictures;
  static const std::regex image(
      R"(!\[[^\]]*\]\(([^)]+\.png)\)[^\n]*(\n<!-- (\w+)( --lang en)? keys:([^\n]*?)-->)?)");
  for (auto it = std::sregex_iterator(guide.begin(), guide.end(), image); it != std::sregex_iterator();
       ++it) {
    const std::smatch& m = *it;
    if (!m[2].matched) {
      unscripted.push_back(m[1]);
      continue;
    }
    pictures.push_back({m[1], m[3], m[4].matched, m[5]});
  }
  return pictures;
}

std::set<std::string> png_files_in(const std::string& directory) {
  std::set<std::string> names;
  if (DIR* d = ::opendir(directory.c_str())) {
    while (dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name.size() > 4 && name.substr(name.size() - 4) == ".png") names.insert("guide/" + name);
    }
    ::closedir(d);
  }
  return names;
}

TEST(GuidePictures, EveryPictureIsTheScreenItsKeysLeadTo) {
  std::vector<std::string> unscripted;
  const std::vector<GuidePicture> pictures = pictures_of_the_guide(unscripted);
  ASSERT_GE(pictures.size(), 10u) << "docs/GUIDE.md has lost its pictures";
  EXPECT_EQ(unscripted, std::vector<std::string>{}) << "pictures without the keys that make them";
  const bool update = std::getenv("MTF_UPDATE_GOLDEN") != nullptr;
  std::set<std::string> used;
  for (const GuidePicture& p : pictures) {
    SCOPED_TRACE(p.file + " (" + p.program + " keys:" + p.keys + ")");
    ASSERT_TRUE(p.program == "mtfsimul" || p.program == "optiwav" || p.program == "explorer" ||
                p.program == "mtfcalc");
    ASSERT_TRUE(used.insert(p.file).second) << "two pictures of one name";
    if (p.program == "explorer" || p.program == "mtfcalc") {
      // The explorer page's picture, made in the browser by the page test its comment names, and
      // mtfcalc's pictures, made by the script or test named above: here only that it is there
      // (and for the page's the size of every screen picture of the guide).
      int width = 0, height = 0;
      std::vector<uint32_t> stored;
      ASSERT_TRUE(read_png_file(kDocs + p.file, width, height, stored)) << "missing: " << p.file;
      if (p.program == "explorer") {
        EXPECT_EQ(width * height, 640 * 400);
      }
      continue;
    }
    const std::function<void()> program = p.program == "mtfsimul" ? mtfsimul_main : optiwav_main;
    const EditionScope edition(p.english ? text::edition::english : text::edition::japanese);
    ScenarioResult r = run_scenario(p.keys, program);
    ASSERT_EQ(r.status, headless::kStatusScriptUsedUp)
        << "the keys should end where the program waits: " << r.error;
    const std::vector<uint32_t> shown = r.picture();
    const std::string path = kDocs + p.file;
    if (update) {
      ASSERT_TRUE(host::write_png(path, shown, 640, 400)) << path;
    }
    int width = 0, height = 0;
    std::vector<uint32_t> stored;
    ASSERT_TRUE(read_png_file(path, width, height, stored))
        << "missing: " << path << " (MTF_UPDATE_GOLDEN=1 makes it)";
    ASSERT_EQ(width * height, 640 * 400);
    size_t differing = 0;
    for (size_t i = 0; i < shown.size(); ++i) differing += shown[i] != stored[i];
    EXPECT_EQ(differing, 0u) << "out of date: " << path << " (MTF_UPDATE_GOLDEN=1 remakes it)";
  }
  EXPECT_EQ(png_files_in(kDocs + "guide"), used) << "pictures in docs/guide that the guide does not show";
}

}  // namespace
