// The page's kernel for the page tests (tests/web/kernel.test.mjs), not part of the page: the
// curves as mtfcalc writes them and the conversion's time, built twice from the same core, once as
// the page's scalar WebAssembly and once for SIMD128.
#include "kernel_check.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/coltman.h"
#include "core/mtf_model.h"
#include "core/number_text.h"
#include "core/regrouped_series.h"
#include "core/sample_curves.h"
#include "core/square_wave.h"

namespace {

// The curve kinds, as mtfcalc's commands model, square and coltman.
constexpr int32_t kModelCurve = 0;
constexpr int32_t kSquareCurve = 1;
constexpr int32_t kColtmanCurve = 2;
// For the times alone: the reconstruction without the model column.
constexpr int32_t kReconstructionAlone = 3;

std::array<double, core::kColtmanTableSize> multipliers() {
  std::array<double, core::kColtmanTableSize> table{};
  core::init_coltman_multipliers(table);
  return table;
}

// The curves of one run, kept for the next call (the page reads the text before it asks again).
struct curves {
  std::vector<double> freq, model, derived;
  std::string text;
};

curves& kept() {
  static curves c;
  return c;
}

void compute(int32_t kind, double a, double b, int32_t terms, bool normalise, double from, double to,
             int32_t points) {
  curves& c = kept();
  const size_t n = static_cast<size_t>(points);
  c.freq.resize(n);
  c.model.resize(n);
  c.derived.resize(n);
  if (kind == kModelCurve) {
    core::frequency_grid(from, to, points - 1, c.freq);
    core::model_at(a, b, c.freq, c.model);
  } else if (kind == kReconstructionAlone) {
    core::frequency_grid(from, to, points - 1, c.freq);
    core::coltman_at(a, b, multipliers(), terms, normalise, c.freq, {}, c.derived);
  } else if (kind == kSquareCurve) {
    core::fill_square_wave_curves(a, b, from, to, c.freq, c.model, c.derived);
  } else if (kind == kColtmanCurve) {
    core::fill_coltman_curves(a, b, multipliers(), terms, normalise, from, to, c.freq, c.model, c.derived);
  }
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* kernel_check_target() {
  return core::regrouped::vector_target();
}

EMSCRIPTEN_KEEPALIVE const char* kernel_check_csv(int32_t kind, double a, double b, int32_t terms,
                                                  int32_t normalise, double from, double to, int32_t points) {
  compute(kind, a, b, terms, normalise != 0, from, to, points);
  curves& c = kept();
  c.text = kind == kModelCurve    ? "freq,model\n"
           : kind == kSquareCurve ? "freq,model,square\n"
                                  : "freq,model,coltman\n";
  for (size_t i = 0; i < c.freq.size(); ++i) {
    const std::array<double, 3> row{c.freq[i], c.model[i], c.derived[i]};
    core::append_csv_row(c.text, std::span<const double>(row).first(kind == kModelCurve ? 2 : 3));
  }
  return c.text.c_str();
}

EMSCRIPTEN_KEEPALIVE double kernel_check_repeat(int32_t kind, double a, double b, int32_t terms,
                                                int32_t normalise, double from, double to, int32_t points,
                                                int32_t repeats) {
  for (int32_t r = 0; r < repeats; ++r) compute(kind, a, b, terms, normalise != 0, from, to, points);
  return kept().derived.empty() ? 0.0 : kept().derived.back();
}

}  // extern "C"
