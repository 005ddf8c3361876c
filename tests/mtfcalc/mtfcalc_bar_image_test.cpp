// mtfcalc target and bars through the real files: targets of known MTF written in every format
// and bit depth, gamma-encoded and noisy, read back by bars with the gamma given, every group
// found and each contrast within its uncertainty of the group's exact value computed here (the
// bars' 1-D profile through the model as a Fourier series, measured by core::estimate_bar_group);
// the JSON report, the overlay, the chart's names and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/bar_group_estimates.h"
#include "core/mtf_models.h"
#include "image/read_image.h"
#include "mtfcalc/json_text.h"
#include "mtfcalc/mtfcalc_run.h"
#include "mtfcalc/region_file.h"
#include "mtfcalc/usaf_chart.h"
#include "support/exact_bar_group.h"

namespace {

constexpr double kPitch = 0.01;  // mm a pixel
// A = 6 pixels, B = 3: M is below 1e-3 above the Nyquist frequency, so the band-limited target
// and the exact profile agree.
const char* const kModel = "sech:a=0.06,b=3";
constexpr double kBright = 0.8, kDark = 0.2;
// As the bar layer's own closed loop: quarter-pixel bins, resampling and the found frequency move
// a noiseless estimate by up to 1e-3, the levels found in a noisy image another 1e-3.
constexpr double kAllowance = 0.002;

// A CSV as mtfcalc writes it: the # lines left out, then the header's names to each row's cells.
std::vector<std::map<std::string, std::string>> csv_rows(const std::string& text) {
  std::vector<std::map<std::string, std::string>> rows;
  std::vector<std::string> names;
  for (const std::string& line : lines_of(text)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells = fields_of(line);
    if (line.back() == ',') cells.emplace_back();
    if (names.empty()) {
      names = cells;
      continue;
    }
    std::map<std::string, std::string> row;
    for (size_t k = 0; k < names.size() && k < cells.size(); ++k) row[names[k]] = cells[k];
    rows.push_back(row);
  }
  return rows;
}

double num(const std::map<std::string, std::string>& row, const std::string& name) {
  const auto it = row.find(name);
  return it == row.end() ? NAN : std::strtod(it->second.c_str(), nullptr);
}

// The exact estimates of N dark bars of frequency f (cycles a pixel) on the chart's levels.
core::bar_group_estimates exact(const core::mtf_cascade& model, double f, int32_t bars) {
  return exact_bar_group([&](double u) { return core::mtf_value(model, u / kPitch); }, f, bars,
                         core::bar_polarity::dark_bars, kBright, kDark);
}

[[nodiscard]] double angle_between(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 180.0);
  return std::min(d, 180.0 - d);
}

// Every angle with every bar count, four frequencies in turn (c/mm).
std::vector<std::string> closed_loop_target(const std::string& path, const std::string& bits) {
  std::vector<std::string> args = {"target",  path,        "--pitch",      "0.01", "--model", kModel,
                                   "--size",  "1800x1400", "--bits",       bits,   "--gamma", "2.2",
                                   "--noise", "0.005",     "--bar-length", "12",   "--seed",  "7"};
  const double freq[] = {4.0, 7.0, 10.0, 15.0};
  int i = 0;
  for (const char* angle : {"0", "7", "45", "90", "-12"})
    for (const char* n : {"3", "5", "7"}) {
      args.push_back("--group");
      args.push_back(number(freq[i++ % 4]) + ":" + n + ":" + angle);
    }
  return args;
}

}  // namespace

TEST(MtfcalcBarImages, TargetsInEveryFormatAreFoundAndMeasuredWithinTheirUncertainty) {
  const core::mtf_cascade model = core::read_mtf_cascade(kModel).model;
  struct row {
    const char* file;
    const char* bits;
    const char* format;
  };
  for (const row& r :
       {row{"loop8.png", "8", "PNG"}, row{"loop16.png", "16", "PNG"}, row{"loop8.tif", "8", "TIFF"},
        row{"loop16.tiff", "16", "TIFF"}, row{"loop32.tif", "32", "TIFF"}, row{"loop8.pgm", "8", "PGM"},
        row{"loop16.pgm", "16", "PGM"}, row{"loop16.dcm", "16", "DICOM"}}) {
    SCOPED_TRACE(r.file);
    const std::string path = temp_file(r.file, "");
    const MtfcalcRun drawn = run_mtfcalc(closed_loop_target(path, r.bits));
    ASSERT_EQ(drawn.status, kMtfcalcDone) << drawn.err;
    const auto targets = csv_rows(drawn.out);
    ASSERT_EQ(targets.size(), 15u);

    const MtfcalcRun read = run_mtfcalc({"bars", path, "--gamma", "2.2"});
    ASSERT_EQ(read.status, kMtfcalcDone) << read.err;
    EXPECT_NE(read.out.find(std::string(" (") + r.format + ", 1800 x 1400, "), std::string::npos);
    EXPECT_NE(read.out.find(", linearisation gamma 2.2\n"), std::string::npos) << read.out.substr(0, 300);
    EXPECT_NE(read.out.find("# frequency in c/mm at 0.01 mm a pixel ("), std::string::npos)
        << "the pitch the file records";
    const auto found = csv_rows(read.out);
    ASSERT_EQ(found.size(), targets.size()) << read.out;
    double previous = 0.0;
    for (const auto& g : found) {
      EXPECT_GE(num(g, "frequency"), previous) << "sorted by frequency";
      previous = num(g, "frequency");
    }
    for (const auto& t : targets) {
      const auto hit = std::find_if(found.begin(), found.end(), [&](const auto& g) {
        return std::hypot(num(g, "centre_x") - num(t, "centre_x"), num(g, "centre_y") - num(t, "centre_y")) <
                   0.25 * num(t, "length") &&
               angle_between(num(g, "angle"), num(t, "angle")) < 0.5;
      });
      ASSERT_NE(hit, found.end()) << "group " << t.at("number") << " at " << t.at("angle") << " degrees";
      const auto& g = *hit;
      const std::string what =
          t.at("bars") + " bars at " + t.at("angle") + " degrees, " + t.at("frequency") + " c/mm";
      EXPECT_EQ(g.at("bars"), t.at("bars")) << what;
      EXPECT_EQ(g.at("polarity"), "dark");
      EXPECT_NEAR(num(g, "frequency") / num(t, "frequency"), 1.0, 0.005) << what;
      const core::bar_group_estimates truth =
          exact(model, num(t, "cycles_per_pixel"), static_cast<int32_t>(num(t, "bars")));
      ASSERT_TRUE(truth.measured);
      EXPECT_NEAR(num(g, "contrast"), truth.peak_to_valley.value, 3.0 * num(g, "uncertainty") + kAllowance)
          << "peak to valley of " << what;
      EXPECT_NEAR(num(g, "fundamental"), truth.fundamental.value,
                  3.0 * num(g, "fundamental_uncertainty") + kAllowance)
          << "fundamental of " << what;
      EXPECT_GT(num(g, "uncertainty"), 0.0);
      EXPECT_NEAR(num(g, "bright"), kBright, 2e-3);
      EXPECT_NEAR(num(g, "dark"), kDark, 2e-3);
    }
  }
}

// Without a pitch everything is in cycles a pixel, and says so; the pitch named by one USAF
// element names the others; the JSON report holds the image, the units and every group; the
// overlay is the image's size in colour; given rectangles are measured where they are.
// The plainest use, target then bars with every default (no pitch: the default model's lengths
// are pixels, so the image is sharp and rings beside every edge), clean and noisy, in each format:
// every group drawn comes back once, with its bars, angle and frequency, measured, with an
// uncertainty above 0.
TEST(MtfcalcBarImages, DefaultTargetsGiveBackEveryGroupDrawn) {
  for (const char* extension : {".png", ".tif", ".pgm"})
    for (const char* noise : {"0", "0.01"}) {
      SCOPED_TRACE(testing::Message() << extension << ", noise " << noise);
      const std::string path = temp_file(std::string("plain_") + noise + extension, "");
      const MtfcalcRun drawn = run_mtfcalc({"target", path, "--group", "0.1:5:0", "--group", "0.05:3:90",
                                            "--group", "0.2:7:45", "--noise", noise});
      ASSERT_EQ(drawn.status, kMtfcalcDone) << drawn.err;
      const auto targets = csv_rows(drawn.out);
      ASSERT_EQ(targets.size(), 3u);
      const MtfcalcRun read = run_mtfcalc({"bars", path});
      ASSERT_EQ(read.status, kMtfcalcDone) << read.err;
      EXPECT_EQ(read.out.find("not measured"), std::string::npos) << read.out;
      const auto found = csv_rows(read.out);
      EXPECT_EQ(found.size(), targets.size()) << read.out;
      for (const auto& t : targets) {
        int hits = 0;
        for (const auto& g : found) {
          double d = std::fabs(num(g, "angle") - num(t, "angle"));
          d = std::min(d, 180.0 - d);
          if (std::hypot(num(g, "centre_x") - num(t, "centre_x"), num(g, "centre_y") - num(t, "centre_y")) >
                  0.25 * num(t, "length") ||
              d > 1.0)
            continue;
          ++hits;
          EXPECT_EQ(num(g, "bars"), num(t, "bars"));
          EXPECT_NEAR(num(g, "cycles_per_pixel") / num(t, "cycles_per_pixel"), 1.0, 0.005);
          EXPECT_GT(num(g, "uncertainty"), 0.0);
          EXPECT_GT(num(g, "fundamental_uncertainty"), 0.0);
        }
        EXPECT_EQ(hits, 1) << "the group at " << num(t, "centre_x") << ", " << num(t, "centre_y");
      }
    }
}

TEST(MtfcalcBarImages, UnitsChartReportOverlayAndRegions) {
  const std::string path = temp_file("usaf.png", "");
  // Elements 2:1, 2:4 and 3:1 of USAF 1951 at 0.01 mm a pixel, drawn without a pitch: 0.04, 0.0566
  // and 0.08 cycles a pixel, the model's lengths in pixels.
  const MtfcalcRun drawn =
      run_mtfcalc({"target", path, "--model", "sech:a=3,b=2", "--noise", "0.005", "--size", "900x500",
                   "--group", "0.04:3:0", "--group", "0.08:3:90", "--group", "0.056568542494923805:3:0"});
  ASSERT_EQ(drawn.status, kMtfcalcDone) << drawn.err;
  EXPECT_NE(
      drawn.out.find("# frequency in cycles per pixel: no --pitch, so the model's lengths are pixels\n"),
      std::string::npos);

  const MtfcalcRun plain = run_mtfcalc({"bars", path});
  ASSERT_EQ(plain.status, kMtfcalcDone) << plain.err;
  EXPECT_NE(plain.out.find("# frequency in cycles per pixel: no pitch known (--pitch MM gives c/mm)\n"),
            std::string::npos);
  const auto rows = csv_rows(plain.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_NEAR(num(rows[0], "frequency"), 0.04, 2e-4);
  EXPECT_EQ(num(rows[0], "frequency"), num(rows[0], "cycles_per_pixel"));

  const MtfcalcRun named = run_mtfcalc({"bars", path, "--element", "1=2:1", "--chart", "usaf1951"});
  ASSERT_EQ(named.status, kMtfcalcDone) << named.err;
  const auto elements = csv_rows(named.out);
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(elements[0].at("element"), "2:1");
  EXPECT_EQ(num(elements[0], "frequency"), 4.0);
  EXPECT_EQ(elements[1].at("element"), "2:4");
  EXPECT_EQ(elements[2].at("element"), "3:1");
  EXPECT_NEAR(num(elements[2], "frequency"), 8.0, 0.04);

  const MtfcalcRun with_pitch = run_mtfcalc({"bars", path, "--pitch", "0.01", "--json"});
  ASSERT_EQ(with_pitch.status, kMtfcalcDone) << with_pitch.err;
  for (const char* part :
       {"\"format\": \"PNG\"", "\"width\": 900", "\"bits_per_sample\": 16",
        "\"linearisation\": \"linear (16-bit default)\"", "\"frequency\": \"c/mm\"",
        "\"pitch_mm\": 0.01, \"pitch_source\": \"--pitch\"", "\"number\": 3", "\"measured\": true"})
    EXPECT_NE(with_pitch.out.find(part), std::string::npos) << part;

  const std::string overlay = temp_file("overlay.png", "");
  ASSERT_EQ(run_mtfcalc({"bars", path, "--overlay", overlay}).status, kMtfcalcDone);
  const image::read_result picture = image::read_image(overlay, {});
  ASSERT_TRUE(picture.ok()) << picture.refusal();
  EXPECT_EQ(picture.image().width, 900);
  EXPECT_EQ(picture.image().info.photometric, "RGB");

  // The three groups as rectangles, in another order: measured there, numbered as the file has
  // them, sorted by frequency; the middle one's frequency and bar count left to be measured in
  // it; a rectangle of blank ground is named as not measured.
  std::string regions = "x,y,width,height,angle,frequency,bars\n";
  const std::vector<size_t> order = {2, 0, 1};
  const auto given_as = [&](size_t k, const std::string& frequency, const std::string& bars) {
    return k == 1 ? std::string() : frequency + bars;
  };
  for (size_t k : order) {
    const auto& g = rows[k];
    regions += number(num(g, "centre_x")) + "," + number(num(g, "centre_y")) + "," +
               number(num(g, "length") + 1.0 / num(g, "cycles_per_pixel")) + "," +
               number(0.6 * num(g, "width")) + "," + number(num(g, "angle")) + "," +
               given_as(k, g.at("frequency"), "") + "," + given_as(k, "3", "") + "\n";
  }
  regions += "880,480,20,20,0,,\n";
  const MtfcalcRun given = run_mtfcalc({"bars", path, "--regions", temp_file("regions.csv", regions)});
  ASSERT_EQ(given.status, kMtfcalcDone) << given.err;
  EXPECT_NE(given.out.find("# 3 regions measured\n"), std::string::npos) << given.out;
  EXPECT_NE(given.out.find("# region 4 not measured: "), std::string::npos);
  const auto measured = csv_rows(given.out);
  ASSERT_EQ(measured.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_NEAR(num(measured[k], "contrast"), num(rows[k], "contrast"), 0.02);
    EXPECT_NEAR(num(measured[k], "frequency"), num(rows[k], "frequency"), 1e-3 * num(rows[k], "frequency"));
  }
  EXPECT_EQ(measured[0].at("number"), "2");
  EXPECT_EQ(measured[1].at("number"), "3");
  EXPECT_EQ(measured[2].at("number"), "1");
  // The same as JSON.
  std::string json = "[";
  for (size_t k : order) {
    const auto& g = rows[k];
    json += std::string(k == order.front() ? "" : ",") + "{\"x\": " + number(num(g, "centre_x")) +
            ", \"y\": " + number(num(g, "centre_y")) +
            ", \"width\": " + number(num(g, "length") + 1.0 / num(g, "cycles_per_pixel")) +
            ", \"height\": " + number(0.6 * num(g, "width")) + ", \"angle\": " + number(num(g, "angle")) +
            given_as(k, ", \"frequency\": " + g.at("frequency"), ", \"bars\": 3") +
            ", \"note\": [\"ignored\", {\"a\": null}]}";
  }
  json += ",\n{\"x\": 880, \"y\": 480, \"width\": 20, \"height\": 20, \"angle\": 0}]";
  const MtfcalcRun from_json = run_mtfcalc({"bars", path, "--regions", temp_file("regions.json", json)});
  ASSERT_EQ(from_json.status, kMtfcalcDone) << from_json.err;
  EXPECT_EQ(from_json.out.substr(from_json.out.find("\n# levels")),
            given.out.substr(given.out.find("\n# levels")));
}

TEST(MtfcalcBarImages, RefusalsAreOneLineNamingWhatIsWrong) {
  const std::string not_an_image = temp_file("not_an_image.png", "hello");
  const std::string target = temp_file("small.pgm", "");
  ASSERT_EQ(run_mtfcalc({"target", target, "--size", "300x200", "--group", "0.1:3:0", "--model",
                         "sech:a=3,b=2", "--noise", "0.005"})
                .status,
            kMtfcalcDone);
  struct row {
    std::vector<std::string> args;
    std::string err;
  };
  for (const row& c : {
           row{{"bars"}, "mtfcalc: bars: missing IMAGE (the picture: PNG, TIFF, PGM/PPM or DICOM)\n"},
           row{{"bars", target, target},
               "mtfcalc: " + target + ": a second IMAGE (the first is " + target + ")\n"},
           row{{"bars", target, "--gamma", "2", "--oecf", "x.csv"},
               "mtfcalc: --oecf: --gamma is given too: one of them makes the values linear\n"},
           row{{"bars", target, "--pitch", "0"}, "mtfcalc: --pitch: 0 is not above 0\n"},
           row{{"bars", target, "--pitch", "0.01", "--element", "1=2:1"},
               "mtfcalc: bars: --element and --pitch both give the pitch: give one of them\n"},
           row{{"bars", target, "--element", "1=2:7"}, "mtfcalc: --element: E 7 is outside 1 to 6\n"},
           row{{"bars", target, "--element", "4=2:1"},
               "mtfcalc: --element: " + target + " has no group 4 (1 measured)\n"},
           row{{"bars", target, "--chart", "usaf1951"},
               "mtfcalc: --chart: usaf1951 names the elements in c/mm: give --pitch MM or --element N=G:E (" +
                   target + " records no pitch)\n"},
           row{{"bars", target, "--chart", "iso12233"},
               "mtfcalc: --chart: 'iso12233' is not a chart mtfcalc knows (usaf1951)\n"},
           row{{"bars", target, "--overlay", "o.jpg"},
               "mtfcalc: --overlay: o.jpg does not end in .png (the overlay is a PNG)\n"},
           row{{"bars", target, "--object-modulation", "1.5"},
               "mtfcalc: --object-modulation: 1.5 is outside above 0 to 1\n"},
           row{{"bars", target, "--regions", temp_file("r1.csv", "x,y,width,height\n1,2,3,4\n")},
               "mtfcalc: --regions: " + temp_file("r1.csv", "x,y,width,height\n1,2,3,4\n") +
                   ":1:1: no column 'angle' in the header (x,y,width,height,angle[,frequency][,bars])\n"},
           row{{"bars", not_an_image}, "mtfcalc: " + not_an_image + ": "},
           row{{"target"},
               "mtfcalc: target: missing OUT (the file written: .png, .tif, .tiff, .pgm or .dcm)\n"},
           row{{"target", "t.jpg", "--group", "0.1:3:0"},
               "mtfcalc: target: t.jpg ends in none of .png, .tif, .tiff, .pgm, .dcm: which format?\n"},
           row{{"target", "t.png"}, "mtfcalc: target: no --group F:N:ANGLE: which groups to draw?\n"},
           row{{"target", "t.png", "--group", "0.1:3:0", "--bits", "32"},
               "mtfcalc: target: --bits 32 (float) is for TIFF; PNG holds 8 or 16\n"},
           row{{"target", "t.png", "--group", "0.1:2:0"},
               "mtfcalc: --group: bar count 2 is outside 3 to 1000\n"},
           row{{"target", "t.png", "--group", "0.1:3"}, "mtfcalc: --group: '0.1:3' is not F:N:ANGLE\n"},
           row{{"target", "t.png", "--group", "0.6:3:0"},
               "mtfcalc: --group: frequency 0.6 lies at or above the pixels' Nyquist frequency 0.5 cycles a "
               "pixel\n"},
           row{{"target", "t.png", "--group", "40:3:0", "--pitch", "0.02"},
               "mtfcalc: --group: frequency 40 lies at or above the pixels' Nyquist frequency 25 c/mm\n"},
           row{{"target", "t.png", "--group", "0.01:7:0", "--size", "100x100"},
               "mtfcalc: target: the groups do not fit in 100 x 100 pixels\n"},
           row{{"target", "t.png", "--group", "0.1:3:0", "--size", "10x100"},
               "mtfcalc: --size: width 10 is outside 16 to 65536\n"},
       }) {
    const MtfcalcRun r = run_mtfcalc(c.args);
    EXPECT_EQ(r.status, kMtfcalcBadArguments) << c.args[0];
    EXPECT_EQ(r.out, "");
    if (c.err.back() == '\n')
      EXPECT_EQ(r.err, c.err);
    else
      EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST(MtfcalcBarImages, RegionFilesAreRefusedAtTheirLineAndColumn) {
  struct row {
    const char* text;
    int line, column;
    const char* why;
  };
  for (const row& c : {
           row{"x,y,width,height,angle\n1,2,0,4,5\n", 2, 5, "width 0 is not above 0"},
           row{"x,y,width,height,angle,bars\n1,2,3,4,5,2.5\n", 2, 11,
               "bar count 2.5 is not a whole number of 3 to 1000"},
           row{"x,y,width,height,angle\n1,2,3,4,400\n", 2, 9, "angle 400 is outside -360 to 360"},
           row{"x,y,width,height,angle\n1,2,3,x,5\n", 2, 7, "height 'x' is not a number"},
           row{"x,y,width,height,angle\n", 2, 1, "no region in the file"},
           row{"[{\"x\": 1, \"y\": 2, \"width\": 3, \"height\": 4}]", 1, 2, "no angle"},
           row{"[{\"x\": 1,\n \"y\": \"2\"}]", 2, 7, "y: expected a number"},
           row{"[{\"x\": 1, \"y\": 2, \"width\": 3, \"height\": 4, \"angle\": 5}", 1, 55,
               "expected ',' or ']' after a region"},
           row{"[]", 1, 3, "no region in the file"},
           row{"[{\"x\": 1, \"x\": 2}]", 1, 16, "x given twice"},
       }) {
    const mtfcalc::region_read read = mtfcalc::read_regions(c.text);
    ASSERT_TRUE(read.error) << c.text;
    EXPECT_EQ(read.error->message, c.why) << c.text;
    EXPECT_EQ(read.error->line, c.line) << c.text;
    EXPECT_EQ(read.error->column, c.column) << c.text;
  }
  const mtfcalc::region_read fine =
      mtfcalc::read_regions("# a comment\nangle,X,y,height,width,frequency\n1,2,3,4,5,\n");
  ASSERT_FALSE(fine.error) << fine.error->message;
  ASSERT_EQ(fine.regions.size(), 1u);
  EXPECT_EQ(fine.regions[0].x, 2.0);
  EXPECT_EQ(fine.regions[0].width, 5.0);
  EXPECT_FALSE(fine.regions[0].frequency);
}

TEST(MtfcalcBarImages, UsafNamesAndJsonStrings) {
  EXPECT_EQ(mtfcalc::usaf_frequency(2, 1), 4.0);
  EXPECT_EQ(mtfcalc::usaf_element_name(4.0), "2:1");
  EXPECT_EQ(mtfcalc::usaf_element_name(mtfcalc::usaf_frequency(-2, 6) * 1.02), "-2:6");
  EXPECT_EQ(mtfcalc::usaf_element_name(mtfcalc::usaf_frequency(-1, 1)), "-1:1");
  EXPECT_EQ(mtfcalc::usaf_element_name(mtfcalc::usaf_frequency(9, 6)), "9:6");
  EXPECT_EQ(mtfcalc::usaf_element_name(4.0 * std::exp2(1.0 / 12.0)), std::nullopt);  // between two elements
  EXPECT_EQ(mtfcalc::usaf_element_name(mtfcalc::usaf_frequency(10, 1)), std::nullopt);
  EXPECT_EQ(mtfcalc::json_string("a\"b\\c\n\x01\xC3\xA9\xFF"),
            "\"a\\\"b\\\\c\\u000a\\u0001\xC3\xA9\xEF\xBF\xBD\"");
  EXPECT_EQ(mtfcalc::json_number(std::nullopt), "null");
  EXPECT_EQ(mtfcalc::json_number(NAN), "null");
}
