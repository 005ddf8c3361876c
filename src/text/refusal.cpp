/*
 * Builds the message from left to right, copying the wording between placeholders and putting the
 * next input into each one.
 */
#include "text/refusal.h"

#include "text/message_text.h"

namespace text::detail {

std::string fill_refusal(std::string_view wording, std::initializer_list<std::string_view> inputs) {
  std::string message;
  const std::string_view* next = inputs.begin();
  size_t from = 0;
  // The search runs on the wording alone, so a "{}" inside an input is not taken for a
  // placeholder.
  for (size_t at = wording.find("{}"); at != std::string_view::npos; at = wording.find("{}", from)) {
    message += wording.substr(from, at - from);
    from = at + 2;
    const bool quoted_by_wording =
        at > 0 && wording[at - 1] == '"' && from < wording.size() && wording[from] == '"';
    const std::string shown = shown_in_message(next != inputs.end() ? *next++ : std::string_view());
    message += quoted_by_wording ? shown : "'" + shown + "'";
  }
  message += wording.substr(from);
  return message;
}

}  // namespace text::detail
