// The labels of the Coltman graph as the screen prints them, made here so that the explorer page
// prints the same text from the same code.
#pragma once

#include <cstdint>
#include <string>

namespace core {

// " nn TERMS": the term count in I2 (9 characters).
[[nodiscard]] std::string coltman_terms_label(int32_t term_count);

// " MAX ERROR=" and the error in F6.4 with a zero before a bare point (17 characters).
[[nodiscard]] std::string coltman_error_label(double error);

}  // namespace core
