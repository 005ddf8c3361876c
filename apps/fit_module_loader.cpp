// least_squares_solver() for a program that loads the solver when it first fits
// (core/least_squares_fit.h). Linked as the program's own object, so that the library's
// linked_least_squares.cpp, and with it GSL, stay out of the program.
#include <mutex>
#include <string>

#include "fit_module.h"
#include "program_module.h"

namespace core {

least_squares_entry least_squares_solver(std::string& why) {
  // Loaded once for the process; the same solver (or refusal) for every caller after.
  static std::once_flag once;
  static least_squares_entry solver = nullptr;
  static std::string refusal;
  std::call_once(once, [] {
    void* entry = program_module_entry(kFitModuleName, kFitModuleEntry, "the least-squares solver", refusal);
    if (entry) solver = reinterpret_cast<least_squares_entry (*)()>(entry)();
  });
  if (!solver) why = refusal;
  return solver;
}

}  // namespace core
