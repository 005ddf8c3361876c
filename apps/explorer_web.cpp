// The explorer page's numbers (explorer_web.h): the same core calls as mtfcalc and the screens.
#include "explorer_web.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "core/bar_response.h"
#include "core/coltman.h"
#include "core/coltman_labels.h"
#include "core/mtf_model.h"
#include "core/number_text.h"
#include "core/sample_curves.h"
#include "core/square_wave.h"
#include "core/square_wave_profile.h"

namespace {

// The Coltman screen's graph: 0 to 5 c/mm in 150 samples (its row of the computation kinds and
// the curves' capacity; the page tests compare the labels with the screen's).
constexpr double kScreenHigh = 5.0;
constexpr int32_t kScreenPoints = 150;

// Half the bar target's window in periods of the bars: the square wave shows a few periods, a
// target of N bars a period of background either side of it.
double window_periods(int32_t bars) {
  return bars == 0 ? 2.25 : bars / 2.0 + 1.0;
}
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Below this frequency the window stops growing (a period of 4 mm).
constexpr double kLowestWindowFrequency = 0.25;

std::array<double, core::kColtmanTableSize> multipliers() {
  std::array<double, core::kColtmanTableSize> table{};
  core::init_coltman_multipliers(table);
  return table;
}

std::span<double> samples(double* values, int32_t count) {
  return {values, static_cast<size_t>(std::max(count, int32_t{0}))};
}

}  // namespace

int32_t explorer_curves(double a, double b, int32_t terms, int32_t normalise, double low, double high,
                        int32_t points, double* freq, double* model, double* square, double* coltman,
                        double* error) {
  const std::span<double> f = samples(freq, points), m = samples(model, points);
  core::fill_square_wave_curves(a, b, low, high, f, m, samples(square, points));
  // The same grid and model again, as mtfcalc coltman makes them.
  core::fill_coltman_curves(a, b, multipliers(), terms, normalise != 0, low, high, f, m,
                            samples(coltman, points));
  int32_t largest = 0;
  for (int32_t i = 0; i < points; ++i) {
    error[i] = coltman[i] - model[i];
    if (std::fabs(error[i]) > std::fabs(error[largest])) largest = i;
  }
  return largest;
}

void explorer_screen_labels(double a, double b, int32_t terms, int32_t normalise, char* text,
                            int32_t capacity) {
  std::array<double, kScreenPoints> freq{}, model{}, derived{};
  core::fill_coltman_curves(a, b, multipliers(), terms, normalise != 0, 0.0, kScreenHigh, freq, model,
                            derived);
  const std::string labels = core::coltman_terms_label(terms) +
                             core::coltman_error_label(core::max_error(derived, model, kScreenPoints));
  if (capacity <= 0) return;
  const size_t length = std::min(labels.size(), static_cast<size_t>(capacity) - 1);
  std::memcpy(text, labels.data(), length);
  text[length] = '\0';
}

void explorer_bar_response(int32_t bars, double a, double b, const double* freq, int32_t first, int32_t count,
                           int32_t stride, double* response) {
  const core::mtf_cascade model = core::sech_power_model(a, b);
  for (int32_t k = 0; k < count; ++k) {
    const int32_t i = first + k * stride;
    if (bars == 0) {
      core::square_wave_at(a, b, std::span<const double>(freq + i, 1), std::span<double>(response + i, 1));
      continue;
    }
    // A group of no frequency has no profile (the forward model plans nothing there).
    if (!(freq[i] > 0.0)) {
      response[i] = kNaN;
      continue;
    }
    const core::bar_group_response r = core::bar_response(model, freq[i], bars);
    response[i] = r.estimates.measured ? r.estimates.peak_to_valley.value : kNaN;
  }
}

void explorer_bar_target(int32_t bars, double a, double b, double f, int32_t x_count, double* x,
                         double* target, double* image) {
  const double half = window_periods(bars) / std::max(std::fabs(f), kLowestWindowFrequency);
  core::frequency_grid(-half, half, x_count - 1, samples(x, x_count));
  if (bars == 0 || !(f > 0.0)) {
    core::square_wave_profile(a, b, f, samples(x, x_count), samples(target, x_count),
                              samples(image, x_count));
    return;
  }
  const core::mtf_cascade model = core::sech_power_model(a, b);
  const core::bar_response_plan plan = core::plan_bar_response({f, bars}, model);
  const int32_t middle = (x_count - 1) / 2;
  const std::vector<double> level = core::bar_profile_window(plan, model, half / middle, middle);
  for (int32_t i = 0; i < x_count; ++i) {
    // Bar k's centre at (k - (N - 1) / 2) / f, its width half a period.
    const double u = x[i] * f + (bars - 1) / 2.0;
    const double nearest = std::round(u);
    const bool on_bar = nearest >= 0 && nearest <= bars - 1 && std::fabs(u - nearest) <= 0.25;
    target[i] = on_bar ? 0.0 : 1.0;
    image[i] = level[static_cast<size_t>(i)];
  }
}

char* explorer_curves_csv(int32_t points, const double* freq, const double* model, const double* square,
                          const double* coltman, const double* error, const double* bar_response,
                          int32_t bars) {
  std::string csv = "freq,model,square,coltman,error";
  if (bar_response) csv += bars == 0 ? ",bars_infinite" : ",bars_" + std::to_string(bars);
  csv += '\n';
  for (int32_t i = 0; i < points; ++i) {
    for (const double* column : {freq, model, square, coltman, error, bar_response}) {
      if (!column) continue;
      if (column != freq) csv += ',';
      core::append_number(csv, column[i]);
    }
    csv += '\n';
  }
  char* text = static_cast<char*>(std::malloc(csv.size() + 1));
  if (text) std::memcpy(text, csv.c_str(), csv.size() + 1);
  return text;
}
