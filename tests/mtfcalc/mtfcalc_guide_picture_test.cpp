// The guide's plots of mtfcalc: each picture line of docs/GUIDE.md followed by
// <!-- mtfcalc keys: ARGS --> is what mtfcalc draws with those arguments, CONTRASTS standing for
// the default model's 3- and 5-bar contrasts, MODEL for its MTF and PICTURE for the file.
// MTF_UPDATE_GOLDEN=1 remakes them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/mtf_models.h"
#include "mtfcalc/model_contrasts.h"
#include "mtfcalc/mtfcalc_run.h"

namespace {

const std::string kDocs = std::string(MTF_SOURCE_DIR) + "/docs/";

// The guide's 3- and 5-bar peak-to-valley contrasts of A = 0.3, B = 2.0 at 1 to 8 and 10 c/mm.
std::string default_model_contrasts() {
  return model_contrasts(core::sech_power_model(0.3, 2.0), {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0},
                         "0.003");
}

}  // namespace

TEST(MtfcalcGuidePictures, EveryPlotOfTheGuideIsWhatItsArgumentsDraw) {
  const std::string guide = file_text(kDocs + "GUIDE.md");
  static const std::regex picture(R"(!\[[^\]]*\]\((guide/[^)]+\.png)\)\n<!-- mtfcalc keys: ([^\n]*?) -->)");
  const std::string contrasts = temp_file("guide_contrasts.csv", default_model_contrasts());
  const std::string model =
      temp_file("guide_model.csv", run_mtfcalc({"model", "--to", "12", "--points", "121"}).out);
  int pictures = 0;
  for (auto it = std::sregex_iterator(guide.begin(), guide.end(), picture); it != std::sregex_iterator();
       ++it) {
    // The pictures of the image commands are made (and compared) by the script their comment
    // names.
    if ((*it)[2].str().starts_with("made by ")) continue;
    ++pictures;
    const std::string file = kDocs + (*it)[1].str();
    const std::string drawn = temp_file("guide_picture.png", "");
    std::vector<std::string> args;
    std::istringstream words((*it)[2].str());
    for (std::string word; words >> word;)
      args.push_back(word == "CONTRASTS" ? contrasts
                     : word == "MODEL"   ? model
                     : word == "PICTURE" ? drawn
                                         : word);
    const MtfcalcRun r = run_mtfcalc(args);
    ASSERT_EQ(r.status, kMtfcalcDone) << r.err;
    if (std::getenv("MTF_UPDATE_GOLDEN") != nullptr)
      std::ofstream(file, std::ios::binary) << file_text(drawn);
    EXPECT_EQ(file_text(drawn), file_text(file))
        << "out of date: " << file << " (MTF_UPDATE_GOLDEN=1 remakes it)";
  }
  EXPECT_GE(pictures, 1) << "docs/GUIDE.md shows no plot of mtfcalc";
}
