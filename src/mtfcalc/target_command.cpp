/*
 * Draws a bar target whose contrast follows a given model, writes it as an image and lists its
 * groups as CSV. target_options_refusal settles the file format, the bit depth and the presence of
 * groups; run_target relies on it when it reads the format again. Frequencies are turned into
 * cycles a pixel for the renderer, and the model is asked in its own unit. The table comes only
 * after the image is written, so a refusal leaves out empty.
 */
#include "mtfcalc/target_command.h"

#include <stdexcept>
#include <string>

#include "bars/bar_target.h"
#include "core/bar_response.h"
#include "core/number_text.h"
#include "image/write_image.h"
#include "mtfcalc/mtfcalc_command.h"
#include "text/message_text.h"

namespace mtfcalc {

namespace {

// The switch has no default, so a compiler that warns of unhandled enumerators points here when a
// format is added. from_extension is a request, not a format, and gets an empty name.
[[nodiscard]] const char* format_name(image::image_format f) {
  switch (f) {
    case image::image_format::png:
      return "PNG";
    case image::image_format::tiff:
      return "TIFF";
    case image::image_format::pgm:
      return "PGM";
    case image::image_format::dicom:
      return "DICOM";
    case image::image_format::from_extension:
      break;
  }
  return "";
}

}  // namespace

core::refusal target_options_refusal(const mtfcalc_options& o) {
  // Looked up first because the bit-depth message below names the format.
  const std::optional<image::image_format> format = image::format_of_extension(o.operand);
  if (!format)
    return text::shown_in_message(o.operand) +
           " ends in none of .png, .tif, .tiff, .pgm, .dcm: which format?";
  if (o.bits == 32 && *format != image::image_format::tiff)
    return std::string("--bits 32 (float) is for TIFF; ") + format_name(*format) + " holds 8 or 16";
  if (o.groups.empty()) return "no --group F:N:ANGLE: which groups to draw?";
  return std::nullopt;
}

int run_target(const mtfcalc_options& o, std::ostream& out, std::ostream& err) {
  // Needs o.model to be set; it is read without a test.
  const core::mtf_cascade model = *o.model;
  // Without a pitch the model's millimetres are pixels: its frequencies are cycles a pixel.
  const double pitch = o.scale.pitch_mm.value_or(1.0);
  bars::target_layout layout;
  layout.width = o.width;
  layout.height = o.height;
  layout.bar_length = o.bar_length;
  layout.noise = o.noise;
  layout.seed = static_cast<uint64_t>(o.seed);
  for (const drawn_group& g : o.groups) {
    // With a pitch of 0.02 mm, 20 c/mm becomes 0.4 cycles a pixel and is drawn; 25 c/mm becomes
    // 0.5 and is refused, with 0.5 / 0.02 = 25 c/mm named as the limit.
    const double cycles_per_pixel = g.frequency * pitch;
    // Written as a negated "less than" so that a NaN is refused too.
    if (!(cycles_per_pixel < 0.5))
      return refused(err, "--group: frequency " + core::number_text(g.frequency) +
                              " lies at or above the pixels' " + "Nyquist frequency " +
                              core::number_text(0.5 / pitch) +
                              (o.scale.pitch_mm ? " c/mm" : " cycles a pixel"));
    layout.groups.push_back({cycles_per_pixel, g.bars, g.angle_deg});
  }
  bars::bar_target target;
  try {
    // The renderer asks in cycles a pixel; dividing by the pitch goes back to the model's unit,
    // 0.4 / 0.02 = 20 c/mm.
    target = bars::render_bar_target(
        layout, [&model, pitch](double rho) { return core::mtf_value(model, rho / pitch); });
  } catch (const std::invalid_argument& e) {
    // A layout the renderer rejects becomes an ordinary refusal with its own reason; other
    // exceptions pass through to the caller.
    return refused(err, "target: " + std::string(e.what()));
  }
  image::image_to_write file;
  file.width = target.width;
  file.height = target.height;
  // Only the pixel values are moved out; target.groups is still needed for the table.
  file.value = std::move(target.value);
  file.bits = o.bits;
  file.gamma = o.encoding_gamma;
  file.pitch_mm = o.scale.pitch_mm;
  if (core::refusal why = image::write_image(o.operand, file)) return refused(err, *why);

  // Has a value because target_options_refusal turned away names without a known extension.
  const image::image_format format = *image::format_of_extension(o.operand);
  out << "# mtfcalc target: " << text::shown_name(o.operand) << " (" << format_name(format) << ", " << o.width
      << " x " << o.height << ", " << o.bits << (o.bits == 32 ? "-bit float" : "-bit")
      << ", stored = linear^(1/" << core::number_text(o.encoding_gamma) << ")), model "
      << core::mtf_cascade_text(model) << ", noise " << core::number_text(o.noise) << " (seed " << o.seed
      << "), levels " << core::number_text(layout.bright) << " and " << core::number_text(layout.dark)
      << ", bars " << core::number_text(o.bar_length) << " bar widths long\n";
  if (o.scale.pitch_mm)
    out << "# frequency in c/mm at " << core::number_text(*o.scale.pitch_mm)
        << " mm a pixel (recorded in the file)\n";
  else
    out << "# frequency in cycles per pixel: no --pitch, so the model's lengths are pixels\n";
  out << "# predicted_contrast, predicted_fundamental: what the model predicts bars measures for each group "
         "(the "
         "N-bar forward model, as bars-response)\n"
      << "frequency,bars,angle,number,centre_x,centre_y,cycles_per_pixel,length,width,predicted_contrast,"
         "predicted_fundamental\n";
  // Row k joins target.groups[k], where the group was drawn, with o.groups[k], what was asked.
  // This needs the renderer to keep the order in which the groups were given.
  for (size_t k = 0; k < target.groups.size(); ++k) {
    const bars::found_group& g = target.groups[k];
    const core::bar_group_response predicted =
        core::bar_response(model, o.groups[k].frequency, g.bars, g.polarity);
    std::string line;
    // The frequency as it was asked for, not cycles a pixel divided by the pitch, which could
    // differ by rounding.
    core::append_number(line, o.groups[k].frequency);
    line += ',' + std::to_string(g.bars);
    const auto add = [&line](double v) {
      line += ',';
      core::append_number(line, v);
    };
    add(g.angle_deg);
    line += ',' + std::to_string(k + 1);
    add(g.centre_x);
    add(g.centre_y);
    add(g.cycles_per_pixel);
    add(g.length);
    add(g.width);
    if (predicted.estimates.measured) {
      add(predicted.estimates.peak_to_valley.value);
      add(predicted.estimates.fundamental.value);
    } else {
      // Two empty fields keep the row at the header's eleven columns when the model gives no
      // measurable contrast.
      line += ",,";
    }
    out << line << '\n';
  }
  return kDone;
}

}  // namespace mtfcalc
