// The window front end as a module of its own (mtf_window.so beside the programs, or in
// PREFIX/lib/mtfsimul): SDL2 and the fifty libraries it needs are loaded only when a window opens,
// not for a headless run. The programs reach it through apps/window_loader.h.
//
// The module holds its own copies of the layers the window code uses (sdl, live, machine, host,
// text): the Machine is the program's, but a layer's process-wide state (the program's name for
// standard error) lives once in each copy, so it is handed over here.
#include "frontend/sdl/run_sdl.h"
#include "host/stderr_lines.h"
#include "window_loader.h"

extern "C" __attribute__((visibility("default"))) int mtf_run_window(machine::Machine& m, int scale,
                                                                     const std::function<void()>& program,
                                                                     const std::string& program_name,
                                                                     const std::string& window_name) {
  host::set_program_name(program_name);
  return sdl_frontend::run_sdl(m, scale, program, window_name);
}
