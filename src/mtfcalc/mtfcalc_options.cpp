#include "mtfcalc/mtfcalc_options.h"

#include <set>
#include <string_view>

#include "core/measurement_file.h"
#include "mtfcalc/command_table.h"
#include "text/message_text.h"

namespace mtfcalc {

namespace {

// One line: the argument as it may be shown, then why it is refused.
parsed_mtfcalc_options refused(std::string_view argument, const std::string& why) {
  return {std::nullopt, text::shown_in_message(argument) + ": " + why};
}

parsed_mtfcalc_options accepted(mtfcalc_options o) {
  return {std::move(o), {}};
}

std::string known_commands() {
  std::string names;
  for (const command_row& row : command_table()) names += (names.empty() ? "" : ", ") + std::string(row.name);
  return "(" + names + ")";
}

[[nodiscard]] bool is_help(const std::string& arg) {
  return arg == "--help" || arg == "-h";
}

[[nodiscard]] const option_row* find_option(const command_row& command, std::string_view name) {
  for (const option_row& option : command.options)
    if (name == option.name) return &option;
  return nullptr;
}

}  // namespace

parsed_mtfcalc_options parse_mtfcalc_options(const std::vector<std::string>& args) {
  mtfcalc_options o;
  if (args.empty())
    return refused("command", "missing " + known_commands() + "; mtfcalc --help shows the usage");
  if (is_help(args[0])) {
    o.help = true;
    return accepted(o);
  }
  if (args[0] == "help") {
    o.help = true;
    if (args.size() > 2) return refused(args[2], "help takes one command at most");
    if (args.size() > 1) {
      if (find_command(args[1]) == nullptr) return refused(args[1], "unknown command " + known_commands());
      o.command = args[1];
    }
    return accepted(o);
  }
  const command_row* command = find_command(args[0]);
  if (command == nullptr) return refused(args[0], "unknown command " + known_commands());
  o.command = command->name;
  // --help anywhere shows the usage, whatever else the line holds.
  for (size_t i = 1; i < args.size(); ++i)
    if (is_help(args[i])) {
      o.help = true;
      return accepted(o);
    }
  for (const option_row& option : command->options)
    if (option.default_value != nullptr)
      if (core::refusal why = option.set(option.default_value, o)) return refused(option.name, *why);
  std::set<std::string_view> given;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const size_t equals = arg.find('=');
    const std::string name =
        arg.rfind("--", 0) == 0 && equals != std::string::npos ? arg.substr(0, equals) : arg;
    const option_row* option = find_option(*command, name);
    if (option == nullptr && command->operand != nullptr && arg.rfind("-", 0) != 0) {
      if (!o.operand.empty())
        return refused(arg, std::string("a second ") + command->operand + " (the first is " +
                                text::shown_in_message(o.operand) + ")");
      o.operand = arg;
      continue;
    }
    if (option == nullptr && command->reads_input &&
        (arg.rfind("-", 0) != 0 || arg == core::kStandardInputName))
      // The name itself in the suggestion when it shows as typed, else its place.
      return refused(arg, "not an option; did you mean --input " +
                              (text::shown_in_message(arg) == arg ? arg : "FILE") + "?");
    if (option == nullptr) return refused(name, "unknown option for " + o.command);
    // A second value would silently win over the first: which one was meant is not ours to guess.
    if (!given.insert(option->name).second && !option->repeatable)
      return refused(name, "given more than once");
    std::string_view value;
    if (is_flag(*option)) {
      if (name.size() != arg.size()) return refused(name, "takes no value");
    } else if (name.size() != arg.size()) {
      value = std::string_view(arg).substr(equals + 1);
    } else {
      if (i + 1 >= args.size()) return refused(name, "missing value");
      // "--a --b 2": the option's value was left out, not mistyped as "--b".
      if (args[i + 1].rfind("--", 0) == 0)
        return refused(name, "has no value (" + text::shown_in_message(args[i + 1]) + " is the next option)");
      value = args[++i];
    }
    if (core::refusal why = option->set(value, o)) return refused(name, *why);
  }
  if (command->operand != nullptr && o.operand.empty())
    return refused(command->name,
                   std::string("missing ") + command->operand + " (" + command->operand_description + ")");
  for (const option_row& option : command->options)
    if (option.check != nullptr)
      if (core::refusal why = option.check(o)) return refused(option.name, *why);
  if (command->check != nullptr)
    if (core::refusal why = command->check(o)) return refused(command->name, *why);
  return accepted(o);
}

}  // namespace mtfcalc
