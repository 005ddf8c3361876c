// The bar-target functions of import mtfsimul: image files read and written through the image
// layer, bar groups found and measured through the bar layer, targets of known MTF rendered.
#pragma once

#include <pybind11/pybind11.h>

// read_image, write_image, bar_groups and bar_target, added to the module.
void add_bar_image_functions(pybind11::module_& m);
