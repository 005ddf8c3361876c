// mtfcalc's commands, one row each with its options, their defaults and checks, and its run
// function. The reader of the arguments, the usage texts, the dispatch, the manual page's lists
// of options and the fuzz corpus's check all follow from this table: a new command is one row
// and its run function.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

#include "core/input_rules.h"
#include "mtfcalc/mtfcalc_options.h"

namespace mtfcalc {

// Reads the option's text (empty for a flag) into the options; a refusal names no option.
using option_setter = core::refusal (*)(std::string_view text, mtfcalc_options& o);
// Checks a value once every argument is read (--to looks at --from).
using options_check = core::refusal (*)(const mtfcalc_options& o);

struct option_row {
  const char* name;           // --a
  const char* value_name;     // A, FILE, LIST; empty for a flag, which is off unless given
  const char* description;    // the usage's words, without the default
  const char* default_value;  // set before the arguments are read; nullptr: none
  const char* default_note;   // said after the default ("; 3 reads ..."); without either of
                              // them, a value option is required
  option_setter set;
  options_check check = nullptr;
  bool repeatable = false;  // may be given more than once (target's --group), each time added
};

// Prints the command's output (or one refusal line on err) and returns the exit status.
using command_run = int (*)(const mtfcalc_options& o, std::ostream& out, std::ostream& err);

struct command_row {
  const char* name;
  const char* summary;  // the usage's words after the synopsis
  std::vector<option_row> options;
  bool reads_input;  // a bare argument is taken for a forgotten --input
  command_run run;
  options_check check = nullptr;  // the command as a whole, after its options' checks
  // The command's one bare argument (IMAGE, OUT), required, kept in mtfcalc_options::operand, with
  // its words for the usage; nullptr: the command takes none.
  const char* operand = nullptr;
  const char* operand_description = nullptr;
};

[[nodiscard]] const std::vector<command_row>& command_table();
// The row of name, or nullptr.
[[nodiscard]] const command_row* find_command(std::string_view name);

[[nodiscard]] inline bool is_flag(const option_row& option) {
  return option.value_name[0] == '\0';
}

}  // namespace mtfcalc
