#include "mtfcalc/bars_command.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "bars/find_bar_groups.h"
#include "bars/measure_bar_group.h"
#include "bars/region_group.h"
#include "core/measurement_file.h"
#include "core/number_text.h"
#include "image/read_image.h"
#include "mtfcalc/group_overlay.h"
#include "mtfcalc/json_text.h"
#include "mtfcalc/mtfcalc_command.h"
#include "mtfcalc/region_file.h"
#include "mtfcalc/usaf_chart.h"
#include "text/message_text.h"

namespace mtfcalc {

namespace {

// Every core this process may run on: the groups are found and measured in parallel.
constexpr int32_t kEveryCore = 0;

struct group_row {
  bars::measured_group m;
  int32_t number = 0;
  std::optional<std::string> element;  // "G:E" with --chart usaf1951
};

struct units {
  std::optional<double> pitch;  // mm a pixel
  std::string source;           // "--pitch", "--element 3=2:1", the file's field
};

// A rectangle of the file in which no group could be measured.
struct missed_region {
  int32_t number = 0;
  std::string why;
};

[[nodiscard]] const char* polarity_name(core::bar_polarity p) {
  return p == core::bar_polarity::dark_bars ? "dark" : "bright";
}

[[nodiscard]] double frequency_of(const group_row& r, const units& u) {
  return u.pitch ? r.m.group.cycles_per_pixel / *u.pitch : r.m.group.cycles_per_pixel;
}

[[nodiscard]] std::string image_words(const std::string& name, const image::linear_image& im) {
  const image::image_info& i = im.info;
  std::string words = name + " (" + i.format + ", " + std::to_string(im.width) + " x " +
                      std::to_string(im.height) + ", " + std::to_string(i.bits_per_sample) + "-bit " +
                      (i.kind == image::sample_kind::floating_point ? "float" : "integer") + ", " +
                      i.photometric + ", " + i.channel + "), linearisation " + i.linearisation;
  if (i.black_level) words += ", black level " + core::number_text(*i.black_level) + " subtracted";
  return words;
}

void print_csv(std::ostream& out, const std::string& name, const image::linear_image& im, const units& u,
               const mtfcalc_options& o, const std::vector<group_row>& rows,
               const std::vector<missed_region>& missed, const std::vector<const group_row*>& unmeasured) {
  out << "# mtfcalc bars: " << image_words(name, im) << '\n';
  if (u.pitch)
    out << "# frequency in c/mm at " << core::number_text(*u.pitch) << " mm a pixel (" << u.source
        << "); cycles_per_pixel in cycles a pixel\n";
  else
    out << "# frequency in cycles per pixel: no pitch known (--pitch MM gives c/mm)\n";
  out << "# contrast: peak to valley (Imax - Imin) / (Imax + Imin) of the inner bars and gaps, the group's "
         "envelope taken out; fundamental: the fundamental's amplitude over 4/pi; both over the chart's "
         "modulation, uncertainties one standard deviation\n";
  out << "# levels: "
      << (o.object_modulation ? "the object modulation " + core::number_text(*o.object_modulation)
                              : std::string("the chart's bright and dark areas in the image"))
      << "; angle in degrees across the bars from +x towards +y (y down); centres in pixels\n";
  out << "# " << rows.size() << (o.regions.empty() ? " groups found and measured" : " regions measured");
  if (!unmeasured.empty()) out << ", " << unmeasured.size() << " not measured";
  out << '\n';
  for (const group_row* r : unmeasured)
    out << "# group " << r->number << " at (" << core::number_text(r->m.group.centre_x) << ", "
        << core::number_text(r->m.group.centre_y) << ") not measured: " << r->m.estimates.why << '\n';
  for (const missed_region& m : missed) out << "# region " << m.number << " not measured: " << m.why << '\n';
  out << "frequency,contrast,uncertainty,bars,fundamental,fundamental_uncertainty,number,centre_x,centre_y,"
         "angle,"
         "cycles_per_pixel,length,width,polarity,bright,dark,chart_modulation,envelope"
      << (o.usaf1951 ? ",element" : "") << '\n';
  for (const group_row& r : rows) {
    const bars::measured_group& m = r.m;
    std::string line;
    const auto add = [&line](double v) {
      if (!line.empty()) line += ',';
      core::append_number(line, v);
    };
    add(frequency_of(r, u));
    add(m.estimates.peak_to_valley.value);
    add(m.estimates.peak_to_valley.uncertainty);
    line += ',' + std::to_string(m.group.bars);
    add(m.estimates.fundamental.value);
    add(m.estimates.fundamental.uncertainty);
    line += ',' + std::to_string(r.number);
    add(m.group.centre_x);
    add(m.group.centre_y);
    add(m.group.angle_deg);
    add(m.group.cycles_per_pixel);
    add(m.group.length);
    add(m.group.width);
    line += std::string(",") + polarity_name(m.group.polarity);
    add(m.levels.bright);
    add(m.levels.dark);
    add(m.chart_modulation);
    add(m.estimates.envelope_level);
    if (o.usaf1951) line += "," + r.element.value_or("");
    out << line << '\n';
  }
}

void print_json(std::ostream& out, const std::string& path, const image::linear_image& im, const units& u,
                const mtfcalc_options& o, const std::vector<group_row>& all,
                const std::vector<missed_region>& missed) {
  const image::image_info& i = im.info;
  const auto text_or_null = [](const std::string& s) {
    return s.empty() ? std::string("null") : json_string(s);
  };
  out << "{\n  \"image\": {\"file\": " << json_string(path) << ", \"format\": " << json_string(i.format)
      << ", \"width\": " << im.width << ", \"height\": " << im.height
      << ", \"bits_per_sample\": " << i.bits_per_sample
      << ", \"sample\": " << json_string(i.kind == image::sample_kind::floating_point ? "float" : "integer")
      << ", \"channels\": " << i.channels << ", \"photometric\": " << json_string(i.photometric)
      << ", \"channel\": " << json_string(i.channel)
      << ", \"linearisation\": " << json_string(i.linearisation)
      << ", \"black_level\": " << json_number(i.black_level) << ", \"pitch_mm\": " << json_number(im.pitch_mm)
      << ", \"pitch_source\": " << text_or_null(i.pitch_source) << "},\n";
  out << "  \"units\": {\"frequency\": " << json_string(u.pitch ? "c/mm" : "cycles/pixel")
      << ", \"pitch_mm\": " << json_number(u.pitch) << ", \"pitch_source\": " << text_or_null(u.source)
      << ", \"position\": \"pixels\", \"angle\": \"degrees across the bars from +x towards +y (y down)\"},\n";
  out << "  \"levels\": "
      << json_string(o.object_modulation ? "object modulation"
                                         : "the chart's bright and dark areas in the image")
      << ", \"object_modulation\": " << json_number(o.object_modulation)
      << ", \"chart\": " << (o.usaf1951 ? json_string("usaf1951") : "null")
      << ", \"groups_from\": " << json_string(o.regions.empty() ? "found" : "regions")
      << ",\n  \"groups\": [";
  for (size_t k = 0; k < all.size(); ++k) {
    const group_row& r = all[k];
    const bars::measured_group& m = r.m;
    const bool ok = m.estimates.measured;
    const auto estimate = [ok](const core::bar_estimate& e) {
      return ok ? "{\"value\": " + json_number(e.value) + ", \"uncertainty\": " + json_number(e.uncertainty) +
                      "}"
                : std::string("null");
    };
    out << (k == 0 ? "\n" : ",\n") << "    {\"number\": " << r.number
        << ", \"measured\": " << (ok ? "true" : "false")
        << ", \"why\": " << (ok ? "null" : json_string(m.estimates.why))
        << ", \"frequency\": " << json_number(frequency_of(r, u))
        << ", \"cycles_per_pixel\": " << json_number(m.group.cycles_per_pixel)
        << ", \"bars\": " << m.group.bars
        << ", \"polarity\": " << json_string(polarity_name(m.group.polarity))
        << ", \"centre_x\": " << json_number(m.group.centre_x)
        << ", \"centre_y\": " << json_number(m.group.centre_y)
        << ", \"angle\": " << json_number(m.group.angle_deg)
        << ", \"length\": " << json_number(m.group.length) << ", \"width\": " << json_number(m.group.width)
        << ", \"peak_to_valley\": " << estimate(m.estimates.peak_to_valley)
        << ", \"fundamental\": " << estimate(m.estimates.fundamental)
        << ", \"bright\": " << json_number(ok ? std::optional<double>(m.levels.bright) : std::nullopt)
        << ", \"dark\": " << json_number(ok ? std::optional<double>(m.levels.dark) : std::nullopt)
        << ", \"chart_modulation\": "
        << json_number(ok ? std::optional<double>(m.chart_modulation) : std::nullopt) << ", \"envelope\": "
        << json_number(ok ? std::optional<double>(m.estimates.envelope_level) : std::nullopt)
        << ", \"element\": " << (r.element ? json_string(*r.element) : "null") << "}";
  }
  out << (all.empty() ? "]" : "\n  ]") << ",\n  \"regions_not_measured\": [";
  for (size_t k = 0; k < missed.size(); ++k)
    out << (k == 0 ? "" : ", ") << "{\"region\": " << missed[k].number
        << ", \"why\": " << json_string(missed[k].why) << "}";
  out << "]\n}\n";
}

}  // namespace

core::refusal bars_options_refusal(const mtfcalc_options& o) {
  if (o.element && o.scale.pitch_mm) return "--element and --pitch both give the pitch: give one of them";
  return std::nullopt;
}

int run_bars(const mtfcalc_options& o, std::ostream& out, std::ostream& err) {
  image::read_result read = image::read_image(o.operand, o.read);
  if (!read.ok()) return refused(err, read.refusal());
  const image::linear_image& im = read.image();
  const bars::image_view view{im.value, im.width, im.height};
  const std::string name = text::shown_name(o.operand);

  units u;
  if (o.scale.pitch_mm) {
    u = {o.scale.pitch_mm, "--pitch"};
  } else if (im.pitch_mm && !o.element) {
    u = {im.pitch_mm, im.info.pitch_source};
  }

  std::vector<bars::found_group> groups;
  std::vector<int32_t> numbers;
  std::vector<missed_region> missed;
  bars::measure_options measure;
  measure.workers = kEveryCore;
  measure.object_modulation = o.object_modulation;
  if (!o.regions.empty()) {
    const std::string file =
        o.regions == core::kStandardInputName ? "standard input" : text::shown_name(o.regions);
    const core::measurement_file_text text = core::read_measurement_file(o.regions);
    if (!text.text) return refused(err, "--regions: " + file + ": " + text.why);
    const region_read regions = read_regions(*text.text);
    if (regions.error)
      return refused(err, "--regions: " + file + ":" + std::to_string(regions.error->line) + ":" +
                              std::to_string(regions.error->column) + ": " + regions.error->message);
    measure.central_fraction = 1.0;  // the rectangle as given
    for (size_t k = 0; k < regions.regions.size(); ++k) {
      const region_row& r = regions.regions[k];
      bars::group_region g;
      g.x = r.x;
      g.y = r.y;
      g.width = r.width;
      g.height = r.height;
      g.angle_deg = r.angle_deg;
      g.bars = r.bars;
      if (r.frequency) {
        if (o.element)
          return refused(err, "--regions: " + file +
                                  ": a region's frequency is in c/mm, whose pitch --element gives only after "
                                  "measuring: give --pitch, or leave the frequency out");
        g.cycles_per_pixel = u.pitch ? *r.frequency * *u.pitch : *r.frequency;
        if (!(*g.cycles_per_pixel < 0.5))
          return refused(err, "--regions: " + file + ": region " + std::to_string(k + 1) + "'s frequency " +
                                  core::number_text(*r.frequency) +
                                  " lies above the pixels' Nyquist frequency");
      }
      const std::optional<bars::found_group> found = bars::group_in_region(view, g);
      if (!found) {
        missed.push_back(
            {static_cast<int32_t>(k + 1), "no run of three or more bars in it, or it leaves the image"});
        continue;
      }
      groups.push_back(*found);
      numbers.push_back(static_cast<int32_t>(k + 1));
    }
  } else {
    bars::find_options find;
    find.workers = kEveryCore;
    groups = bars::find_bar_groups(view, find);
    for (size_t k = 0; k < groups.size(); ++k) numbers.push_back(static_cast<int32_t>(k + 1));
  }

  std::vector<bars::measured_group> measured = bars::measure_bar_groups(view, groups, measure);
  std::vector<group_row> all;
  for (size_t k = 0; k < measured.size(); ++k)
    all.push_back({std::move(measured[k]), numbers[k], std::nullopt});
  std::stable_sort(all.begin(), all.end(), [](const group_row& a, const group_row& b) {
    return a.m.group.cycles_per_pixel < b.m.group.cycles_per_pixel;
  });

  if (o.element) {
    const auto named = std::find_if(all.begin(), all.end(),
                                    [&](const group_row& r) { return r.number == o.element->number; });
    if (named == all.end())
      return refused(err, "--element: " + name + " has no group " + std::to_string(o.element->number) + " (" +
                              std::to_string(all.size()) + " measured)");
    u.pitch = named->m.group.cycles_per_pixel / usaf_frequency(o.element->group, o.element->element);
    u.source = "--element " + std::to_string(o.element->number) + "=" + std::to_string(o.element->group) +
               ":" + std::to_string(o.element->element);
  }
  if (o.usaf1951) {
    if (!u.pitch)
      return refused(
          err, "--chart: usaf1951 names the elements in c/mm: give --pitch MM or --element N=G:E (" + name +
                   " records no pitch)");
    for (group_row& r : all) r.element = usaf_element_name(frequency_of(r, u));
  }

  if (!o.overlay.empty()) {
    std::vector<overlay_group> drawn;
    for (const group_row& r : all) drawn.push_back({r.m.group, r.number, r.m.estimates.measured});
    if (core::refusal why = write_group_overlay(o.overlay, im, drawn))
      return refused(err, "--overlay: " + *why);
  }

  if (o.json) {
    print_json(out, o.operand, im, u, o, all, missed);
    return kDone;
  }
  std::vector<group_row> rows;
  std::vector<const group_row*> unmeasured;
  for (const group_row& r : all)
    if (r.m.estimates.measured) rows.push_back(r);
  for (const group_row& r : all)
    if (!r.m.estimates.measured) unmeasured.push_back(&r);
  print_csv(out, name, im, u, o, rows, missed, unmeasured);
  return kDone;
}

}  // namespace mtfcalc
