// The labels the Coltman screen draws for A, B, a term count and the answer to the
// normalisation question, found by typing them into mtfsimul: the page tests compare the
// explorer's text with it. Usage: coltman_screen_label A B TERMS yes|no (A, B and TERMS as typed).
// Prints " nn TERMS MAX ERROR=e.eeee" as draw_coltman_graph makes it from the state the run left.
#include <cstdio>
#include <string>

#include "core/coltman.h"
#include "screens/computation_runs.h"
#include "shell/mtfsimul_main.h"
#include "support/layers.h"
#include "support/scenario.h"

int main(int argc, char** argv) {
  if (argc != 5 || (std::string(argv[4]) != "yes" && std::string(argv[4]) != "no")) {
    std::fprintf(stderr, "usage: coltman_screen_label A B TERMS yes|no\n");
    return 2;
  }
  // The model screen for A and B, then the Coltman screen for the terms and the question.
  const std::string keys = std::string("RETURN HOME \"") + argv[1] + "\" RETURN HOME \"" + argv[2] +
                           "\" RETURN DOWN DOWN RETURN HOME \"" + argv[3] + "\" RETURN " +
                           (std::string(argv[4]) == "yes" ? "RETURN" : "RIGHT RETURN");
  shell::program_state state;
  const ScenarioResult r = run_scenario_on(state, keys, mtfsimul_main);
  const screens::computation_state_record& c = state.screens.computation_state;
  if (r.status != headless::kStatusScriptUsedUp || c.last_curve_kind != screens::curve_kind::coltman) {
    std::fprintf(stderr, "coltman_screen_label: the run did not end on the Coltman graph: %s\n",
                 r.error.c_str());
    return 1;
  }
  // As draw_coltman_graph labels the graph: from the state's arrays.
  const double error = core::max_error(screens::used_part(c.curve_derived, c.curve_points),
                                       screens::used_part(c.curve_model, c.curve_points), c.curve_points);
  std::string terms_label, error_label;
  screens::coltman_labels(c.term_count, error, terms_label, error_label);
  std::printf("%s%s\n", terms_label.c_str(), error_label.c_str());
  return 0;
}
