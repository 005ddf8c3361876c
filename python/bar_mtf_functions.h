// The bar-target functions of import mtfsimul: the N-bar forward model, the three ways from bar
// contrasts to an MTF with their bands, the model library (mtfsimul.models), other tools' curves
// and frequency units. Registered by the module's init.
#pragma once

#include <pybind11/pybind11.h>

namespace mtfsimul_python {

void add_bar_mtf_functions(pybind11::module_& m);

}  // namespace mtfsimul_python
