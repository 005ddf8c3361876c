// The explorer page's measured data (explorer_measured_web.h): the core's readers and bar methods,
// the bar layer's finder and measurement, the image layer's conversion of 8-bit samples.
#include "explorer_measured_web.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "bars/find_bar_groups.h"
#include "bars/image_view.h"
#include "bars/measure_bar_group.h"
#include "core/bar_contrast_file.h"
#include "core/bar_model_fit.h"
#include "core/bar_mtf.h"
#include "core/coltman.h"
#include "core/measured_conversion.h"
#include "core/measurement_file.h"
#include "core/mtf_model.h"
#include "core/mtf_models.h"
#include "image/linear_image.h"
#include "image/read_options.h"
#include "image/sample_rows.h"

// Turns a CSV text or an image of a bar target into a set of contrasts, and computes MTF rows from
// that set. Both readers allocate a set and return it even when they refuse the input: the kind
// then stays kExplorerRefused and text holds the reason, so a refused set must be freed like a
// good one. The kind decides which vectors are filled and which path the later calls take. A
// caller reads the kind and count, sizes its arrays, then fetches the points or runs a method as
// often as it likes, since a run keeps the points and replaces only method_text.
struct explorer_measured {
  int32_t kind = kExplorerRefused;
  std::string text;
  // Kept apart from text, so that a method that fails does not overwrite the description of what
  // was read.
  std::string method_text;
  // Bar contrasts: contrast is peak to valley or what the CSV holds; an image's fundamentals apart.
  std::vector<core::bar_contrast> points;
  // Filled in step with points, one entry for each measured group, so both have the same length
  // and index i means the same group in each. Empty for a CSV, which is how later calls tell that
  // there is no second estimate to choose.
  std::vector<core::bar_contrast> fundamentals;  // an image's alone
  std::vector<core::measured_point> responses;   // square-wave responses
};

namespace {

constexpr int32_t kRgbaSamples = 4;

// mtfcalc bar-mtf's start without --model: the sech power with its family's defaults.
[[nodiscard]] core::mtf_cascade fit_start() {
  // A fit needs a starting model. Both the square-wave fit and the options of core::bar_mtf take
  // this one, so they start from the same two parameters.
  const core::mtf_family_row& sech = core::family_row(core::mtf_family::sech_power);
  return core::sech_power_model(sech.defaults[0], sech.defaults[1]);
}

[[nodiscard]] std::string position(const core::measurement_error& e) {
  return "line " + std::to_string(e.line) + ", column " + std::to_string(e.column) + ": " + e.message;
}

// Decides which of the two CSV readers gets the text. Only the header is looked at, and it must
// contain both words: "freq,bars,contrast,uncertainty" picks the bar contrast reader, while
// "freq,response" falls to the other. The search is for substrings, so the columns' order and
// spacing do not matter here.
[[nodiscard]] bool names_bar_columns(std::string_view text) {
  // The first line that is neither blank nor a comment is the header.
  size_t at = 0;
  while (at < text.size()) {
    // A last line without a newline gives npos, which min turns into the end of the text; at then
    // becomes size + 1 and the loop ends.
    const size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    // The carriage return counts as blank, so an empty line of a file with CRLF endings is skipped
    // rather than taken for the header.
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || line[first] == '#') continue;
    return line.find("bars") != std::string_view::npos && line.find("uncertainty") != std::string_view::npos;
  }
  return false;
}

// The pixels as the image layer converts an 8-bit file's samples by default.
[[nodiscard]] image::linear_image linear_pixels(const uint8_t* rgba, int32_t width, int32_t height) {
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  bool grey = true;
  // The scan stops at the first pixel whose red, green and blue differ, so one coloured pixel
  // makes the whole image colour. Alpha, p[3], is not compared.
  for (size_t i = 0; i < pixels && grey; ++i) {
    const uint8_t* p = rgba + i * kRgbaSamples;
    grey = p[0] == p[1] && p[1] == p[2];
  }
  image::sample_layout layout;
  layout.width = width;
  layout.height = height;
  layout.channels = kRgbaSamples;
  layout.colour = !grey;
  layout.default_text = "sRGB (8-bit default)";
  image::linear_image out;
  image::row_converter converter(layout, image::read_options{}, out);
  // Rows go in one at a time, from the top. The offset is computed in size_t because y * width * 4
  // can exceed int32_t in a large image.
  for (int32_t y = 0; y < height; ++y)
    converter.put(y, 0, width, rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * kRgbaSamples);
  return out;
}

// Stores the reason and gives back -1, so that a caller can refuse in a single return statement.
// The value differs from 0, which is a run that succeeded without rows.
int32_t refuse_method(explorer_measured* set, std::string why) {
  set->method_text = std::move(why);
  return -1;
}

}  // namespace

explorer_measured* explorer_read_csv(const char* text, int32_t length) {
  auto* set = new explorer_measured;
  // A negative length is read as an empty text; cast directly to size_t it would become a huge
  // one.
  const std::string_view csv(text, static_cast<size_t>(std::max(length, int32_t{0})));
  if (names_bar_columns(csv)) {
    core::bar_contrast_read read = core::read_bar_contrasts(csv);
    if (read.error) {
      set->text = position(*read.error);
      return set;
    }
    set->kind = kExplorerBarContrasts;
    set->points = std::move(read.points);
    set->text = std::to_string(set->points.size()) + " groups of bar contrasts";
    return set;
  }
  core::measurement_read read = core::read_measurements(csv);
  if (read.error) {
    set->text = position(*read.error);
    return set;
  }
  set->kind = kExplorerSquareWave;
  set->responses = std::move(read.points);
  set->text = std::to_string(set->responses.size()) + " square-wave responses";
  return set;
}

explorer_measured* explorer_measure_image(const uint8_t* rgba, int32_t width, int32_t height,
                                          double pitch_mm) {
  auto* set = new explorer_measured;
  // Written as !(pitch_mm > 0.0) so that a NaN pitch is refused too; pitch_mm <= 0.0 would let it
  // through to the division below.
  if (width <= 0 || height <= 0 || !(pitch_mm > 0.0)) {
    set->text = "no pixels, or no pixel pitch above 0";
    return set;
  }
  const image::linear_image linear = linear_pixels(rgba, width, height);
  const bars::image_view view{linear.value, width, height};
  const std::vector<bars::found_group> found = bars::find_bar_groups(view);
  const std::vector<bars::measured_group> measured = bars::measure_bar_groups(view, found, {});
  int32_t unmeasured = 0;
  for (const bars::measured_group& m : measured) {
    // A group that was found but gave no usable estimates is left out of both vectors and only
    // counted, for the closing text.
    if (!m.estimates.measured) {
      ++unmeasured;
      continue;
    }
    // Cycles per pixel divided by mm per pixel gives cycles per mm: 0.1 cycles per pixel at a
    // pitch of 0.02 mm is 5 c/mm.
    const double freq = m.group.cycles_per_pixel / pitch_mm;
    const core::bar_group_estimates& e = m.estimates;
    set->points.push_back({freq, m.group.bars, e.peak_to_valley.value, e.peak_to_valley.uncertainty});
    set->fundamentals.push_back({freq, m.group.bars, e.fundamental.value, e.fundamental.uncertainty});
  }
  // Groups that were found but all failed to measure end here as well, so an image set that is not
  // refused has at least one point.
  if (set->points.empty()) {
    set->text = "no bar group found and measured in the " + std::to_string(width) + " x " +
                std::to_string(height) + " image";
    return set;
  }
  set->kind = kExplorerBarContrasts;
  set->text = std::to_string(set->points.size()) + " bar groups measured in the " + std::to_string(width) +
              " x " + std::to_string(height) + " image (" + linear.info.channel + ", " +
              linear.info.linearisation + ")";
  if (unmeasured > 0) set->text += ", " + std::to_string(unmeasured) + " found but not measured";
  return set;
}

int32_t explorer_measured_kind(const explorer_measured* set) {
  return set->kind;
}

const char* explorer_measured_text(const explorer_measured* set) {
  return set->text.c_str();
}

int32_t explorer_measured_count(const explorer_measured* set) {
  // The length that the arrays given to explorer_measured_points need, for either estimate, since
  // fundamentals is as long as points whenever it is used. A refused set gives 0.
  return static_cast<int32_t>(set->kind == kExplorerSquareWave ? set->responses.size() : set->points.size());
}

void explorer_measured_points(const explorer_measured* set, int32_t estimate, double* freq, double* bars,
                              double* contrast, double* uncertainty) {
  if (set->kind == kExplorerSquareWave) {
    for (size_t i = 0; i < set->responses.size(); ++i) {
      freq[i] = set->responses[i].freq;
      bars[i] = 0.0;
      contrast[i] = set->responses[i].value;
      uncertainty[i] = 0.0;
    }
    return;
  }
  // Asking a CSV's set for the fundamental falls back to its one contrast column instead of
  // failing.
  const bool fundamental = estimate == 1 && !set->fundamentals.empty();
  const std::vector<core::bar_contrast>& points = fundamental ? set->fundamentals : set->points;
  for (size_t i = 0; i < points.size(); ++i) {
    freq[i] = points[i].freq;
    bars[i] = points[i].bars;
    contrast[i] = points[i].contrast;
    uncertainty[i] = points[i].uncertainty;
  }
}

int32_t explorer_measured_method(explorer_measured* set, int32_t method, int32_t estimate, int32_t replicates,
                                 int32_t seed, double low, double high, int32_t points, int32_t capacity,
                                 double* freq, double* mtf, double* band_low, double* band_high,
                                 double* fitted) {
  set->method_text.clear();
  std::vector<double> grid(static_cast<size_t>(std::max(points, int32_t{1})));
  // The grid function takes the index of the last sample, not the number of samples: 150 points
  // pass 149. At least one sample is kept above, so this never goes below 0.
  core::frequency_grid(low, high, static_cast<int32_t>(grid.size()) - 1, grid);
  int32_t rows = 0;
  // All rows pass through here, whichever method made them. Those beyond capacity are dropped
  // silently and not counted, so the returned count is what was really written to the four arrays.
  const auto put = [&](double f, double value, double from, double to) {
    if (rows >= capacity) return;
    freq[rows] = f;
    mtf[rows] = value;
    band_low[rows] = from;
    band_high[rows] = to;
    ++rows;
  };
  // Lays out fitted as two parameters followed by their two standard errors: A at 0, B at 1, their
  // errors at 2 and 3. The array needs room for four doubles, and it is left untouched when
  // nothing was fitted.
  const auto put_fit = [&](const core::bar_model_fit& fit) {
    for (size_t k = 0; k < 2 && k < fit.parameters.size(); ++k) {
      fitted[k] = fit.parameters[k];
      fitted[2 + k] = fit.stderr_of(k);
    }
  };
  if (set->kind == kExplorerSquareWave) {
    if (method == 0) {
      std::array<double, core::kColtmanTableSize> multipliers{};
      core::init_coltman_multipliers(multipliers);
      // The conversion gives no uncertainty, so the band is passed as the value itself and has no
      // width.
      for (const core::measured_conversion_row& row :
           core::convert_measured(set->responses, multipliers, core::kColtmanTableSize, std::nullopt))
        put(row.freq, row.mtf, row.mtf, row.mtf);
      return rows;
    }
    if (method != 2) return refuse_method(set, "square-wave responses have no fundamentals");
    std::vector<double> values, weights;
    for (const core::measured_point& p : set->responses) {
      values.push_back(p.value);
      weights.push_back(1.0);
    }
    // Predicts what the readings would be under a trial model: one square-wave response for each
    // measured frequency, in the order of values, because the fit compares the two by index. out
    // is cleared first since the vector may come back with an earlier trial's numbers.
    const core::model_prediction predict = [&](const core::mtf_cascade& model, std::vector<double>& out) {
      out.clear();
      for (const core::measured_point& p : set->responses) out.push_back(core::square_wave_of(model, p.freq));
      return true;
    };
    const core::bar_model_fit fit = core::fit_model_parameters(values, weights, fit_start(), predict);
    if (!fit.fitted) return refuse_method(set, "cannot fit: " + fit.why);
    put_fit(fit);
    // The fitted curve is sampled on the requested grid, not at the measured frequencies, and
    // again with a band of no width.
    for (double f : grid)
      put(f, core::mtf_value(fit.model, f), core::mtf_value(fit.model, f), core::mtf_value(fit.model, f));
    return rows;
  }
  // What remains after this line is bar contrasts. A refused set repeats its reading error as the
  // reason the method failed.
  if (set->kind != kExplorerBarContrasts) return refuse_method(set, set->text);
  core::bar_mtf_options options;
  // Any method number other than 0 and 1 is taken as the fit.
  options.method = method == 0   ? core::bar_mtf_method::coltman
                   : method == 1 ? core::bar_mtf_method::fundamental
                                 : core::bar_mtf_method::fit;
  options.estimate =
      estimate == 1 ? core::bar_estimate_kind::fundamental : core::bar_estimate_kind::peak_to_valley;
  options.model = fit_start();
  options.replicates = std::clamp(replicates, int32_t{0}, core::kMostReplicates);
  options.seed = static_cast<uint64_t>(seed);
  options.grid = grid;
  // The same choice as in explorer_measured_points, so the method works on the contrasts that the
  // caller was shown for this estimate.
  const bool fundamentals = estimate == 1 && !set->fundamentals.empty();
  const core::bar_mtf_result result = core::bar_mtf(fundamentals ? set->fundamentals : set->points, options);
  if (!result.done) return refuse_method(set, result.why);
  // Only a method that fitted a model fills fitted; the others leave the caller's values there.
  if (result.fit.fitted) put_fit(result.fit);
  // Without replicates there are no Monte-Carlo percentiles, so the fit's band comes from its
  // covariance. The other two methods read the Monte-Carlo fields even at 0 replicates.
  const bool covariance = options.method == core::bar_mtf_method::fit && options.replicates == 0;
  for (const core::bar_mtf_row& row : result.rows)
    put(row.freq, row.mtf, covariance ? row.cov_p5 : row.monte_carlo.p5,
        covariance ? row.cov_p95 : row.monte_carlo.p95);
  return rows;
}

const char* explorer_method_text(const explorer_measured* set) {
  // The pointer reaches into the set's own string: the next explorer_measured_method call clears
  // it and explorer_measured_free ends it, so a caller that needs the text longer must copy it.
  return set->method_text.c_str();
}

void explorer_measured_free(explorer_measured* set) {
  delete set;
}
