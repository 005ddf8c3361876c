// Bar contrasts as the image step writes them, made by the forward model: the tests' input of
// bar-mtf.
#pragma once

#include <initializer_list>
#include <string>

#include "core/mtf_models.h"

// The header, then the 3- and 5-bar peak-to-valley contrasts of model at each frequency (c/mm), each
// with the uncertainty as written.
std::string model_contrasts(const core::mtf_cascade& model, std::initializer_list<double> freq,
                            const std::string& uncertainty);
