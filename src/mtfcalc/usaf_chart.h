// The USAF 1951 resolution chart: element E of group G has 2^(G + (E - 1) / 6) line pairs a mm.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mtfcalc {

[[nodiscard]] double usaf_frequency(int32_t group, int32_t element);

// "G:E" of the element nearest f (c/mm) when f lies within a quarter of the step between elements
// (2^(1/24), 2.9 %) of it, for groups -2 to 9; unset otherwise.
[[nodiscard]] std::optional<std::string> usaf_element_name(double frequency);

}  // namespace mtfcalc
