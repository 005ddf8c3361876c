/*
 * Binds the bar-target computations to Python. Each bound function that takes arrays copies them
 * into C++ vectors, checks them against the core's refusals, calls the core, and copies the
 * results out as float64 arrays or dicts. The heavier computations run with the interpreter's lock
 * released, which is possible because by then they touch C++ data only; Python objects are built
 * after it is taken back. Bad values surface as ValueError with the argument's Python name in
 * front. The functions share no state between calls, and a single registration function at the end
 * attaches them to the module and to its models submodule.
 */
#include "bar_mtf_functions.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/bar_contrast_file.h"
#include "core/bar_mtf.h"
#include "core/bar_response.h"
#include "core/frequency_units.h"
#include "core/imported_curves.h"
#include "core/mtf_models.h"
#include "core/number_text.h"

namespace py = pybind11;
using namespace pybind11::literals;

namespace mtfsimul_python {

namespace {

// An empty refusal means the value is accepted, and a filled one holds the reason. With name
// "f[2]" the caller sees "f[2]: " followed by that reason, so name must be the argument's Python
// spelling, not the C++ one.
void refuse_if(const std::string& name, core::refusal why) {
  if (why) throw py::value_error(name + ": " + *why);
}

// One-dimensional float64 numbers of obj, or a TypeError naming the argument.
std::vector<double> vector_of(py::handle obj, const char* name) {
  // Declared outside the try because it is still needed after it. A failed conversion can show up
  // in two ways, as an exception or as an empty handle from ensure, which clears the Python error
  // itself; both end in the same TypeError.
  py::array_t<double, py::array::c_style | py::array::forcecast> array;
  try {
    array = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(obj);
  } catch (py::error_already_set&) {
    throw py::type_error(std::string(name) + ": not an array of numbers");
  }
  if (!array) throw py::type_error(std::string(name) + ": not an array of numbers");
  // A bare number has zero dimensions and passes, becoming a vector of one value. Two or more
  // dimensions are refused rather than flattened.
  if (array.ndim() > 1) throw py::value_error(std::string(name) + ": not one-dimensional");
  // The c_style flag guarantees contiguous data, so the pointer range covers exactly size()
  // numbers. The copy lets callers release the interpreter's lock without depending on the NumPy
  // array any longer.
  return {array.data(), array.data() + array.size()};
}

// No base object is passed, so pybind11 copies the numbers into an array that Python owns; the
// vector may be a local of the caller.
py::array_t<double> array_of(const std::vector<double>& values) {
  return py::array_t<double>(static_cast<py::ssize_t>(values.size()), values.data());
}

// Only an absent text (None in Python) selects the default, the sech power with 0.3 and 2.0. Text
// that is present is parsed, and a parse refusal is raised under name.
core::mtf_cascade model_named(const std::optional<std::string>& text, const char* name) {
  if (!text) return core::sech_power_model(0.3, 2.0);
  core::mtf_cascade_read read = core::read_mtf_cascade(*text);
  refuse_if(name, read.why);
  return read.model;
}

// Model, bar count and frequencies are all checked before the computation starts. An empty f gives
// four empty arrays.
py::dict bar_response(py::handle f, int bars, const std::optional<std::string>& model_text) {
  const std::vector<double> freq = vector_of(f, "f");
  const core::mtf_cascade model = model_named(model_text, "model");
  // The first argument is a column number: 0 for a frequency and 1 for a bar count, the same
  // numbering that bar_mtf uses for its columns. The limits for a group are therefore shared by
  // both functions.
  refuse_if("bars", core::bar_contrast_refusal(1, bars));
  for (size_t i = 0; i < freq.size(); ++i)
    refuse_if("f[" + std::to_string(i) + "]", core::bar_contrast_refusal(0, freq[i]));
  std::vector<double> mtf(freq.size()), square(freq.size()), pv(freq.size()), fundamental(freq.size());
  // Carries the first failure out of the block that runs without the lock, so that it is raised
  // once the lock is held again. It doubles as the loop's stop condition: a failure at index 2
  // leaves index 3 uncomputed, and the partly filled arrays are dropped by the throw.
  std::string failed;
  {
    py::gil_scoped_release released;
    for (size_t i = 0; i < freq.size() && failed.empty(); ++i) {
      const core::bar_group_response r = core::bar_response(model, freq[i], bars);
      if (!r.estimates.measured) failed = "f[" + std::to_string(i) + "]: " + r.estimates.why;
      mtf[i] = r.mtf;
      square[i] = r.square_wave;
      pv[i] = r.estimates.peak_to_valley.value;
      fundamental[i] = r.estimates.fundamental.value;
    }
  }
  if (!failed.empty()) throw py::value_error(failed);
  return py::dict("mtf"_a = array_of(mtf), "square_wave"_a = array_of(square),
                  "peak_to_valley"_a = array_of(pv), "fundamental"_a = array_of(fundamental));
}

// The comparison is exact, so "Fit" is refused. The names accepted here are also the ones bar_mtf
// returns under "method", since it hands the caller's text back.
core::bar_mtf_method method_named(const std::string& name) {
  if (name == "coltman") return core::bar_mtf_method::coltman;
  if (name == "fundamental") return core::bar_mtf_method::fundamental;
  if (name == "fit") return core::bar_mtf_method::fit;
  throw py::value_error("method: " + core::quoted(name) + " is not coltman, fundamental or fit");
}

// Checks run in a fixed order, which decides what is reported when several things are wrong:
// lengths, emptiness, each point's values, method, estimate, model, replicates, seed, grid. The
// core is called only after all of them pass.
py::dict bar_mtf(py::handle freq_in, py::handle contrast_in, py::handle bars_in, py::handle uncertainty_in,
                 const std::string& method, const std::optional<std::string>& model_text, int replicates,
                 long long seed, const std::string& estimate, py::handle grid_in) {
  const std::vector<double> freq = vector_of(freq_in, "freq"), contrast = vector_of(contrast_in, "contrast"),
                            bars = vector_of(bars_in, "bars"),
                            uncertainty = vector_of(uncertainty_in, "uncertainty");
  // The position in this list is the column number given to bar_contrast_refusal, and names must
  // follow the same order. It differs from the Python argument order: bars is column 1 and
  // contrast column 2. Reordering either list alone would apply one column's limits, or its name,
  // to another.
  const std::vector<const std::vector<double>*> columns{&freq, &bars, &contrast, &uncertainty};
  const char* names[] = {"freq", "bars", "contrast", "uncertainty"};
  // Starts at 1 because freq is the reference length. Five frequencies with four contrasts give
  // "contrast: 4 values but 5 frequencies". This must precede the loop over the points, which
  // indexes all four columns by freq's size.
  for (size_t k = 1; k < columns.size(); ++k)
    if (columns[k]->size() != freq.size())
      throw py::value_error(std::string(names[k]) + ": " + std::to_string(columns[k]->size()) +
                            " values but " + std::to_string(freq.size()) + " frequencies");
  if (freq.empty()) throw py::value_error("freq: no bar group");
  std::vector<core::bar_contrast> points;
  for (size_t i = 0; i < freq.size(); ++i) {
    for (size_t k = 0; k < columns.size(); ++k)
      refuse_if(std::string(names[k]) + "[" + std::to_string(i) + "]",
                core::bar_contrast_refusal(k, (*columns[k])[i]));
    // The cast to int32_t comes after the refusals above because converting a double outside the
    // integer's range is undefined behaviour.
    points.push_back({freq[i], static_cast<int32_t>(bars[i]), contrast[i], uncertainty[i]});
  }
  core::bar_mtf_options options;
  options.method = method_named(method);
  if (estimate == "peak-to-valley")
    options.estimate = core::bar_estimate_kind::peak_to_valley;
  else if (estimate == "fundamental")
    options.estimate = core::bar_estimate_kind::fundamental;
  else
    throw py::value_error("estimate: " + core::quoted(estimate) + " is not peak-to-valley or fundamental");
  options.model = model_named(model_text, "model");
  if (replicates < 1 || replicates > core::kMostReplicates)
    throw py::value_error("replicates: " + core::outside_range(std::to_string(replicates), "1",
                                                               std::to_string(core::kMostReplicates)));
  // The seed is taken as a signed number so that a negative one can be refused by name; converted
  // straight to uint64_t, -1 would turn into a huge valid seed.
  if (seed < 0) throw py::value_error("seed: " + std::to_string(seed) + " is negative");
  options.replicates = replicates;
  options.seed = static_cast<uint64_t>(seed);
  // Without a grid, 41 evenly spaced frequencies run from 0 to the highest measured one: with a
  // highest of 20 c/mm the step is 0.5. The maximum is searched for, so the groups may come in any
  // order.
  if (grid_in.is_none()) {
    double highest = 0.0;
    for (double f : freq) highest = std::fmax(highest, f);
    for (int i = 0; i <= 40; ++i) options.grid.push_back(highest * i / 40.0);
  } else {
    options.grid = vector_of(grid_in, "grid");
    for (size_t i = 0; i < options.grid.size(); ++i)
      refuse_if("grid[" + std::to_string(i) + "]", core::finite_value_refusal(options.grid[i]));
  }
  // Declared outside the block so that it outlives the released lock. Points and options hold no
  // Python objects, so other Python threads can run during the Monte-Carlo draws.
  core::bar_mtf_result result;
  {
    py::gil_scoped_release released;
    result = core::bar_mtf(points, options);
  }
  if (!result.done) throw py::value_error("cannot compute: " + result.why);
  // Turns the core's rows into one column per quantity. All columns are filled whatever the
  // method, and the code below picks those that belong to it. Bar counts and term counts go into
  // vectors of double as well, so Python receives them as float64.
  std::vector<double> f, b, measured, mtf, p5, p50, p95, cov5, cov95, terms, correction;
  for (const core::bar_mtf_row& row : result.rows) {
    f.push_back(row.freq);
    b.push_back(row.bars);
    measured.push_back(row.measured);
    mtf.push_back(row.mtf);
    p5.push_back(row.monte_carlo.p5);
    p50.push_back(row.monte_carlo.p50);
    p95.push_back(row.monte_carlo.p95);
    cov5.push_back(row.cov_p5);
    cov95.push_back(row.cov_p95);
    terms.push_back(row.terms_in_range);
    correction.push_back(row.correction);
  }
  py::dict out("method"_a = method, "freq"_a = array_of(f), "mtf"_a = array_of(mtf), "mc_p5"_a = array_of(p5),
               "mc_p50"_a = array_of(p50), "mc_p95"_a = array_of(p95));
  // For the fit the rows are not tied to the measured groups, so bars and measured are left out
  // and the cov bands are given instead. Callers have to expect different keys for different
  // methods.
  if (options.method != core::bar_mtf_method::fit) {
    out["bars"] = array_of(b);
    out["measured"] = array_of(measured);
  }
  if (options.method == core::bar_mtf_method::fit) {
    out["cov_p5"] = array_of(cov5);
    out["cov_p95"] = array_of(cov95);
  }
  if (options.method == core::bar_mtf_method::coltman) out["terms_in_range"] = array_of(terms);
  if (options.method == core::bar_mtf_method::fundamental) out["correction"] = array_of(correction);
  // The fundamental method can succeed without a fitted correction; then model, parameters, stderr
  // and chi_square are missing from the dict, so a caller should test for them.
  if (options.method != core::bar_mtf_method::coltman && result.fit.fitted) {
    py::dict parameters, errors;
    const std::vector<std::string> parameter_names = core::cascade_parameter_names(result.fit.model);
    // Names, values and standard errors are matched by index k alone, so all three must keep the
    // order of cascade_parameter_names.
    for (size_t k = 0; k < parameter_names.size(); ++k) {
      parameters[py::str(parameter_names[k])] = result.fit.parameters[k];
      errors[py::str(parameter_names[k])] = result.fit.stderr_of(k);
    }
    out["model"] = core::mtf_cascade_text(result.fit.model);
    out["parameters"] = parameters;
    out["stderr"] = errors;
    out["chi_square"] = result.fit.chi_square;
  }
  // Both branches are wrapped as py::object because the conditional operator needs a common type
  // for a Python float and None. The value is read only when there is one.
  out["sign_change"] =
      result.sign_change ? py::object(py::float_(*result.sign_change)) : py::object(py::none());
  out["failed_replicates"] = result.failed_replicates;
  return out;
}

// Serves both models.mtf and models.square_wave, with square choosing the core function. The model
// text is a plain string here, so it is always parsed and the default of model_named is never
// used.
py::array_t<double> evaluate(const std::string& model_text, py::handle f_in, bool square) {
  const core::mtf_cascade model = model_named(model_text, "model");
  const std::vector<double> f = vector_of(f_in, "f");
  for (size_t i = 0; i < f.size(); ++i)
    refuse_if("f[" + std::to_string(i) + "]", core::finite_value_refusal(f[i]));
  std::vector<double> out(f.size());
  {
    py::gil_scoped_release released;
    for (size_t i = 0; i < f.size(); ++i)
      out[i] = square ? core::square_wave_of(model, f[i]) : core::mtf_value(model, f[i]);
  }
  return array_of(out);
}

py::list families() {
  py::list list;
  for (const core::mtf_family_row& row : core::mtf_families()) {
    py::list parameters;
    // The count comes from the family's row, and the names, units and defaults are read only below
    // it.
    for (int32_t k = 0; k < row.parameter_count; ++k)
      parameters.append(py::dict("name"_a = row.parameter_names[k], "unit"_a = row.parameter_units[k],
                                 "default"_a = row.defaults[k]));
    list.append(py::dict("name"_a = row.name, "formula"_a = row.formula, "parameters"_a = parameters));
  }
  return list;
}

// Reads the model first and then lists its values, so parameters left out of the text also appear.
// Names and values are paired by index.
py::dict parameters_of(const std::string& model_text) {
  const core::mtf_cascade model = model_named(model_text, "model");
  const std::vector<std::string> names = core::cascade_parameter_names(model);
  const std::vector<double> values = core::cascade_parameters(model);
  py::dict out;
  for (size_t k = 0; k < names.size(); ++k) out[py::str(names[k])] = values[k];
  return out;
}

py::dict read_curves(const std::string& text, const std::string& layout_name) {
  const core::curve_layout_choice choice = core::curve_layout_named(layout_name);
  refuse_if("layout", choice.why);
  core::curve_layout layout = choice.layout;
  // Detection runs only when asked for, and the detected layout replaces the request, so the
  // returned "layout" tells which one was used.
  if (layout == core::curve_layout::automatic) layout = core::detect_curve_layout(text);
  // Checked after detection because plain can come from either source: named by the caller or
  // found in the text.
  if (layout == core::curve_layout::plain)
    throw py::value_error("text: no layout of another tool's curves (sfr-rows, sfr-sheet, mtf-csv)");
  const core::imported_curves_read read = core::read_imported_curves(text, layout);
  if (read.error)
    throw py::value_error("text:" + std::to_string(read.error->line) + ":" +
                          std::to_string(read.error->column) + ": " + read.error->message);
  py::list curves;
  for (const core::imported_curve& curve : read.curves)
    curves.append(
        py::dict("name"_a = curve.name, "freq"_a = array_of(curve.freq), "mtf"_a = array_of(curve.value)));
  return py::dict("layout"_a = core::curve_layout_name(layout),
                  "unit"_a = core::frequency_unit_name(read.unit), "curves"_a = curves);
}

py::array_t<double> convert_frequency(py::handle f_in, const std::string& from, const std::string& to,
                                      std::optional<double> pitch, std::optional<double> height) {
  const core::frequency_unit_choice a = core::frequency_unit_named(from), b = core::frequency_unit_named(to);
  refuse_if("from_units", a.why);
  refuse_if("to_units", b.why);
  // A pitch or height that is given is checked even if this conversion does not need it. Whether a
  // needed one is absent is decided by conversion_refusal below, which has to see both units and
  // the scale together.
  if (pitch) refuse_if("pitch", core::pitch_refusal(*pitch));
  if (height) refuse_if("height", core::height_refusal(*height));
  const core::frequency_scale scale{pitch, height};
  refuse_if("to_units", core::conversion_refusal(a.unit, b.unit, scale));
  std::vector<double> f = vector_of(f_in, "f");
  // Overwrites the values in place; vector_of made a copy, so the caller's array stays as it was.
  for (double& v : f) v = core::convert_frequency(v, a.unit, b.unit, scale);
  return array_of(f);
}

}  // namespace

// Has to run while the module's init still holds its py::options object with signatures disabled.
// The docstrings here begin with their own signature, and pybind11 would otherwise put a generated
// one in front.
void add_bar_mtf_functions(py::module_& m) {
  m.def("bar_response", &bar_response, "f"_a, "bars"_a = 3, "model"_a = py::none(),
        R"doc(bar_response(f: ArrayLike, bars: int = 3, model: str | None = None) -> dict[str, numpy.ndarray]

The N-bar forward model, as `mtfcalc bars-response`: the profile of a group of `bars` dark bars
(bar and gap equal) at each frequency through the model, measured as an image's group is.

f: frequencies in c/mm, one-dimensional, each above 0.
bars: the group's bar count, 3 to 1000 (default 3).
model: a model of the library as text, "gaussian:sigma=0.01" (see mtfsimul.models; default the
sech power with A 0.3, B 2).
Returns {"mtf", "square_wave", "peak_to_valley", "fundamental"}: arrays at f.)doc");

  // The default replicate count comes from the core's constant, while the docstring spells it as a
  // number; a change to the constant has to be repeated there. The fixed default seed means
  // repeated calls with the same arguments pass the same seed.
  m.def("bar_mtf", &bar_mtf, "freq"_a, "contrast"_a, "bars"_a, "uncertainty"_a, "method"_a = "fit",
        "model"_a = py::none(), "replicates"_a = core::kDefaultReplicates, "seed"_a = 1,
        "estimate"_a = "peak-to-valley", "grid"_a = py::none(),
        R"doc(bar_mtf(freq, contrast, bars, uncertainty, method="fit", model=None, replicates=1000, seed=1,
        estimate="peak-to-valley", grid=None) -> dict

Measured bar contrasts to an MTF with seeded Monte-Carlo bands, as `mtfcalc bar-mtf`.

freq: the groups' frequencies in c/mm (above 0); contrast: their measured contrasts (-1.05 to
1.05); bars: their bar counts (3 to 1000); uncertainty: each contrast's standard uncertainty
(above 0). One-dimensional, of one length.
method: "coltman" (Coltman's series on the contrasts), "fundamental" (each group's fundamental
corrected for its bar count by the forward model) or "fit" (the model fitted through the forward
model). model: the library's text, the fit's start and the correction's shape (default
"sech:a=0.3,b=2"). replicates (1 to 100000), seed: the Monte-Carlo draws. estimate: what the
contrasts are, "peak-to-valley" or "fundamental". grid: the fit's frequencies (default 41 from 0
to the highest measured).
Returns a dict: "freq", "mtf" and the bands "mc_p5", "mc_p50", "mc_p95" (arrays); with "bars"
and "measured" (coltman, fundamental), "terms_in_range" (coltman), "correction" (fundamental),
"cov_p5", "cov_p95" (fit); "model", "parameters", "stderr", "chi_square" (fit and fundamental's
fitted correction), "sign_change" (c/mm or None), "failed_replicates".)doc");

  m.def("read_curves", &read_curves, "text"_a, "layout"_a = "auto",
        R"doc(read_curves(text: str, layout: str = "auto") -> dict

Another tool's MTF curves, as `mtfcalc mtf2ctf --format` reads them.

text: the file's text. layout: "sfr-rows" (a slanted-edge program's rows: 1 to 5 numbers of the
edge's place, then 64 or 128 SFR values at i/64 c/px), "sfr-sheet" (a header block, then a row
of names starting with Frequency and a column for each channel), "mtf-csv" (an instrument's CSV
with a cy/mm column and MTF columns, "%" in a name for percent) or "auto" (told apart).
Returns {"layout", "unit" ("c/px" or "c/mm"), "curves": [{"name", "freq", "mtf"}, ...]}; a
damaged text raises ValueError "text:LINE:COLUMN: why".)doc");

  // The Python names are from_units and to_units because from is a reserved word in Python. The
  // refusals in the function use these names too.
  m.def("convert_frequency", &convert_frequency, "f"_a, "from_units"_a, "to_units"_a, "pitch"_a = py::none(),
        "height"_a = py::none(),
        R"doc(convert_frequency(f: ArrayLike, from_units: str, to_units: str, pitch: float | None = None,
                  height: float | None = None) -> numpy.ndarray

Frequencies from one unit to another: "c/mm", "c/px", "nyquist" (the fraction of 0.5 c/px) or
"lw/ph" (line widths per picture height, two a cycle). pitch: the pixel pitch in mm, needed
between c/mm and the others; height: the picture height in pixels, needed to and from lw/ph.)doc");

  py::module_ models = m.def_submodule(
      "models",
      "The library of MTF models: each family's parameters, and a model's MTF and square-wave response.");
  models.def("families", &families,
             R"doc(families() -> list[dict]

The families of the library: {"name", "formula", "parameters": [{"name", "unit", "default"}]}.
A model is written "FAMILY:NAME=VALUE,..." (parameters left out take their default), and
"A*B" is the product of two (a cascade of lens, sensor and display).)doc");
  // The lambdas here and for square_wave fix evaluate's last argument, so Python sees two
  // functions with no flag.
  models.def(
      "mtf", [](const std::string& model, py::handle f) { return evaluate(model, f, false); }, "model"_a,
      "f"_a,
      R"doc(mtf(model: str, f: ArrayLike) -> numpy.ndarray

The model's MTF at the frequencies f (c/mm); the defocus factor keeps its sign.)doc");
  models.def(
      "square_wave", [](const std::string& model, py::handle f) { return evaluate(model, f, true); },
      "model"_a, "f"_a,
      R"doc(square_wave(model: str, f: ArrayLike) -> numpy.ndarray

The model's square-wave response (4/pi) sum over 100 odd harmonics k of (-1)^j M(k f) / k.)doc");
  models.def("parameters", &parameters_of, "model"_a,
             R"doc(parameters(model: str) -> dict[str, float]

Every parameter of the model by its name ("gaussian.sigma", "sech.a", ...), defaults filled in.)doc");
}

}  // namespace mtfsimul_python
