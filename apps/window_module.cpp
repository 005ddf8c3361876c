// The window front end as a module of its own (mtf_window.so beside the programs, or in
// PREFIX/lib/mtfsimul): SDL2 and the fifty libraries it needs are loaded only when a window opens,
// not for a headless run. The programs reach it through apps/window_loader.h.
//
// The module holds only the window code: the machine it is handed and every layer it calls
// (machine, live, host, text) are the program's own, so the program's name for standard error,
// the edition and any other process-wide state are the ones the program set.
#include "frontend/sdl/run_sdl.h"
#include "window_loader.h"

extern "C" __attribute__((visibility("default"))) int mtf_run_window(machine::Machine& m, int scale,
                                                                     const std::function<void()>& program,
                                                                     const std::string& window_name) {
  return sdl_frontend::run_sdl(m, scale, program, window_name);
}
