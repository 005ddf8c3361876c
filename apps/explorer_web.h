// The explorer page's numbers: the numeric core compiled to WebAssembly as a module of its own
// (explorer_core.js and .wasm, no machine), called by web/explorer.js, which only draws. Every
// array is the caller's, in the module's memory; a curve of points samples has points doubles.
#pragma once

#include <cstdint>

extern "C" {

// The curves over low to high in points samples, as mtfcalc's --from, --to and --points give
// them: freq, the model M, the square-wave response S, Coltman's reconstruction with terms
// (0 to 25) normalised or not, and its error (reconstruction - M). Returns the index of the
// largest |error| (0 without samples).
int32_t explorer_curves(double a, double b, int32_t terms, int32_t normalise, double low, double high,
                        int32_t points, double* freq, double* model, double* square, double* coltman,
                        double* error);

// The Coltman screen's labels for A, B, terms and normalise, " nn TERMS MAX ERROR=0.eeee", over
// the screen's own samples (0 to 5 c/mm in 150), into text (capacity bytes with the final 0).
void explorer_screen_labels(double a, double b, int32_t terms, int32_t normalise, char* text,
                            int32_t capacity);

// The bar target of bars bars (0 for infinitely many: the square wave) and what a camera records
// of it at frequency f: its response at the points frequencies of freq into response, and over
// a window of x_count samples around the target, x in mm, the target's pattern (1 on a bar) and
// its image through the model. Returns 1, or 0 where that target's model is not available yet
// (3, 5 and 7 bars), leaving every output as it was.
int32_t explorer_bar_target(int32_t bars, double a, double b, const double* freq, int32_t points,
                            double* response, double f, int32_t x_count, double* x, double* target,
                            double* image);

// The curves as CSV (freq,model,square,coltman,error and, when bar_response is given, a column of
// it named after bars), each number as mtfcalc prints it. The text is the caller's to free().
char* explorer_curves_csv(int32_t points, const double* freq, const double* model, const double* square,
                          const double* coltman, const double* error, const double* bar_response,
                          int32_t bars);
}
