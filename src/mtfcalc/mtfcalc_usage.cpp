/*
 * Builds the help texts from the command table: one command's usage, or the overall list when the
 * name finds no row. wrapped() joins the words from words_of() into lines of 100 columns, with
 * descriptions hung at a fixed indent. is_required, command_synopsis and option_description work
 * from the table rows alone, so a change to a row changes the texts with it.
 */
#include "mtfcalc/mtfcalc_usage.h"

#include <string_view>
#include <vector>

namespace mtfcalc {

namespace {

// Splits at every single space, so two spaces in a row give an empty word and empty text gives one
// empty word.
std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> words;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(' ', start);
    words.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return words;
    start = at + 1;
  }
}

// The first line is taken as already filled up to indent; only later lines get the spaces here.
// With indent 22 and width 100 a line holds 78 characters of text. A longer word is not split but
// put on a line of its own.
std::string wrapped(const std::string& text, size_t indent, size_t width) {
  std::string out, line;
  for (const std::string& word : words_of(text)) {
    if (!line.empty() && indent + line.size() + 1 + word.size() > width) {
      out += line + "\n" + std::string(indent, ' ');
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  return out + line;
}

std::string command_usage(const command_row& command) {
  std::string text = "usage: " + wrapped(command_synopsis(command), 9, 100) + "\n\n" +
                     wrapped(command.summary, 0, 100) + ".\n\n";
  if (command.operand != nullptr) {
    std::string head = std::string("  ") + command.operand;
    head.resize(22, ' ');
    text += head + wrapped(std::string(command.operand_description) + " (required)", 22, 100) + "\n";
  }
  for (const option_row& option : command.options) {
    std::string head = std::string("  ") + option.name;
    if (!is_flag(option)) head += std::string(" ") + option.value_name;
    // A head of 21 characters still gets one space before the description; from 22 on the
    // description starts on the next line.
    if (head.size() < 22)
      head.resize(22, ' ');
    else
      head += "\n" + std::string(22, ' ');
    text += head + wrapped(option_description(option), 22, 100) + "\n";
  }
  text += "  --help              this text\n\nOptions take their value as --name VALUE or --name=VALUE.\n";
  return text;
}

}  // namespace

// default_note must not be null, since its first character is read. A note without a default
// value, for a default put in words, also makes the option optional.
bool is_required(const option_row& option) {
  return !is_flag(option) && option.default_value == nullptr && option.default_note[0] == '\0';
}

std::string command_synopsis(const command_row& command) {
  std::string text = std::string("mtfcalc ") + command.name;
  if (command.operand != nullptr) text += std::string(" ") + command.operand;
  for (const option_row& option : command.options) {
    std::string usage = option.name;
    if (!is_flag(option)) usage += std::string(" ") + option.value_name;
    text += is_required(option) ? " " + usage : " [" + usage + "]";
  }
  return text;
}

std::string option_description(const option_row& option) {
  std::string text = option.description;
  if (option.repeatable) text += ", repeatable";
  if (is_flag(option)) return text + " (default off)";
  if (is_required(option)) return text + " (required)";
  // The note brings its own leading space if it needs one: nothing is put between it and the value
  // or the word before it.
  text += " (default";
  if (option.default_value != nullptr) text += std::string(" ") + option.default_value;
  return text + option.default_note + ")";
}

std::string mtfcalc_usage(const std::string& command) {
  if (const command_row* row = find_command(command)) return command_usage(*row);
  std::string text =
      "usage: mtfcalc COMMAND [OPTIONS]\n       mtfcalc COMMAND --help | mtfcalc help COMMAND | mtfcalc "
      "--help\n\n"
      "The numbers behind MTFSIMUL's graphs, and the same computations on measured data, as CSV on\n"
      "standard output.\n\nCommands:\n";
  for (const command_row& row : command_table()) {
    std::string name = std::string("  ") + row.name;
    name.resize(12, ' ');
    text += name + wrapped(row.summary, 12, 100) + "\n";
  }
  text +=
      "\nOptions take their value as --name VALUE or --name=VALUE; mtfcalc COMMAND --help lists a\n"
      "command's options with their defaults.\n"
      "\nExit status: 0 done; 2 a bad argument or input file (one line on standard error names it);\n"
      "3 fit: the data cannot be fitted; 4 standard output lost bytes (a full disk), said on\n"
      "standard error.\n";
  return text;
}

}  // namespace mtfcalc
