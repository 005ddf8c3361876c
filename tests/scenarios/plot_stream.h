// The byte stream of the plots a whole-program scenario sends to the parallel-port plotter:
// every command line as the port sends it, ending in CR.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "graph/plotter_port.h"
#include "shell/mtfsimul_main.h"

// MTFSIMUL with its plotter lines collected in *bytes.
inline std::function<void()> mtfsimul_collecting_plots(std::shared_ptr<std::string> bytes) {
  return [bytes] {
    set_plot_line_sink([bytes](const std::string& line) { *bytes += line + '\r'; });
    mtfsimul_main();
  };
}
