// import mtfsimul: the numeric core of MTFSIMUL and mtfcalc for Python. Bindings only: the
// arguments are checked with mtfcalc's words (ValueError, TypeError), copied out of the NumPy
// arrays, and the core computes with the interpreter's lock released.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "bar_image_functions.h"
#include "bar_mtf_functions.h"
#include "core/coltman.h"
#include "core/input_rules.h"
#include "core/measured_arrays.h"
#include "core/measured_conversion.h"
#include "core/measured_square_wave.h"
#include "core/model_fit.h"
#include "core/number_text.h"
#include "core/sample_curves.h"
#include "text/message_text.h"

namespace py = pybind11;
using namespace pybind11::literals;

namespace {

// Data that cannot be fitted: a ValueError, so that a caller catching bad data catches it too.
struct cannot_fit : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The core's refusal of an argument as a ValueError naming it.
void refuse_if(const std::string& name, core::refusal why) {
  if (why) throw py::value_error(name + ": " + *why);
}

std::string type_name(py::handle obj) {
  return py::str(py::type::handle_of(obj).attr("__name__")).cast<std::string>();
}

// An array of float64 (C order) holding obj's numbers, or a TypeError naming the argument.
py::array_t<double, py::array::c_style> numbers_of(py::handle obj, const char* name) {
  const py::module_ numpy = py::module_::import("numpy");
  py::object array;
  try {
    array = numpy.attr("asarray")(obj);
  } catch (py::error_already_set& e) {  // ragged lists and the like
    throw py::type_error(std::string(name) + ": not an array of numbers (" +
                         text::shown_in_message(e.what()) + ")");
  }
  const py::dtype dtype = array.attr("dtype").cast<py::dtype>();
  const char kind = dtype.kind();
  if (kind != 'f' && kind != 'i' && kind != 'u')
    throw py::type_error(std::string(name) + ": not numbers (an array of " +
                         py::str(array.attr("dtype")).cast<std::string>() + ")");
  return numpy.attr("asarray")(array, "dtype"_a = "float64", "order"_a = "C")
      .cast<py::array_t<double, py::array::c_style>>();
}

// The numbers of an array as they lie in it (no copy: the array is float64 in C order).
std::span<const double> values_of(const py::array_t<double, py::array::c_style>& array) {
  return {array.data(), static_cast<size_t>(array.size())};
}

// Runs work(begin, end) over [0, count) in blocks of at most block, with the interpreter's lock
// released. Once kSignalLookMs have passed since the last look, the lock is taken between two
// blocks, only to look for a signal: Ctrl-C during a long call raises KeyboardInterrupt within
// that time and a block's, not when the whole call is done.
constexpr int64_t kSignalLookMs = 20;

template <typename Work>
void in_blocks(size_t count, size_t block, const Work& work) {
  using clock = std::chrono::steady_clock;
  py::gil_scoped_release released;
  clock::time_point looked = clock::now();
  for (size_t begin = 0; begin < count;) {
    const size_t end = count - begin > block ? begin + block : count;
    work(begin, end);
    begin = end;
    if (begin < count && clock::now() - looked >= std::chrono::milliseconds(kSignalLookMs)) {
      py::gil_scoped_acquire held;
      if (PyErr_CheckSignals() != 0) throw py::error_already_set();
      looked = clock::now();
    }
  }
}

// Samples of a curve per block: a few milliseconds each on the kernel's threads, and enough
// samples that every thread gets its share.
constexpr size_t kCurveBlock = size_t{1} << 16;
constexpr size_t kColtmanBlock = size_t{1} << 15;
// Measured points per block: each sums up to 100 interpolated harmonics or 25 terms, some
// microseconds where every harmonic lies within the data.
constexpr size_t kMeasuredBlock = 64;

// The frequencies of model, square_wave and coltman: any shape, at least one, every value finite.
// array holds them (the caller's own when it is float64 in C order: nothing is copied).
struct [[nodiscard]] frequencies {
  py::array_t<double, py::array::c_style> array;
  std::span<const double> values;
  std::vector<py::ssize_t> shape;
  bool scalar = false;
};

frequencies frequencies_of(py::handle obj) {
  frequencies f;
  f.array = numbers_of(obj, "f");
  f.values = values_of(f.array);
  f.shape.assign(f.array.shape(), f.array.shape() + f.array.ndim());
  f.scalar = f.array.ndim() == 0;
  refuse_if("f", core::sample_count_refusal(f.values.size()));
  // The sample's name is made only for a refusal: a million of them cost more than the numbers.
  for (size_t i = 0; i < f.values.size(); ++i)
    if (const core::refusal why = core::finite_value_refusal(f.values[i]))
      refuse_if("f[" + std::to_string(i) + "]", why);
  return f;
}

// The result's array, of the frequencies' shape, filled by the caller.
py::array_t<double> result_for(const frequencies& f) {
  return py::array_t<double>(f.shape);
}

// A float for a scalar frequency, else the array.
py::object shaped(py::array_t<double> out, const frequencies& f) {
  if (f.scalar) return py::float_(out.data()[0]);
  return out;
}

void check_parameters(double a, double b) {
  refuse_if("a", core::finite_value_refusal(a));
  refuse_if("b", core::exponent_refusal(b));
}

// A term count: an integer (or a real number holding a whole one) within the core's range; what
// is no number at all is a TypeError in the same words.
[[nodiscard]] int32_t checked_terms(py::handle terms) {
  PyObject* obj = terms.ptr();
  const bool is_bool = PyBool_Check(obj) != 0;
  if (!is_bool && PyIndex_Check(obj)) {
    const py::int_ whole = py::reinterpret_steal<py::int_>(PyNumber_Index(obj));
    if (!whole) throw py::error_already_set();
    int overflow = 0;
    const long long n = PyLong_AsLongLongAndOverflow(whole.ptr(), &overflow);
    if (overflow != 0) {
      // Beyond a long long: the refusal shows it as a double (1e+30), or as infinite beyond those.
      double value = PyLong_AsDouble(whole.ptr());
      if (value == -1.0 && PyErr_Occurred()) {
        PyErr_Clear();
        value = overflow * HUGE_VAL;
      }
      refuse_if("terms", core::term_number_refusal(value));
    }
    refuse_if("terms", core::term_count_refusal(n));
    return static_cast<int32_t>(n);
  }
  const PyNumberMethods* number = Py_TYPE(obj)->tp_as_number;
  if (is_bool || number == nullptr || number->nb_float == nullptr)
    throw py::type_error(
        "terms: " + core::not_a_whole_number(core::quoted(py::str(terms).cast<std::string>())) + " (" +
        type_name(terms) + ")");
  const double value = terms.cast<double>();
  refuse_if("terms", core::term_number_refusal(value));
  return static_cast<int32_t>(value);
}

// Measured points from two one-dimensional arrays, refused with the core's words and the index of
// the offending point.
[[nodiscard]] std::vector<core::measured_point> measured_of(py::handle freq_obj, py::handle response_obj,
                                                            const char* response_name) {
  const py::array_t<double, py::array::c_style> freq = numbers_of(freq_obj, "freq");
  const py::array_t<double, py::array::c_style> response = numbers_of(response_obj, response_name);
  refuse_if("freq", core::dimensions_refusal(static_cast<size_t>(freq.ndim())));
  refuse_if(response_name, core::dimensions_refusal(static_cast<size_t>(response.ndim())));
  core::measured_arrays read = core::measured_points_of(values_of(freq), values_of(response));
  if (read.error) {
    using place = core::measured_array_error::place;
    const std::string& why = read.error->message;
    const std::string at = "[" + std::to_string(read.error->index) + "]";
    if (read.error->where == place::frequency) refuse_if("freq" + at, why);
    if (read.error->where == place::response) refuse_if(response_name + at, why);
    throw py::value_error(why);
  }
  return std::move(read.points);
}

[[nodiscard]] std::optional<double> checked_cut_off(std::optional<double> max_frequency,
                                                    const std::vector<core::measured_point>& points) {
  if (!max_frequency) return std::nullopt;
  refuse_if("max_frequency", core::cut_off_refusal(*max_frequency));
  refuse_if("max_frequency", core::cut_off_below_data_refusal(*max_frequency, points.back().freq));
  return max_frequency;
}

std::array<double, core::kColtmanTableSize> multipliers() {
  std::array<double, core::kColtmanTableSize> table{};
  core::init_coltman_multipliers(table);
  return table;
}

// One of the core's curves at the given frequencies, computed with the GIL released, straight
// into the result.
using curve_function = void (*)(double, double, std::span<const double>, std::span<double>);
py::object curve_at(curve_function curve, py::handle f_obj, double a, double b) {
  check_parameters(a, b);
  const frequencies f = frequencies_of(f_obj);
  py::array_t<double> out = result_for(f);
  const std::span<double> result(out.mutable_data(), f.values.size());
  in_blocks(f.values.size(), kCurveBlock, [&](size_t begin, size_t end) {
    curve(a, b, f.values.subspan(begin, end - begin), result.subspan(begin, end - begin));
  });
  return shaped(std::move(out), f);
}

py::object model(py::handle f_obj, double a, double b) {
  return curve_at(core::model_at, f_obj, a, b);
}

py::object square_wave(py::handle f_obj, double a, double b) {
  return curve_at(core::square_wave_at, f_obj, a, b);
}

// Coltman's reconstruction at the frequencies, a block at a time: block(begin, model, derived)
// gets each block's model and reconstruction (buffers of one block, not of the whole input). The
// model is computed only where the caller compares with it (with_model); otherwise its span is
// empty.
template <typename Block>
void reconstruct(const frequencies& f, double a, double b, py::handle terms, bool normalise, bool with_model,
                 const Block& block) {
  check_parameters(a, b);
  const int32_t n = checked_terms(terms);
  const std::array<double, core::kColtmanTableSize> table = multipliers();
  std::vector<double> derived(std::min(f.values.size(), kColtmanBlock));
  std::vector<double> model(with_model ? derived.size() : 0);
  in_blocks(f.values.size(), kColtmanBlock, [&](size_t begin, size_t end) {
    const std::span<double> m(model.data(), with_model ? end - begin : 0);
    const std::span<double> d(derived.data(), end - begin);
    core::coltman_at(a, b, table, n, normalise, f.values.subspan(begin, end - begin), m, d);
    block(begin, std::span<const double>(m), std::span<const double>(d));
  });
}

py::object coltman(py::handle f_obj, double a, double b, py::handle terms, bool normalise) {
  const frequencies f = frequencies_of(f_obj);
  py::array_t<double> out = result_for(f);
  double* const result = out.mutable_data();
  reconstruct(f, a, b, terms, normalise, false,
              [result](size_t begin, std::span<const double>, std::span<const double> d) {
                std::copy(d.begin(), d.end(), result + begin);
              });
  return shaped(std::move(out), f);
}

double coltman_max_error(py::handle f_obj, double a, double b, py::handle terms, bool normalise) {
  const frequencies f = frequencies_of(f_obj);
  if (f.values.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    throw py::value_error("f: more than 2147483647 samples");
  double largest = 0.0;
  reconstruct(f, a, b, terms, normalise, true,
              [&largest](size_t, std::span<const double> m, std::span<const double> d) {
                const double e = core::max_error(d, m, static_cast<int32_t>(d.size()));
                if (e > largest) largest = e;
              });
  return largest;
}

py::tuple ctf2mtf(py::handle freq, py::handle response, std::optional<double> max_frequency,
                  py::handle terms) {
  const std::vector<core::measured_point> points = measured_of(freq, response, "response");
  const std::optional<double> cut_off = checked_cut_off(max_frequency, points);
  const int32_t n = checked_terms(terms);
  const std::array<double, core::kColtmanTableSize> table = multipliers();
  py::array_t<double> mtf(static_cast<py::ssize_t>(points.size()));
  py::array_t<int32_t> used(static_cast<py::ssize_t>(points.size()));
  double* const mtf_out = mtf.mutable_data();
  int32_t* const used_out = used.mutable_data();
  in_blocks(points.size(), kMeasuredBlock, [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
      const core::measured_conversion_row row = core::converted_point(points, table, n, cut_off, points[i]);
      mtf_out[i] = row.mtf;
      used_out[i] = row.terms_in_range;
    }
  });
  return py::make_tuple(mtf, used);
}

py::array_t<double> mtf2ctf(py::handle freq, py::handle mtf, std::optional<double> max_frequency) {
  const std::vector<core::measured_point> points = measured_of(freq, mtf, "mtf");
  const std::optional<double> cut_off = checked_cut_off(max_frequency, points);
  py::array_t<double> ctf(static_cast<py::ssize_t>(points.size()));
  double* const out = ctf.mutable_data();
  in_blocks(points.size(), kMeasuredBlock, [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i)
      out[i] = core::measured_square_wave_response(points, cut_off, points[i].freq);
  });
  return ctf;
}

core::model_fit_result fit(py::handle freq, py::handle values, const std::string& kind) {
  const core::fit_kind_choice which = core::fit_kind_named(kind);
  refuse_if("kind", which.why);
  const std::vector<core::measured_point> points = measured_of(freq, values, "values");
  core::model_fit_result result;
  {
    py::gil_scoped_release released;
    result = core::fit_model(points, which.kind);
  }
  if (!result.fitted) throw cannot_fit("cannot fit: " + result.why);
  return result;
}

// FitResult's fields as a tuple: what it is pickled as, compared and hashed by.
py::tuple fit_fields(const core::model_fit_result& r) {
  return py::make_tuple(r.a, r.b, r.a_stderr, r.b_stderr, r.rms_residual, r.iterations);
}

core::model_fit_result fit_of_fields(const py::tuple& t) {
  if (t.size() != 6) throw py::value_error("FitResult: a state of 6 fields, not " + std::to_string(t.size()));
  core::model_fit_result r;
  r.fitted = true;
  r.a = t[0].cast<double>();
  r.b = t[1].cast<double>();
  r.a_stderr = t[2].cast<double>();
  r.b_stderr = t[3].cast<double>();
  r.rms_residual = t[4].cast<double>();
  r.iterations = t[5].cast<decltype(r.iterations)>();
  return r;
}

std::string fit_repr(const core::model_fit_result& r) {
  return "FitResult(a=" + core::number_text(r.a) + ", b=" + core::number_text(r.b) +
         ", a_stderr=" + core::number_text(r.a_stderr) + ", b_stderr=" + core::number_text(r.b_stderr) +
         ", rms_residual=" + core::number_text(r.rms_residual) +
         ", iterations=" + std::to_string(r.iterations) + ")";
}

}  // namespace

PYBIND11_MODULE(mtfsimul, m) {
  m.doc() = R"doc(The numbers of MTFSIMUL and mtfcalc: the model MTF M(f) = sech(A f)^B, its square-wave
(bar-target) response, Coltman's series, and the conversions and fit on measured data.

Frequencies are in cycles per mm (c/mm), A in mm, B a pure number; responses and MTFs are
contrast ratios (1 at zero frequency). Arrays come in as anything NumPy reads as real numbers
and go out as NumPy arrays of float64. Bad arguments raise ValueError (or TypeError for what is
not numbers) with mtfcalc's messages; the computations release the interpreter's lock.)doc";
  m.attr("__version__") = MTF_VERSION;
  // Each docstring starts with the signature in Python's terms (ArrayLike: what NumPy reads).
  py::options options;
  options.disable_function_signatures();

  py::register_exception<cannot_fit>(m, "FitError", PyExc_ValueError).doc() =
      "Measured data the model cannot be fitted to (a ValueError): the message says why.";
  add_bar_image_functions(m);

  m.def("model", &model, "f"_a, "a"_a = 0.3, "b"_a = 2.0,
        R"doc(model(f: ArrayLike, a: float = 0.3, b: float = 2.0) -> float | numpy.ndarray

The model MTF M(f) = sech(A f)^B.

f: frequencies in c/mm (a number or an array of any shape; finite).
a: scale A in mm (default 0.3). b: exponent B, 0 or more (default 2.0).
Returns a float for a number, else an array of f's shape; 0 where |A f| >= 700 or the value
is 1e-300 or less. The same numbers as `mtfcalc model`.)doc");

  m.def("square_wave", &square_wave, "f"_a, "a"_a = 0.3, "b"_a = 2.0,
        R"doc(square_wave(f: ArrayLike, a: float = 0.3, b: float = 2.0) -> float | numpy.ndarray

The model's square-wave (bar-target) response S(f) = (4/pi) sum over the first 100 odd
harmonics k of (-1)^j M(k f) / k; exactly 1 at f = 0.

f: frequencies in c/mm (a number or an array of any shape; finite).
a: scale A in mm (default 0.3). b: exponent B, 0 or more (default 2.0).
Returns a float for a number, else an array of f's shape. The same numbers as the square column
of `mtfcalc square`.)doc");

  m.def("coltman", &coltman, "f"_a, "a"_a = 0.3, "b"_a = 2.0, "terms"_a = 25, "normalise"_a = true,
        R"doc(coltman(f: ArrayLike, a: float = 0.3, b: float = 2.0, terms: int = 25, normalise: bool = True)
    -> float | numpy.ndarray

The MTF rebuilt from the model's square-wave response by Coltman's series,
(pi/4) sum over the first `terms` multipliers c (1, 3, -5, 7, 11, -13, ... 59) of S(|c| f) / c.

f: frequencies in c/mm (a number or an array of any shape; finite).
a: scale A in mm (default 0.3). b: exponent B, 0 or more (default 2.0).
terms: terms of the series, 0 to 25 (default 25).
normalise: divide by the reconstruction's value at frequency 0, as MTFSIMUL's default answer YES
does (default True; without terms nothing is divided).
Returns a float for a number, else an array of f's shape. The same numbers as the coltman column
of `mtfcalc coltman --terms N [--normalise]`.)doc");

  m.def("coltman_max_error", &coltman_max_error, "f"_a, "a"_a = 0.3, "b"_a = 2.0, "terms"_a = 25,
        "normalise"_a = true,
        R"doc(coltman_max_error(f: ArrayLike, a: float = 0.3, b: float = 2.0, terms: int = 25,
                  normalise: bool = True) -> float

The largest |coltman(f) - model(f)| over the samples f, as
`mtfcalc coltman --max-error` reports it.

f: frequencies in c/mm (a number or an array of any shape, not empty; finite). The screens use 150 samples
from 0 to 5 c/mm: numpy.linspace(0, 5, 150).
a: scale A in mm (default 0.3). b: exponent B, 0 or more (default 2.0).
terms: terms of the series, 0 to 25 (default 25). normalise: as for coltman (default True).)doc");

  m.def(
      "ctf2mtf", &ctf2mtf, "freq"_a, "response"_a, "max_frequency"_a = py::none(), "terms"_a = 25,
      R"doc(ctf2mtf(freq: ArrayLike, response: ArrayLike, max_frequency: float | None = None, terms: int = 25)
    -> tuple[numpy.ndarray, numpy.ndarray]

Measured square-wave (bar-target) responses to the MTF by Coltman's series, as
`mtfcalc ctf2mtf`.

freq: measured frequencies in c/mm, one-dimensional, 0 or more and increasing, at least 2.
response: the measured responses there, each within -0.05 to 1.05.
max_frequency: the system's cut-off in c/mm when the data stop below it: the response falls
linearly from the last point to 0 there (default None: 0 beyond the last measured frequency).
terms: terms of the series, 0 to 25 (default 25).
The response at |c| f is interpolated linearly between the neighbouring measured points.
Returns (mtf, terms_in_range): the MTF at each measured frequency (float64) and how many of the
terms' frequencies |c| f lay within the measured range there (int32).)doc");

  m.def("mtf2ctf", &mtf2ctf, "freq"_a, "mtf"_a, "max_frequency"_a = py::none(),
        R"doc(mtf2ctf(freq: ArrayLike, mtf: ArrayLike, max_frequency: float | None = None) -> numpy.ndarray

A measured MTF (from a slanted-edge tool, say) to the square-wave response a bar
target would show, as `mtfcalc mtf2ctf`: the 100-harmonic sum (4/pi) sum (-1)^j M(k f) / k over
the measured MTF M interpolated as ctf2mtf interpolates (linearly between the points, 0 beyond
the last one or falling linearly to max_frequency); at f = 0 the measured value there.

freq: measured frequencies in c/mm, one-dimensional, 0 or more and increasing, at least 2.
mtf: the measured MTF there, each within -0.05 to 1.05.
max_frequency: the system's cut-off in c/mm above the data (default None).
Returns the square-wave response at each measured frequency (float64).)doc");

  py::class_<core::model_fit_result>(m, "FitResult", "The model's A and B fitted to measured data.")
      .def_readonly("a", &core::model_fit_result::a, "A in mm (its magnitude: the model is even in A)")
      .def_readonly("b", &core::model_fit_result::b, "B, the exponent")
      .def_readonly("a_stderr", &core::model_fit_result::a_stderr, "standard error of A in mm")
      .def_readonly("b_stderr", &core::model_fit_result::b_stderr, "standard error of B")
      .def_readonly("rms_residual", &core::model_fit_result::rms_residual,
                    "root mean square of the residuals (measured minus fitted)")
      .def_readonly("iterations", &core::model_fit_result::iterations, "iterations of the solver")
      .def("__repr__", &fit_repr)
      // A value: equal when every field is, hashed alike, pickled (multiprocessing) and copied as
      // its fields.
      .def("__eq__",
           [](const core::model_fit_result& r, py::object other) -> py::object {
             if (!py::isinstance<core::model_fit_result>(other))
               return py::reinterpret_borrow<py::object>(Py_NotImplemented);
             return py::bool_(fit_fields(r).equal(fit_fields(other.cast<const core::model_fit_result&>())));
           })
      .def("__hash__", [](const core::model_fit_result& r) { return py::hash(fit_fields(r)); })
      .def(py::pickle(&fit_fields, &fit_of_fields));

  m.def("fit", &fit, "freq"_a, "values"_a, "kind"_a = "ctf",
        R"doc(fit(freq: ArrayLike, values: ArrayLike, kind: str = "ctf") -> FitResult

Least-squares fit of the model's A and B to measured data (GSL's trust-region
Levenberg-Marquardt, started from the best point of a coarse grid), as `mtfcalc fit`.

freq: measured frequencies in c/mm, one-dimensional, 0 or more and increasing, at least 2.
values: the measured values there, each within -0.05 to 1.05.
kind: "ctf" (default) when the values are a square-wave (bar-target) response, "mtf" when they
are an MTF, in any case.
Returns a FitResult (a, b, a_stderr, b_stderr, rms_residual, iterations); raises FitError (a
ValueError) with "cannot fit: " and the reason for data it cannot fit.)doc");

  mtfsimul_python::add_bar_mtf_functions(m);
}
