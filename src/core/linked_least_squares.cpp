/*
 * Hands out the address of least_squares_fit and leaves the string untouched.
 */
#include "core/least_squares_fit.h"

namespace core {

least_squares_entry least_squares_solver(std::string&) {
  return &least_squares_fit;
}

}  // namespace core
