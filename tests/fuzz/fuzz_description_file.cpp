// MTFSIMUL.HLP with any bytes and any length, shown for every section and paged through: the
// viewer never stops the program and gives back the screen it found.
#include "frontend/headless/headless_runner.h"
#include "fuzz_support.h"
#include "machine/render.h"
#include "shell/description_viewer.h"
#include "support/layers.h"
#include "ui/ui_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  FuzzMachine run;
  const std::string path = scratch_path("MTFSIMUL.HLP");
  write_scratch_file(path, input_text(data + 1, size - 1));
  init_help_sections();
  help_section() = 1 + data[0] % 7;
  const std::string before = machine::text_dump(run.machine);
  std::string error;
  const int status = headless::run_script(
      run.machine, run.host, "ROLLUP ROLLUP ROLLDOWN DOWN UP ESC", [&] { show_description(path); }, error);
  require(status == headless::kStatusProgramEnded, "the viewer returns on ESC");
  require(machine::text_dump(run.machine) == before, "the text screen comes back as it was");
  return 0;
}
