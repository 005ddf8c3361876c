// The explorer page's measured data: a dropped CSV read by the core's readers, or an image of a
// bar target found and measured by the bar layer, and the three ways from its contrasts to an MTF
// (core::bar_mtf). A set is made in the module and handed to the page as a pointer, which it reads
// through these entries and gives back with explorer_measured_free.
#pragma once

#include <cstdint>

extern "C" {

struct explorer_measured;

// What a set holds.
enum explorer_measured_kind : int32_t {
  kExplorerRefused = 0,       // nothing: explorer_measured_text says why
  kExplorerBarContrasts = 1,  // frequency, bars, contrast, uncertainty (mtfcalc bar-mtf's input)
  kExplorerSquareWave = 2,    // frequency, response: ctf2mtf's input, an infinite target's response
};

// A CSV's text (length bytes): the bar contrast file when its header names the four columns
// (core::read_bar_contrasts), else ctf2mtf's input (core::read_measurements, the response in the
// second column).
explorer_measured* explorer_read_csv(const char* text, int32_t length);

// An image of a bar target, width x height pixels of 8-bit RGBA as a canvas gives them: made
// linear as an 8-bit file is by default (sRGB; a grey image when every pixel's red, green and blue
// agree, else Rec. 709 luminance), every group found (bars::find_bar_groups) and measured
// (bars::measure_bar_groups), pitch_mm mm a pixel giving c/mm.
explorer_measured* explorer_measure_image(const uint8_t* rgba, int32_t width, int32_t height,
                                          double pitch_mm);

int32_t explorer_measured_kind(const explorer_measured* set);
// The refusal, or what was read ("7 groups of bar contrasts" ...); the set's to keep.
const char* explorer_measured_text(const explorer_measured* set);
int32_t explorer_measured_count(const explorer_measured* set);
// The points in the set's order: frequency (c/mm), bar count (0 for a square-wave response),
// contrast and its standard uncertainty (0 when the file gives none). estimate: 0 peak to valley,
// 1 the fundamental's amplitude; an image holds both, a CSV's contrast is what it is.
void explorer_measured_points(const explorer_measured* set, int32_t estimate, double* freq, double* bars,
                              double* contrast, double* uncertainty);

// One way to the MTF (method 0 coltman, 1 fundamental, 2 fit; contrasts read as estimate) with
// replicates Monte-Carlo replicates of seed, as mtfcalc bar-mtf gives them; the fit's curve on
// points samples from low to high. Rows into freq, mtf and the band low..high (the Monte-Carlo 5
// and 95 %; the fit's covariance band when replicates is 0), at most capacity. fitted: the fitted
// model's A, B and their standard errors, when the method fitted one. Returns the rows, or -1 with
// the reason in explorer_measured_text's place of explorer_method_text.
// Square-wave responses: coltman is ctf2mtf's conversion (25 terms, no band), fit the sech
// model's square-wave response fitted to them with equal weights; fundamental is refused.
int32_t explorer_measured_method(explorer_measured* set, int32_t method, int32_t estimate, int32_t replicates,
                                 int32_t seed, double low, double high, int32_t points, int32_t capacity,
                                 double* freq, double* mtf, double* band_low, double* band_high,
                                 double* fitted);
// Why the last explorer_measured_method returned -1.
const char* explorer_method_text(const explorer_measured* set);

void explorer_measured_free(explorer_measured* set);
}
