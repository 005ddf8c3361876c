#include "screens/computation_screens.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "core/coltman.h"
#include "core/mtf_model.h"
#include "core/square_wave.h"
#include "device/screen_geometry.h"
#include "device/sjis.h"
#include "device/text_screen.h"
#include "screens/computation_runs.h"
#include "screens/result_graphs.h"
#include "screens/screen_messages.h"
#include "screens/screen_texts.h"
#include "ui/key_values.h"
#include "ui/menu.h"
#include "ui/message_row.h"
#include "ui/numeric_entry.h"
#include "ui/prompts.h"

namespace screens {

using namespace core;
using namespace device;
using namespace ui;

// ESC returns before anything is computed or drawn, so the curves of the last run stay in the
// arrays. On a plotter rerun no key is read and 0 is returned.
int32_t model_screen(computation_state_record& state) {
  int32_t key = 0;
  if (state.plot_rerun == 0) {
    show_escape_hint();
    key = parameter_entry(state.param_a, state.param_b);
    if (key == keys::kEsc) return key;
    show_computing();
    auto freq = used_part(state.curve_freq, state.curve_points);
    auto model = used_part(state.curve_model, state.curve_points);
    // The grid has to be filled first, since the loop below evaluates the model at these
    // frequencies. Both spans come from the same curve_points, so one index serves both.
    core::frequency_grid(state.freq_low, state.freq_high, state.curve_points - 1, freq);
    for (size_t i = 0; i < freq.size(); ++i)
      model[i] = core::mtf_model(state.param_a, state.param_b, freq[i]);
  }
  draw_model_graph(state);
  return key;
}

// The fields of A and B in the right-hand panel.
namespace {
constexpr const char* kFormat = "(F9.4)";
constexpr int32_t kRowA = 16;
constexpr int32_t kRowB = 17;
constexpr int32_t kFieldColumn = 69;
// The one-row boxes of the Coltman screen: the term count, and the normalisation question below it.
constexpr int32_t kTermCountRow = 15;
constexpr int32_t kNormaliseRow = kLastBoxRow;
}  // namespace

int32_t parameter_entry(double& a, double& b) {
  // ASCII, so the same bytes in Shift-JIS.
  constexpr std::string_view kLabelA = " A = [         ]";
  constexpr std::string_view kLabelB = " B = [         ]";
  // A negative exponent overflows where the model is small, so it is refused like a term count.
  const std::string negative_b = edition_sjis(texts::kNegativeB);
  menu_box(kRowA, kRowB, kBoxDraw);
  put_text(kRowA, kMenuColumn, kLabelA, kColourWhite, kEffectNone);
  put_text(kRowB, kMenuColumn, kLabelB, kColourWhite, kEffectNone);
  show_number(kRowA, kFieldColumn, kFormat, a, kColourWhite, kEffectNone);
  show_number(kRowB, kFieldColumn, kFormat, b, kColourWhite, kEffectNone);
  int32_t key = 0;
  for (;;) {
    enter_double(kRowA, kFieldColumn, a, kFormat, key);
    if (key == keys::kEsc) break;
    for (;;) {
      const double old_b = b;
      enter_double(kRowB, kFieldColumn, b, kFormat, key);
      if (key != keys::kReturn || b >= 0.0) break;
      b = old_b;
      show_number(kRowB, kFieldColumn, kFormat, b, kColourWhite, kEffectNone);
      show_error(negative_b);
    }
    if (key != keys::kUp && key != keys::kDown) break;
  }
  clear_message_row();
  return key;
}

// There is no dialog: A and B are taken as they stand in the state, so there is nothing to cancel
// and no key to return.
void square_wave_screen(computation_state_record& state) {
  const std::string computing = edition_sjis(texts::kSquareWaveComputing);
  if (state.plot_rerun == 0) {
    show_message(computing, kColourYellow);
    compute_square_wave_curves(state);
  }
  draw_square_wave_graph(state);
}

int32_t coltman_screen(computation_state_record& state) {
  const std::string normalise_label = edition_sjis(texts::kNormaliseLabel);
  int32_t key = 0;
  if (state.plot_rerun == 0) {
    show_escape_hint();
    int32_t answer = kAnswerYes;
    for (;;) {
      key = term_count_entry(state.term_count);
      if (key == keys::kEsc) return key;
      if (key != keys::kReturn) continue;
      menu_box(kNormaliseRow, kNormaliseRow, kBoxDraw);
      put_text(kNormaliseRow, kMenuColumn, normalise_label, kColourWhite, kEffectNone);
      answer = kAnswerYes;
      ask_yes_no(kNormaliseRow, 72, answer);
      if (answer != keys::kEsc) break;
    }
    // A typed "y" confirms YES as well as RETURN on it does.
    const bool normalise_reconstruction = answer == kAnswerYes || answer == kAnswerLowerYes;
    show_computing();
    compute_coltman_curves(state, normalise_reconstruction);
  }
  draw_coltman_graph(state);
  return key;
}

int32_t term_count_entry(int32_t& n) {
  const std::string label = edition_sjis(texts::kTermCountLabel);
  const std::string too_large = edition_sjis(texts::kTooManyTerms);
  show_escape_hint();
  menu_box(kTermCountRow, kTermCountRow, kBoxDraw);
  put_text(kTermCountRow, kMenuColumn, label, kColourWhite, kEffectNone);
  int32_t key = 0;
  for (;;) {
    const int32_t old_n = n;
    enter_integer(kTermCountRow, 77, n, "(I2)", key);
    if (key == keys::kEsc) break;
    // The multiplier table has 25 entries. A refused count is not kept, so that neither a later
    // ESC nor the plotter's redraw labels the graph with it.
    if (n > core::kColtmanTableSize || n < -core::kColtmanTableSize) {
      n = old_n;
      show_number(kTermCountRow, 77, "(I2)", n, kColourWhite, kEffectNone);
      show_error(too_large);
      continue;
    }
    n = std::abs(n);
    break;
  }
  clear_message_row();
  return key;
}

}  // namespace screens
