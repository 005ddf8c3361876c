// optiwav in a web browser: the OPTIWAV program on the emulated machine, on the page's canvas.
#include "device/machine_access.h"
#include "frontend/web/run_web.h"
#include "machine/machine.h"
#include "shell/optiwav_main.h"
#include "shell/program_state.h"

using namespace device;
using namespace shell;

int main(int argc, char** argv) {
  static machine::Machine m;
  static shell::program_state state;  // beside the machine, installed before it
  shell::install_program_state(&state);
  device::install_machine(&m);
  return web_frontend::run_web(argc, argv, m, optiwav_main, "optiwav");
}
