// Readable names for the cases of a parameterised test: the case's number and a label made from
// it, so that ctest lists "Formats/ParseFormat.KindWidthAndDecimals/0_F9_4" instead of a dump of
// the case's bytes.
//
//   INSTANTIATE_TEST_SUITE_P(Formats, ParseFormat, testing::Values(...),
//                            case_names<FormatCase>([](const FormatCase& c) { return c.format; }));
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>

// A number as a label: 1e+10, 0.001, nan.
inline std::string number_label(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// The label with every run of characters a test name may not hold turned into one '_'.
inline std::string case_label(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c))
      out += static_cast<char>(c);
    else if (!out.empty() && out.back() != '_')
      out += '_';
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out;
}

template <class Case, class Label>
auto case_names(Label label) {
  return [label](const testing::TestParamInfo<Case>& info) {
    const std::string text = case_label(label(info.param));
    return std::to_string(info.index) + (text.empty() ? "" : "_" + text);
  };
}
