// mtfsimul in a web browser: the MTFSIMUL program on the emulated machine, on the page's canvas.
#include <string_view>

#include "device/machine_access.h"
#include "frontend/web/run_web.h"
#include "machine/machine.h"
#include "text/edition.h"
#include "shell/mtfsimul_main.h"

using namespace device;
using namespace shell;

// The page passes its language switch as "--lang ja|en" (web/page_language.js).
int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string_view(argv[i]) == "--lang")
      if (const auto language = text::edition_by_name(argv[i + 1])) text::set_edition(*language);
  static machine::Machine m;
  device::install_machine(&m);
  return web_frontend::run_web(m, mtfsimul_main, "mtfsimul");
}
