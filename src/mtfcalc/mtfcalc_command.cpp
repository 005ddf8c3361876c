#include "mtfcalc/mtfcalc_command.h"

#include "mtfcalc/command_table.h"
#include "mtfcalc/mtfcalc_options.h"
#include "mtfcalc/mtfcalc_usage.h"

namespace mtfcalc {

int refused(std::ostream& err, const std::string& message) {
  err << "mtfcalc: " << message << '\n';
  return kBadArguments;
}

int mtfcalc_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const parsed_mtfcalc_options parsed = parse_mtfcalc_options(args);
  if (!parsed.options) return refused(err, parsed.message);
  const mtfcalc_options& o = *parsed.options;
  if (o.help) {
    out << mtfcalc_usage(o.command);
    return kDone;
  }
  return find_command(o.command)->run(o, out, err);
}

}  // namespace mtfcalc
