/*
 * Formats a term count and an error in fixed Fortran fields and joins each to its label's words,
 * leading blank included.
 */
#include "core/coltman_labels.h"

#include "text/fortran_format.h"

namespace core {

std::string coltman_terms_label(int32_t term_count) {
  return " " + text::format_integer("(I2)", term_count) + " TERMS";
}

std::string coltman_error_label(double error) {
  std::string error_text = text::format_real("(F6.4)", error);
  text::add_leading_zero(error_text);
  return " MAX ERROR=" + error_text;
}

}  // namespace core
