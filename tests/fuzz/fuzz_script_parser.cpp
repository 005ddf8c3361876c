// Headless scripts of any bytes: parsing never fails but by refusing, and a refusal is one
// readable line of bounded length.
#include <vector>

#include "frontend/headless/script_parser.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<headless::ScriptStep> steps;
  headless::ScriptError error;
  if (headless::parse_script(input_text(data, size), steps, error)) {
    for (const headless::ScriptStep& s : steps)
      require(s.kind != headless::ScriptStep::Kind::kKey || s.scan != 0 || s.code != 0,
              "a key step names a key");
    return 0;
  }
  const std::string message = headless::describe_script_error(error);
  require(message.size() < 400, "the message is short");
  for (char c : message) {
    const auto u = static_cast<unsigned char>(c);
    require(u >= 0x20 && u != 0x7F, "the message holds no control byte");
  }
  return 0;
}
