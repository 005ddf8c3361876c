#include "mtfcalc/curve_commands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "core/coltman.h"
#include "core/model_kernel.h"
#include "core/mtf_model.h"
#include "core/number_text.h"
#include "core/sample_curves.h"
#include "core/square_wave.h"
#include "mtfcalc/library_model_commands.h"
#include "mtfcalc/mtfcalc_command.h"

namespace mtfcalc {

namespace {

// Rows of CSV formatted at a time, and what formatting one row costs in the units of worker_count:
// a 25-term sample counts 2,500 of them and takes the kernel about 35 ns, a row of three numbers
// about 150 ns.
constexpr size_t kRowsPerPiece = 4096;
constexpr int64_t kFormatCost = 10000;

// Limits next to the largest double can still round a sample past it.
[[nodiscard]] bool grid_is_finite(const std::vector<double>& freq) {
  return std::all_of(freq.begin(), freq.end(), [](double f) { return std::isfinite(f); });
}

int grid_too_wide(std::ostream& err) {
  return refused(err, "--to: range from --from too wide");
}

void print_rows(std::ostream& out, const char* header, const std::vector<double>& freq,
                const std::vector<double>& model, const std::vector<double>* derived) {
  out << header << '\n';
  // Rows formatted in pieces, several pieces at once on the cores for a long output (the shortest
  // text of a double costs about 50 ns), each piece written in order.
  const size_t rows = freq.size();
  const size_t pieces = (rows + kRowsPerPiece - 1) / kRowsPerPiece;
  const int32_t workers = core::worker_count(rows, kFormatCost);
  const size_t batch = std::max<size_t>(1, static_cast<size_t>(workers) * 2);
  std::vector<std::string> texts(std::min(batch, pieces));
  for (size_t first = 0; first < pieces; first += batch) {
    const size_t count = std::min(batch, pieces - first);
    core::for_sample_blocks(count, workers, [&](size_t from, size_t to) {
      for (size_t k = from; k < to; ++k) {
        std::string& text = texts[k];
        text.clear();
        const size_t begin = (first + k) * kRowsPerPiece, end = std::min(rows, begin + kRowsPerPiece);
        for (size_t i = begin; i < end; ++i) {
          const std::array<double, 3> row{freq[i], model[i], derived != nullptr ? (*derived)[i] : 0.0};
          core::append_csv_row(text, std::span<const double>(row).first(derived != nullptr ? 3 : 2));
        }
      }
    });
    for (size_t k = 0; k < count; ++k)
      out.write(texts[k].data(), static_cast<std::streamsize>(texts[k].size()));
  }
}

}  // namespace

int run_model(const mtfcalc_options& given, std::ostream& out, std::ostream& err) {
  if (uses_library_model(given) || uses_other_units(given)) return run_library_model(given, out, err);
  const mtfcalc_options o = with_sech_power_of_model(given);
  const size_t n = static_cast<size_t>(o.points);
  std::vector<double> freq(n), model(n);
  core::frequency_grid(o.from, o.to, static_cast<int32_t>(n) - 1, freq);
  if (!grid_is_finite(freq)) return grid_too_wide(err);
  core::model_at(o.a, o.b, freq, model);
  print_rows(out, "freq,model", freq, model, nullptr);
  return kDone;
}

int run_square(const mtfcalc_options& given, std::ostream& out, std::ostream& err) {
  if (uses_library_model(given) || uses_other_units(given)) return run_library_square(given, out, err);
  const mtfcalc_options o = with_sech_power_of_model(given);
  const size_t n = static_cast<size_t>(o.points);
  std::vector<double> freq(n), model(n), square(n);
  core::fill_square_wave_curves(o.a, o.b, o.from, o.to, freq, model, square);
  if (!grid_is_finite(freq)) return grid_too_wide(err);
  print_rows(out, "freq,model,square", freq, model, &square);
  return kDone;
}

int run_coltman(const mtfcalc_options& given, std::ostream& out, std::ostream& err) {
  if (uses_library_model(given)) return run_library_coltman(given, out, err);
  const mtfcalc_options o = with_sech_power_of_model(given);
  const size_t n = static_cast<size_t>(o.points);
  std::vector<double> freq(n), model(n), coltman(n);
  std::array<double, core::kColtmanTableSize> multipliers{};
  core::init_coltman_multipliers(multipliers);
  core::fill_coltman_curves(o.a, o.b, multipliers, o.terms, o.normalise, o.from, o.to, freq, model, coltman);
  if (!grid_is_finite(freq)) return grid_too_wide(err);
  if (o.max_error_only) {
    out << core::number_text(core::max_error(coltman, model, static_cast<int32_t>(n))) << '\n';
  } else {
    print_rows(out, "freq,model,coltman", freq, model, &coltman);
  }
  return kDone;
}

int run_table(const mtfcalc_options& o, std::ostream& out, std::ostream&) {
  if (o.csv) {
    out << "freq,square\n";
    for (double f : core::kSquareWaveTableFrequencies)
      out << core::number_text(f) << ',' << core::number_text(core::square_wave_response(o.a, o.b, f))
          << '\n';
    return kDone;
  }
  for (const std::string& line : core::square_wave_table(o.a, o.b)) out << line << '\n';
  return kDone;
}

}  // namespace mtfcalc
