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

// The N-bar response at freq[first + k stride] for k below count, into the same places of
// response: the square-wave response for bars 0 (infinitely many), else the N-bar forward model's
// peak to valley of N dark bars on a bright ground, as mtfcalc bars-response prints it (NaN where
// a group cannot be measured, such as at 0 c/mm). A finite target costs a forward model a sample,
// so the page asks for a curve in slices.
void explorer_bar_response(int32_t bars, double a, double b, const double* freq, int32_t first, int32_t count,
                           int32_t stride, double* response);

// The bar target of bars bars (0 for infinitely many: the square wave) and what a camera records
// of it at frequency f, over a window of x_count samples (odd) around the target, x in mm: the
// target's pattern and its image through the model. The square wave: bright bars (1) on 0 as
// core::square_wave_profile; N bars: dark bars (0) on a ground of 1, the forward model's profile.
void explorer_bar_target(int32_t bars, double a, double b, double f, int32_t x_count, double* x,
                         double* target, double* image);

// The curves as CSV (freq,model,square,coltman,error and, when bar_response is given, a column of
// it named after bars), each number as mtfcalc prints it. The text is the caller's to free().
char* explorer_curves_csv(int32_t points, const double* freq, const double* model, const double* square,
                          const double* coltman, const double* error, const double* bar_response,
                          int32_t bars);
}
