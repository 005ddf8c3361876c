/*
 * Turns the command table into roff. roff() escapes table text, sentence() and option_usage()
 * build on it, and manual_commands_section() joins the pieces in table order. Font requests and
 * macros are added outside the escaping, since roff() would turn their backslashes into printed
 * ones.
 */
#include "mtfcalc/mtfcalc_manual.h"

#include <cctype>

#include "mtfcalc/command_table.h"
#include "mtfcalc/mtfcalc_usage.h"

namespace mtfcalc {

namespace {

// Text as roff prints it: backslashes and minus signs escaped.
std::string roff(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  return out;
}

// A sentence of the usage's words: capital first letter, full stop.
std::string sentence(std::string text) {
  // toupper is undefined for a negative char, hence the cast through unsigned char; empty text
  // skips the access and gives just a full stop.
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return roff(text) + ".";
}

std::string option_usage(const option_row& option) {
  std::string text = "\\fB" + roff(option.name) + "\\fR";
  if (!is_flag(option)) text += " \\fI" + roff(option.value_name) + "\\fR";
  return is_required(option) ? text : "[" + text + "]";
}

}  // namespace

std::string manual_commands_section() {
  std::string text = ".SH COMMANDS\n";
  for (const command_row& command : command_table()) {
    text += ".SS " + std::string(command.name) + "\n\\fBmtfcalc " + roff(command.name) + "\\fR";
    if (command.operand != nullptr) text += " \\fI" + roff(command.operand) + "\\fR";
    for (const option_row& option : command.options) text += " " + option_usage(option);
    text += "\n.PP\n" + sentence(command.summary) + "\n";
    if (command.operand != nullptr)
      text += ".TP\n.I " + roff(command.operand) + "\n" +
              sentence(std::string(command.operand_description) + " (required)") + "\n";
    for (const option_row& option : command.options) {
      text += ".TP\n" + std::string(is_flag(option) ? ".B " : ".BI ") + roff(option.name);
      // .BI sets its arguments alternately bold and italic and joins them without a space, so the
      // value name carries its own inside quotes.
      if (!is_flag(option)) text += " \" " + roff(option.value_name) + "\"";
      text += "\n" + sentence(option_description(option)) + "\n";
    }
  }
  return text;
}

}  // namespace mtfcalc
