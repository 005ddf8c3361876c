// optiwav: the OPTIWAV program on the emulated machine, in a window or headless.
// The options choose only the platform under the program, never what it computes or shows.
#include "platform_main.h"
#include "shell/optiwav_main.h"

using namespace shell;

int main(int argc, char** argv) {
  return run_on_platform(argc, argv, "optiwav", "OPTIWAV", optiwav_main, kOptiwavVersion);
}
