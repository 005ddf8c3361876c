// A message refusing outside input (an argument, a path, a script token): the program's own
// wording with each "{}" replaced by one piece of the input, quoted and shown through
// shown_in_message, so the message is one line whatever the input held.
//
//   text::refusal("--scale needs an integer from 1 to 8, not {}", value)
//       -> "--scale needs an integer from 1 to 8, not '9\x0AFAKE'"
//   text::refusal("control character in \"{}\"", inner)   // quoted by the wording's own "..."
//
// The wording must be a literal with as many "{}" as there are inputs, and no line feed; both
// are checked when the call is compiled. The program's own words (a number, a reason from
// strerror) may be appended to the result; outside input goes only through a "{}".
#pragma once

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace text {

namespace detail {

[[nodiscard]] constexpr size_t placeholder_count(std::string_view wording) {
  size_t count = 0;
  for (size_t at = wording.find("{}"); at != std::string_view::npos; at = wording.find("{}", at + 2)) ++count;
  return count;
}

[[nodiscard]] std::string fill_refusal(std::string_view wording,
                                       std::initializer_list<std::string_view> inputs);

}  // namespace detail

template <size_t Inputs>
class refusal_wording {
 public:
  template <size_t Size>
  consteval refusal_wording(const char (&wording)[Size]) : text_(wording, Size - 1) {
    if (detail::placeholder_count(text_) != Inputs) throw "the wording's {} and the inputs differ in number";
    if (text_.find('\n') != std::string_view::npos) throw "a refusal is one line";
  }
  [[nodiscard]] constexpr std::string_view text() const { return text_; }

 private:
  std::string_view text_;
};

// Each "{}" becomes the next input between single quotes, or as it is when the wording puts
// double quotes around the "{}" itself (a script's quoted text keeps the quotes it was written in).
template <typename... Input>
requires(std::convertible_to<const Input&, std::string_view>&&...) [[nodiscard]] std::string
    refusal(refusal_wording<sizeof...(Input)> wording, const Input&... input) {
  return detail::fill_refusal(wording.text(), {std::string_view(input)...});
}

}  // namespace text
