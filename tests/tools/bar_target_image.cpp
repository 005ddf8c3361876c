// A bar target for the explorer page's test: rendered by the bar layer through the model
// [sech(A f)]^B at a pixel pitch, written as an 8-bit grey PNG in sRGB (what a camera's file
// holds), then read back as mtfcalc reads an image and every group found and measured; prints the
// groups as the bar contrast CSV (frequency in c/mm, bars, peak to valley, its uncertainty) with
// the fundamental's amplitude and its uncertainty in two more columns.
// Usage: bar_target_image OUT.png A B PITCH_MM
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bars/bar_target.h"
#include "bars/find_bar_groups.h"
#include "bars/measure_bar_group.h"
#include "core/number_text.h"
#include "image/read_image.h"
#include "image/write_image.h"

namespace {

double srgb_encoded(double linear) {
  return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: bar_target_image OUT.png A B PITCH_MM\n");
    return 2;
  }
  const std::string path = argv[1];
  const double a = std::atof(argv[2]), b = std::atof(argv[3]), pitch = std::atof(argv[4]);
  bars::target_layout layout;
  layout.width = 1400;
  layout.height = 1000;
  layout.bar_length = 10.0;
  layout.noise = 0.002;
  layout.seed = 3;
  // Each bar count at two frequencies, vertical and horizontal bars in turn.
  const double cycles[] = {0.03, 0.05, 0.07, 0.1, 0.13, 0.17};
  const int32_t counts[] = {3, 5, 7};
  for (int32_t i = 0; i < 6; ++i)
    layout.groups.push_back({cycles[i], counts[i % 3], i % 2 == 0 ? 0.0 : 90.0});
  const bars::bar_target target = bars::render_bar_target(layout, bars::model_mtf(a, b, pitch));
  image::image_to_write out;
  out.width = target.width;
  out.height = target.height;
  out.format = image::image_format::png;
  out.bits = 8;
  out.gamma = 1.0;  // the values below are encoded already
  for (float v : target.value) out.value.push_back(static_cast<float>(srgb_encoded(v)));
  if (const core::refusal why = image::write_image(path, out)) {
    std::fprintf(stderr, "bar_target_image: %s\n", why->c_str());
    return 1;
  }
  const image::read_result read = image::read_image(path, {});
  if (!read.ok()) {
    std::fprintf(stderr, "bar_target_image: %s\n", read.refusal().c_str());
    return 1;
  }
  const image::linear_image& linear = read.image();
  const bars::image_view view{linear.value, linear.width, linear.height};
  const std::vector<bars::found_group> found = bars::find_bar_groups(view);
  std::string csv = "frequency,bars,contrast,uncertainty,fundamental,fundamental_uncertainty\n";
  for (const bars::measured_group& m : bars::measure_bar_groups(view, found, {})) {
    if (!m.estimates.measured) continue;
    core::append_number(csv, m.group.cycles_per_pixel / pitch);
    csv += ',' + std::to_string(m.group.bars) + ',';
    core::append_number(csv, m.estimates.peak_to_valley.value);
    csv += ',';
    core::append_number(csv, m.estimates.peak_to_valley.uncertainty);
    csv += ',';
    core::append_number(csv, m.estimates.fundamental.value);
    csv += ',';
    core::append_number(csv, m.estimates.fundamental.uncertainty);
    csv += '\n';
  }
  std::fputs(csv.c_str(), stdout);
  return 0;
}
