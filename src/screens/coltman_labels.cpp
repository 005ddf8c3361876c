/*
 * Formats the two label texts of the Coltman graph; both strings are replaced whole, so what the
 * caller had in them does not matter.
 */
#include "text/fortran_format.h"
#include "screens/computation_runs.h"

namespace screens {

using namespace text;

void coltman_labels(int32_t term_count, double error, std::string& terms_label, std::string& error_label) {
  terms_label = " " + text::format_integer("(I2)", term_count) + " TERMS";
  std::string error_text = text::format_real("(F6.4)", error);
  text::add_leading_zero(error_text);
  error_label = " MAX ERROR=" + error_text;
}

}  // namespace screens
