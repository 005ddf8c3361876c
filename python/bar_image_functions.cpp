// Bindings only, as the rest of the module: arguments checked with the core's and the layers' own
// words, the pixels handed to the image layer's conversion (the one a file's samples go through),
// the bar layer's calls with the defaults mtfcalc bars uses, the interpreter's lock released
// around the work and taken between its stages to look for Ctrl-C.
#include "bar_image_functions.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "bars/bar_target.h"
#include "bars/find_bar_groups.h"
#include "bars/measure_bar_group.h"
#include "bars/region_group.h"
#include "core/input_rules.h"
#include "core/mtf_models.h"
#include "core/number_text.h"
#include "image/grey_samples.h"
#include "image/read_image.h"
#include "image/read_options.h"
#include "image/write_image.h"

namespace py = pybind11;
using namespace pybind11::literals;

namespace {

// Every core this process may run on: the bar layer's results do not depend on the count.
constexpr int32_t kEveryCore = 0;

// Turns a refusal from the core or a layer into a ValueError reading "name: words"; an empty
// refusal does nothing. Callers can therefore put one check after another and use the value once
// the last has returned.
void refuse_if(const std::string& name, const core::refusal& why) {
  if (why) throw py::value_error(name + ": " + *why);
}

// The bare class name without its module, so a NumPy array is reported as "ndarray".
std::string type_name(py::handle obj) {
  return py::str(py::type::handle_of(obj).attr("__name__")).cast<std::string>();
}

// Between two stages of work done without the lock: Ctrl-C raises KeyboardInterrupt here.
void look_for_signal() {
  // PyErr_CheckSignals may run Python code, so the lock is taken for the length of this function
  // and given back on return or throw. The thrown error then unwinds through the caller's
  // gil_scoped_release, which takes the lock again before Python sees the exception.
  py::gil_scoped_acquire held;
  if (PyErr_CheckSignals() != 0) throw py::error_already_set();
}

// A real number (an int or a float, not a bool), or a TypeError naming the argument.
double real_of(py::handle obj, const std::string& name) {
  // bool is a subclass of int, so without the first test True would pass as 1.0. Types that are
  // neither int nor float count when they have __float__, as NumPy's float32 does; a str has none
  // and is refused.
  if (PyBool_Check(obj.ptr()) || !(PyFloat_Check(obj.ptr()) || PyLong_Check(obj.ptr()) ||
                                   PyObject_HasAttrString(obj.ptr(), "__float__")))
    throw py::type_error(name + ": not a number (" + type_name(obj) + ")");
  // NaN and the infinities pass here: this function judges the type only, and each caller puts the
  // value to a core rule straight after.
  return obj.cast<double>();
}

// A whole number, or a TypeError naming the argument.
long long whole_of(py::handle obj, const std::string& name) {
  // PyIndex_Check asks for __index__, which NumPy's integers have and floats lack, so 16.0 is
  // refused rather than truncated.
  if (PyBool_Check(obj.ptr()) || !PyIndex_Check(obj.ptr()))
    throw py::type_error(name + ": not a whole number (" + type_name(obj) + ")");
  int overflow = 0;
  // PyNumber_Index returns a new reference, so it is stolen rather than borrowed. It is null when
  // an object's own __index__ raises, and the next line passes that Python error on.
  const py::int_ whole = py::reinterpret_steal<py::int_>(PyNumber_Index(obj.ptr()));
  if (!whole) throw py::error_already_set();
  const long long value = PyLong_AsLongLongAndOverflow(whole.ptr(), &overflow);
  // A number too large for long long is clamped to the nearer limit instead of raising. A bar
  // count of 10**30 becomes the largest long long, which the caller's range check then refuses in
  // its own words.
  if (overflow != 0)
    return overflow > 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
  return value;
}

// None means no pitch and passes unchecked. The argument is returned so that callers can check and
// assign in one statement.
std::optional<double> checked_pitch(std::optional<double> pitch) {
  if (pitch) refuse_if("pitch", core::positive_value_refusal(*pitch));
  return pitch;
}

// gamma: a number (value^gamma) or "srgb"; None the automatic curve where allowed.
image::linearisation linearisation_of(py::handle gamma, bool none_allowed) {
  // read_image allows None, which leaves the curve to the image layer; bar_groups does not, since
  // an array brings no file format to choose a curve by.
  if (gamma.is_none() && none_allowed) return image::automatic_linearisation{};
  if (py::isinstance<py::str>(gamma)) {
    // The choice holds either a curve or a reason, so the reason has to be looked at before the
    // curve is moved out.
    image::linearisation_choice choice = image::gamma_named(gamma.cast<std::string>());
    refuse_if("gamma", choice.why);
    return std::move(choice.curve);
  }
  // Without this line None would fall through to real_of and be reported as "not a number
  // (NoneType)", with no hint that 'srgb' is accepted.
  if (gamma.is_none()) throw py::type_error("gamma: a number or 'srgb', not None");
  const double exponent = real_of(gamma, "gamma");
  refuse_if("gamma", core::gamma_refusal(exponent));
  return image::gamma_linearisation{exponent};
}

std::optional<double> checked_black_level(std::optional<double> level) {
  if (level) refuse_if("black_level", core::black_level_refusal(*level));
  return level;
}

// A path as the bytes the file system takes (str, bytes or os.PathLike).
std::string path_of(py::handle path) {
  // os.fsencode raises TypeError for anything but the three accepted types, and that Python
  // exception goes to the caller unchanged.
  const py::object bytes = py::module_::import("os").attr("fsencode")(path);
  return bytes.cast<std::string>();
}

// A row-major float buffer handed to NumPy without a copy.
py::array_t<float> float_array(std::vector<float>&& values, int32_t width, int32_t height) {
  // The vector moves to the heap so that its buffer outlives this call. The capsule owns it, and
  // its deleter runs when the last array that refers to the buffer is gone.
  auto* held = new std::vector<float>(std::move(values));
  const py::capsule owner(held, [](void* p) { delete static_cast<std::vector<float>*>(p); });
  // Shape is rows first and strides are in bytes: an image 640 wide steps 2560 bytes a row and 4 a
  // column. Passing owner as the base is what makes pybind11 refer to the buffer instead of
  // copying it. The vector must hold width times height values, which is not checked here.
  return py::array_t<float>(
      {static_cast<py::ssize_t>(height), static_cast<py::ssize_t>(width)},
      {static_cast<py::ssize_t>(width * sizeof(float)), static_cast<py::ssize_t>(sizeof(float))},
      held->data(), owner);
}

// ---- read_image, write_image ----

py::dict info_of(const image::linear_image& img) {
  // Builds the second half of read_image's result. It reads the sizes and the metadata but not the
  // pixels, which the caller moves out afterwards.
  const image::image_info& i = img.info;
  py::dict info;
  info["width"] = img.width;
  info["height"] = img.height;
  info["format"] = i.format;
  info["bits_per_sample"] = i.bits_per_sample;
  info["sample_kind"] = i.kind == image::sample_kind::floating_point ? "float" : "integer";
  info["channels"] = i.channels;
  info["photometric"] = i.photometric;
  info["channel"] = i.channel;
  info["linearisation"] = i.linearisation;
  // Both arms of the conditional need one common type, hence the py::object around the number and
  // around None.
  info["black_level"] = i.black_level ? py::object(py::float_(*i.black_level)) : py::object(py::none());
  info["pitch"] = img.pitch_mm ? py::object(py::float_(*img.pitch_mm)) : py::object(py::none());
  // The source follows the pitch itself, so it is None whenever no pitch was recorded, whatever
  // text the layer left in pitch_source.
  info["pitch_source"] = img.pitch_mm ? py::object(py::str(i.pitch_source)) : py::object(py::none());
  return info;
}

// An OSError with the layer's one line (the file's name first).
[[noreturn]] void raise_os_error(const std::string& why) {
  // pybind11 has no ready-made C++ class for OSError as it has for ValueError, so the Python error
  // is set by hand and error_already_set picks it up. The lock must be held here.
  PyErr_SetString(PyExc_OSError, why.c_str());
  throw py::error_already_set();
}

// A file that cannot be opened is an OSError, a table that is wrong a ValueError; the words are
// the reader's either way.
image::linearisation oecf_of(py::handle oecf) {
  const std::string path = path_of(oecf);
  // The table is read first, and the file itself is looked at only after a failure, to choose
  // between the two exception types.
  image::linearisation_choice choice = image::oecf_read(path);
  if (choice.why) {
    std::error_code error;
    // The error_code overload keeps is_regular_file from throwing on a path that cannot be
    // examined. The regular-file test comes first because on some systems a stream opens on a
    // directory without complaint.
    const bool readable = std::filesystem::is_regular_file(path, error) && std::ifstream(path).good();
    if (!readable) raise_os_error("oecf: " + *choice.why);
    // A reason is present at this point, so this call throws and the return below is reached only
    // with a usable curve.
    refuse_if("oecf", choice.why);
  }
  return std::move(choice.curve);
}

// Each option is checked before the file is opened, so a bad argument gives its own error even
// when the file is missing too. Arguments typed py::handle arrive as raw objects, which lets the
// helpers above name the argument instead of pybind11 reporting a signature mismatch.
py::tuple read_image(py::handle path, py::handle gamma, py::handle oecf, std::optional<double> black_level,
                     std::optional<std::string> channel) {
  image::read_options options;
  if (!oecf.is_none()) {
    // Both arguments would set options.curve, so giving both is refused rather than letting one
    // silently win.
    if (!gamma.is_none())
      throw py::value_error("oecf: gamma is given too: one of them makes the values linear");
    options.curve = oecf_of(oecf);
  } else {
    options.curve = linearisation_of(gamma, true);
  }
  options.black_level = checked_black_level(black_level);
  if (channel) {
    const image::channel_named_choice choice = image::channel_named(*channel);
    refuse_if("channel", choice.why);
    options.channel = choice.channel;
  }
  const std::string file = path_of(path);
  // The result is built inside the unlocked block but used after it, hence an optional declared
  // outside and filled with emplace.
  std::optional<image::read_result> read;
  {
    // While the lock is released no Python object may be touched; file and options are plain C++
    // values prepared beforehand.
    py::gil_scoped_release released;
    read.emplace(image::read_image(file, options));
  }
  // By now the arguments have passed their checks, so whatever the reader refuses is reported as
  // an OSError. It is raised after the block because setting a Python error needs the lock.
  if (!read->ok()) raise_os_error(read->refusal());
  image::linear_image& img = read->image();
  py::dict info = info_of(img);
  // The pixels move into the NumPy array without a copy; width and height are separate members and
  // remain readable.
  return py::make_tuple(float_array(std::move(img.value), img.width, img.height), info);
}

// A 2-D array's shape as (width, height), refused when it is not two-dimensional.
std::pair<int32_t, int32_t> size_of(const py::array& array, const char* name) {
  // A colour array of shape (480, 640, 3) stops here with "3 dimensions" instead of being read as
  // grey.
  if (array.ndim() != 2)
    throw py::value_error(std::string(name) + ": " + std::to_string(array.ndim()) +
                          " dimensions (a grey image has two: rows and columns)");
  constexpr py::ssize_t kLargest = std::numeric_limits<int32_t>::max();
  // Keeps the casts below from wrapping. A side of zero is not refused here.
  if (array.shape(0) > kLargest || array.shape(1) > kLargest)
    throw py::value_error(std::string(name) + ": " + std::to_string(array.shape(1)) + " x " +
                          std::to_string(array.shape(0)) + " pixels, more than an image may have");
  // NumPy's shape is rows first, so an array of shape (480, 640) comes back as {640, 480}.
  return {static_cast<int32_t>(array.shape(1)), static_cast<int32_t>(array.shape(0))};
}

// Imported when needed rather than when the module loads; after the first time Python finds it
// among the modules already loaded.
py::module_ numpy() {
  return py::module_::import("numpy");
}

// NumPy's one-letter type class, such as 'f' for floats, 'i' and 'u' for signed and unsigned
// integers and 'b' for bool. The size in bytes is separate and comes from itemsize.
char kind_of(const py::array& array) {
  return array.attr("dtype").attr("kind").cast<std::string>()[0];
}

// Nested lists become arrays here, while an object that is already an array is passed through
// without a copy. A Python exception raised on the way, for example for rows of unequal length, is
// turned into a TypeError that keeps NumPy's words.
py::array as_array(py::handle obj, const char* name) {
  try {
    return numpy().attr("asarray")(obj);
  } catch (py::error_already_set& e) {
    throw py::type_error(std::string(name) + ": not an array of numbers (" + std::string(e.what()) + ")");
  }
}

// Works in three steps: check the arguments and the pixels, copy the pixels into a C++ value, then
// write without the lock. Nothing is written until the last pixel has been checked.
void write_image(py::handle path, py::handle image_obj, py::handle bits_obj, double gamma,
                 std::optional<double> pitch) {
  const std::string file = path_of(path);
  const py::array array = as_array(image_obj, "image");
  const char kind = kind_of(array);
  // Leaves out bool, complex, text and object arrays, which NumPy could otherwise try to convert
  // to float32 below.
  if (kind != 'f' && kind != 'i' && kind != 'u')
    throw py::type_error("image: not numbers (an array of " +
                         py::str(array.attr("dtype")).cast<std::string>() + ")");
  const auto [width, height] = size_of(array, "image");
  const long long bits = whole_of(bits_obj, "bits");
  if (bits != 8 && bits != 16 && bits != 32)
    throw py::value_error("bits: " + std::to_string(bits) + " is not 8, 16 or 32");
  // format_of_extension gives an optional, and an empty one differs from tiff. A name with an
  // unknown ending and 32 bits therefore gets this message rather than the writer's.
  if (bits == 32 && image::format_of_extension(file) != image::image_format::tiff)
    throw py::value_error("bits: 32 (float samples) is for a TIFF file (.tif or .tiff) alone");
  refuse_if("gamma", core::gamma_refusal(gamma));
  image::image_to_write out;
  out.pitch_mm = checked_pitch(pitch);
  out.width = width;
  out.height = height;
  out.bits = static_cast<int>(bits);
  out.gamma = gamma;
  // Gives rows that lie one after another in float32, whatever type and strides came in. Integers
  // keep their value, so a stored 1 is 1.0; they are not scaled over their type's range as
  // pixels_of does for bar_groups.
  const auto values =
      numpy().attr("ascontiguousarray")(array, "dtype"_a = "float32").cast<py::array_t<float>>();
  // Copied so that the unlocked write reads memory of its own and not an array that other Python
  // threads may change meanwhile.
  out.value.assign(values.data(), values.data() + values.size());
  // Runs after the narrowing to float32, so a double such as 1e300 is judged as the infinity it
  // has become. The flat index is turned back into row and column: with width 640, i = 1283 is
  // reported as image[2, 3]. An array without pixels skips the loop, so there is no division by a
  // width of zero.
  for (size_t i = 0; i < out.value.size(); ++i)
    refuse_if("image[" + std::to_string(i / static_cast<size_t>(width)) + ", " +
                  std::to_string(i % static_cast<size_t>(width)) + "]",
              core::finite_value_refusal(out.value[i]));
  // A name of no known ending is refused by the writer before it touches the file system.
  const bool named = image::format_of_extension(file).has_value();
  // Filled without the lock and turned into an exception after the block, when the lock is held
  // again.
  core::refusal why;
  {
    py::gil_scoped_release released;
    why = image::write_image(file, out);
  }
  // The same refusal text is a ValueError when the name itself is wrong and an OSError when the
  // writing failed.
  if (why && !named) throw py::value_error(*why);
  if (why) raise_os_error(*why);
}

// ---- bar_groups ----

// The pixels as the image layer's conversion takes them: 8- and 16-bit codes as they are, other
// integers over their type's full range as floats, floats as float32.
struct [[nodiscard]] pixels {
  py::array array;  // keeps the samples alive
  // Points into array's memory and owns nothing, so it must not be used after the pixels object
  // that holds the array is gone.
  image::grey_samples samples;
};

// Picks one of three sample types. Unsigned 8- and 16-bit codes keep their type so that the
// conversion knows their full scale; everything else ends as float32. When the array already has
// the wanted type and layout, NumPy returns it as it is and the samples are the caller's own
// memory.
pixels pixels_of(py::handle obj) {
  py::array array = as_array(obj, "image");
  const char kind = kind_of(array);
  if (kind != 'f' && kind != 'i' && kind != 'u')
    throw py::type_error("image: not numbers (an array of " +
                         py::str(array.attr("dtype")).cast<std::string>() + ")");
  pixels p;
  std::tie(p.samples.width, p.samples.height) = size_of(array, "image");
  // Widened before multiplying: 65536 x 65536 is 2^32, which an int32_t cannot hold.
  const size_t count = static_cast<size_t>(p.samples.width) * static_cast<size_t>(p.samples.height);
  const py::ssize_t item = array.itemsize();
  const py::module_ np = numpy();
  if (kind == 'u' && item == 1) {
    // The contiguous layout is required, not just convenient: the span below walks count samples
    // in a row, which would be wrong for a slice or a transposed array.
    p.array = np.attr("ascontiguousarray")(array, "dtype"_a = "uint8");
    p.samples.value = std::span<const uint8_t>(static_cast<const uint8_t*>(p.array.data()), count);
  } else if (kind == 'u' && item == 2) {
    // Naming the type also brings samples stored in the other byte order into the machine's own.
    p.array = np.attr("ascontiguousarray")(array, "dtype"_a = "uint16");
    p.samples.value = std::span<const uint16_t>(static_cast<const uint16_t*>(p.array.data()), count);
  } else {
    if (kind != 'f') {
      // Maps the type's lowest value to 0 and its highest to 1. For int16, low is -32768 and span
      // 65535, so a stored 0 becomes 32768 / 65535, about 0.500008. The limits go to float64
      // before the subtraction because max minus min does not fit the signed type itself.
      const py::object range = np.attr("iinfo")(array.attr("dtype"));
      const py::object low = np.attr("float64")(range.attr("min"));
      const py::object span = np.attr("float64")(range.attr("max")) - low;
      array = (array.attr("astype")(np.attr("float64")) - low) / span;
    }
    // Reached by floats of other widths and by the integers just scaled; float values are narrowed
    // but not rescaled.
    p.array = np.attr("ascontiguousarray")(array, "dtype"_a = "float32");
    p.samples.value = std::span<const float>(static_cast<const float*>(p.array.data()), count);
  }
  return p;
}

// Text for the error messages only. The keys that are really accepted are the comparisons in
// region_of, so a new key has to be added in both places.
constexpr const char* kRegionKeys = "x, y, width, height, angle, frequency, bars";

// A rectangle: (x, y, width, height[, angle[, frequency[, bars]]]) or a mapping of those keys.
// frequency in c/mm with a pitch, else cycles per pixel.
bars::group_region region_of(py::handle item, const std::string& name, std::optional<double> pitch,
                             bool with_group) {
  // A null object means the entry was not given, which is not the same as a Python None. For
  // angle, frequency and bars both are treated as missing; for the other four None is refused as
  // not a number. with_group is false for the two chart-level rectangles, which take neither a
  // frequency nor a bar count.
  py::object x, y, width, height, angle, frequency, bar_count;
  if (py::isinstance<py::dict>(item)) {
    for (const auto& [key, value] : item.cast<py::dict>()) {
      // A key of another type is turned into text, so a stray 5 is named in the message instead of
      // failing in a cast.
      const std::string k = py::str(key).cast<std::string>();
      if (k == "x")
        x = py::reinterpret_borrow<py::object>(value);
      else if (k == "y")
        y = py::reinterpret_borrow<py::object>(value);
      else if (k == "width")
        width = py::reinterpret_borrow<py::object>(value);
      else if (k == "height")
        height = py::reinterpret_borrow<py::object>(value);
      else if (k == "angle")
        angle = py::reinterpret_borrow<py::object>(value);
      else if (with_group && k == "frequency")
        frequency = py::reinterpret_borrow<py::object>(value);
      else if (with_group && k == "bars")
        bar_count = py::reinterpret_borrow<py::object>(value);
      else
        throw py::value_error(name + ": " + core::quoted(k) + " is not a key of a region (" +
                              (with_group ? kRegionKeys : "x, y, width, height, angle") + ")");
    }
    if (!x || !y || !width || !height)
      throw py::value_error(name + ": a region needs x, y, width and height");
  } else if (py::isinstance<py::sequence>(item) && !py::isinstance<py::str>(item)) {
    const py::sequence s = item.cast<py::sequence>();
    const size_t most = with_group ? 7 : 5;
    // Four values at least; at most seven for a group, or five for a chart-level rectangle.
    if (s.size() < 4 || s.size() > most)
      throw py::value_error(name + ": " + std::to_string(s.size()) + " values, not (" +
                            (with_group ? "x, y, width, height[, angle[, frequency[, bars]]]"
                                        : "x, y, width, height[, angle]") +
                            ")");
    x = s[0], y = s[1], width = s[2], height = s[3];
    if (s.size() > 4) angle = s[4];
    // Reached only for a group, since the limit above stops at five values otherwise.
    if (s.size() > 5) frequency = s[5];
    if (s.size() > 6) bar_count = s[6];
  } else {
    throw py::type_error(name + ": not a region (a tuple or a dict of " +
                         (with_group ? std::string(kRegionKeys) : std::string("x, y, width, height, angle")) +
                         "), but " + type_name(item));
  }
  // Fields that are not given keep the defaults of group_region.
  bars::group_region r;
  r.x = real_of(x, name + ".x");
  r.y = real_of(y, name + ".y");
  r.width = real_of(width, name + ".width");
  r.height = real_of(height, name + ".height");
  refuse_if(name + ".x", core::finite_value_refusal(r.x));
  refuse_if(name + ".y", core::finite_value_refusal(r.y));
  refuse_if(name + ".width", core::positive_value_refusal(r.width));
  refuse_if(name + ".height", core::positive_value_refusal(r.height));
  // None holds a place in a tuple: (x, y, width, height, None, 0.05) gives a frequency and leaves
  // the angle at its default.
  if (angle && !angle.is_none()) {
    r.angle_deg = real_of(angle, name + ".angle");
    refuse_if(name + ".angle", core::finite_value_refusal(r.angle_deg));
  }
  if (frequency && !frequency.is_none()) {
    const double f = real_of(frequency, name + ".frequency");
    refuse_if(name + ".frequency", core::positive_value_refusal(f));
    // Cycles per mm times mm per pixel gives cycles per pixel: 10 c/mm at a pitch of 0.005 mm is
    // 0.05. table_of divides by the same pitch on the way out.
    r.cycles_per_pixel = pitch ? f * *pitch : f;
  }
  if (bar_count && !bar_count.is_none()) {
    const long long n = whole_of(bar_count, name + ".bars");
    // Checked as long long, before the cast to int32_t, so that a huge count cannot wrap into the
    // range.
    if (n < 3 || n > 1000)
      throw py::value_error(name + ".bars: " + core::outside_range(std::to_string(n), "3", "1000"));
    r.bars = static_cast<int32_t>(n);
  }
  return r;
}

// One row of the result: a measured group and, for a given rectangle, its index.
struct group_row {
  bars::measured_group measured;
  // Stays -1 for a group that was found rather than given; otherwise the position in the caller's
  // regions, which the row keeps through sorting.
  int32_t region = -1;
};

// The structured array, one row a group, in the rows' order.
py::array table_of(const std::vector<group_row>& rows, std::optional<double> pitch) {
  // The type of the table is built first, then one buffer for each column, then each column is
  // assigned whole. No rows give an empty table that still has all its fields.
  const size_t n = rows.size();
  // NumPy text fields have a fixed width, so the longest reason sets it. It starts at 1 to avoid a
  // zero-width field when every group was measured. size() counts bytes, which for UTF-8 is never
  // fewer than the characters, so no reason is cut off.
  size_t reason_length = 1;
  for (const group_row& r : rows)
    if (!r.measured.estimates.measured)
      reason_length = std::max(reason_length, r.measured.estimates.why.size());
  const std::string reason_type = "U" + std::to_string(reason_length);
  py::list fields;
  // The order here must match the values array filled for each row below, since the two are joined
  // by index alone.
  const char* const real_fields[] = {"centre_x",
                                     "centre_y",
                                     "angle",
                                     "cycles_per_pixel",
                                     "frequency",
                                     "length",
                                     "width",
                                     "peak_to_valley",
                                     "peak_to_valley_uncertainty",
                                     "fundamental",
                                     "fundamental_uncertainty",
                                     "bright",
                                     "dark",
                                     "chart_modulation",
                                     "mean_level"};
  fields.append(py::make_tuple("number", "i4"));
  fields.append(py::make_tuple("region", "i4"));
  for (const char* f : {"centre_x", "centre_y", "angle"}) fields.append(py::make_tuple(f, "f8"));
  fields.append(py::make_tuple("bars", "i4"));
  for (const char* f : {"cycles_per_pixel", "frequency", "length", "width"})
    fields.append(py::make_tuple(f, "f8"));
  // Six characters hold the longer of the two words, "bright".
  fields.append(py::make_tuple("polarity", "U6"));
  fields.append(py::make_tuple("measured", "?"));
  // The first seven names were added above, with bars, polarity and measured placed among them;
  // the loop adds the other eight. A name inserted before peak_to_valley means changing this start
  // as well.
  for (size_t i = 7; i < std::size(real_fields); ++i) fields.append(py::make_tuple(real_fields[i], "f8"));
  fields.append(py::make_tuple("reason", reason_type));
  const py::module_ np = numpy();
  py::array table = np.attr("zeros")(n, "dtype"_a = fields);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  // One vector for each field, indexed field first, so that each column lies contiguously and can
  // be handed to NumPy as a whole.
  std::vector<std::vector<double>> real(std::size(real_fields), std::vector<double>(n));
  std::vector<int32_t> number(n), region(n), bar_count(n);
  std::vector<bool> measured(n);
  py::list polarity, reason;
  for (size_t i = 0; i < n; ++i) {
    const bars::measured_group& m = rows[i].measured;
    const bars::found_group& g = m.group;
    const bool ok = m.estimates.measured;
    // Counted from 1 in the order of the rows, so the rows must be sorted before they come here.
    number[i] = static_cast<int32_t>(i + 1);
    region[i] = rows[i].region;
    bar_count[i] = g.bars;
    measured[i] = ok;
    polarity.append(g.polarity == core::bar_polarity::dark_bars ? "dark" : "bright");
    reason.append(ok ? std::string() : m.estimates.why);
    // The geometry is filled in for every row; the eight measured numbers become NaN when the
    // group was not measured, so that leftover values cannot pass for results.
    const double values[] = {g.centre_x,
                             g.centre_y,
                             g.angle_deg,
                             g.cycles_per_pixel,
                             pitch ? g.cycles_per_pixel / *pitch : g.cycles_per_pixel,
                             g.length,
                             g.width,
                             ok ? m.estimates.peak_to_valley.value : nan,
                             ok ? m.estimates.peak_to_valley.uncertainty : nan,
                             ok ? m.estimates.fundamental.value : nan,
                             ok ? m.estimates.fundamental.uncertainty : nan,
                             ok ? m.levels.bright : nan,
                             ok ? m.levels.dark : nan,
                             ok ? m.chart_modulation : nan,
                             ok ? m.estimates.envelope_level : nan};
    for (size_t k = 0; k < std::size(real_fields); ++k) real[k][i] = values[k];
  }
  // Without a base object array_t copies the buffer, and the assignment copies it again into the
  // named field, so the vectors may go when the function returns.
  for (size_t k = 0; k < std::size(real_fields); ++k)
    table[py::str(real_fields[k])] = py::array_t<double>(static_cast<py::ssize_t>(n), real[k].data());
  table[py::str("number")] = py::array_t<int32_t>(static_cast<py::ssize_t>(n), number.data());
  table[py::str("region")] = py::array_t<int32_t>(static_cast<py::ssize_t>(n), region.data());
  table[py::str("bars")] = py::array_t<int32_t>(static_cast<py::ssize_t>(n), bar_count.data());
  // std::vector<bool> is packed and has no data() to point to, so it goes through a Python list
  // instead.
  table[py::str("measured")] = py::cast(measured);
  table[py::str("polarity")] = polarity;
  table[py::str("reason")] = reason;
  return table;
}

// Checks the arguments under the lock, then makes the pixels linear, finds or takes the groups and
// measures them without it, and builds the table once the lock is back. Refusals from the unlocked
// part are kept as text until then.
py::array bar_groups(py::handle image_obj, std::optional<double> pitch, py::handle gamma,
                     std::optional<double> black_level, py::handle regions_obj,
                     std::optional<double> object_modulation, py::handle bright_region_obj,
                     py::handle dark_region_obj) {
  // Has to live until the unlocked work is over: it holds the reference that keeps the samples in
  // memory.
  pixels p = pixels_of(image_obj);
  image::read_options options;
  options.curve = linearisation_of(gamma, false);
  options.black_level = checked_black_level(black_level);
  pitch = checked_pitch(pitch);

  bars::measure_options measure;
  measure.workers = kEveryCore;
  // True when exactly one of the two is given, and the message starts with the name of that one.
  if (bright_region_obj.is_none() != dark_region_obj.is_none())
    throw py::value_error(std::string(bright_region_obj.is_none() ? "dark_region" : "bright_region") +
                          ": the chart's levels need both bright_region and dark_region");
  if (!bright_region_obj.is_none()) {
    if (object_modulation)
      throw py::value_error(
          "object_modulation: bright_region and dark_region are given too: one of them gives the chart's "
          "levels");
    // Called with false, so a frequency or bar count in these rectangles is refused as an unknown
    // key or as too many values.
    measure.bright_region = region_of(bright_region_obj, "bright_region", pitch, false);
    measure.dark_region = region_of(dark_region_obj, "dark_region", pitch, false);
  }
  if (object_modulation) {
    refuse_if("object_modulation", core::object_modulation_refusal(*object_modulation));
    measure.object_modulation = object_modulation;
  }
  std::vector<bars::group_region> regions;
  // An empty sequence still counts as given: no search is made and the table comes out without
  // rows.
  const bool given = !regions_obj.is_none();
  if (given) {
    // A str is a sequence to Python as well, and without the second test its characters would be
    // reported as bad regions one by one.
    if (!py::isinstance<py::sequence>(regions_obj) || py::isinstance<py::str>(regions_obj))
      throw py::type_error("regions: not a sequence of regions, but " + type_name(regions_obj));
    const py::sequence s = regions_obj.cast<py::sequence>();
    for (size_t i = 0; i < s.size(); ++i)
      regions.push_back(region_of(s[i], "regions[" + std::to_string(i) + "]", pitch, true));
    // A given rectangle is measured whole along the bars.
    measure.central_fraction = 1.0;
  }

  std::vector<group_row> rows;
  // Set by the first stage that fails; the later stages are skipped while it holds a text.
  std::optional<std::string> refusal;
  {
    // From here to the end of the block only C++ values are used, apart from look_for_signal,
    // which takes the lock for itself.
    py::gil_scoped_release released;
    const image::read_result linear = image::linear_image_of(p.samples, options);
    if (!linear.ok()) refusal = "image: " + linear.refusal();
    std::vector<bars::found_group> groups;
    // Runs parallel to groups, one index for each group pushed, and stays empty when the groups
    // are found by searching.
    std::vector<int32_t> region_index;
    if (!refusal) {
      look_for_signal();
      // Both img and the view made from it refer to linear, which is why linear is declared at the
      // level of the whole block.
      const image::linear_image& img = linear.image();
      const bars::image_view view{img.value, img.width, img.height};
      if (given) {
        // Stops at the first rectangle that yields no group, so one bad rectangle refuses the
        // whole call and no partial table is returned.
        for (size_t i = 0; i < regions.size() && !refusal; ++i) {
          const std::optional<bars::found_group> g = bars::group_in_region(view, regions[i]);
          if (!g) {
            // Only a rectangle whose frequency or bar count is to be measured can miss.
            refusal = "regions[" + std::to_string(i) +
                      "]: no run of three bars in it, or not inside the image " +
                      "(give its frequency and bars)";
          } else {
            groups.push_back(*g);
            region_index.push_back(static_cast<int32_t>(i));
          }
        }
      } else {
        groups = bars::find_bar_groups(view, {kEveryCore});
      }
      if (!refusal) {
        look_for_signal();
        // The results are matched to region_index by position, so this relies on one result for
        // each group in the same order.
        std::vector<bars::measured_group> measured = bars::measure_bar_groups(view, groups, measure);
        for (size_t i = 0; i < measured.size(); ++i)
          rows.push_back({std::move(measured[i]), given ? region_index[i] : -1});
        // Found groups come sorted; given ones are put in the same order.
        std::stable_sort(rows.begin(), rows.end(), [](const group_row& a, const group_row& b) {
          // Equal frequencies keep the order they were given in, because the sort is stable.
          // Regions at 0.1 and 0.05 cycles per pixel come out as region 1, then region 0.
          return a.measured.group.cycles_per_pixel < b.measured.group.cycles_per_pixel;
        });
      }
    }
  }
  if (refusal) throw py::value_error(*refusal);
  return table_of(rows, pitch);
}

// ---- bar_target ----

py::array_t<float> bar_target(py::handle groups_obj, std::pair<py::object, py::object> size,
                              std::optional<double> pitch, const std::string& model_text, double noise,
                              py::handle seed_obj, double bar_length, double bright, double dark,
                              const std::string& polarity) {
  // Checks and converts each argument into a target_layout, then renders it without the lock.
  // Group frequencies go to the renderer in cycles per pixel, while the model is asked in c/mm.
  pitch = checked_pitch(pitch);
  const core::mtf_cascade_read model = core::read_mtf_cascade(model_text);
  refuse_if("model", model.why);
  bars::target_layout layout;
  const long long width = whole_of(size.first, "size[0]"), height = whole_of(size.second, "size[1]");
  // The range is checked on the long long, so the casts to int32_t below cannot lose anything.
  if (width < 16 || width > 65536)
    throw py::value_error("size[0]: " + core::outside_range(std::to_string(width), "16", "65536"));
  if (height < 16 || height > 65536)
    throw py::value_error("size[1]: " + core::outside_range(std::to_string(height), "16", "65536"));
  layout.width = static_cast<int32_t>(width);
  layout.height = static_cast<int32_t>(height);
  const long long seed = whole_of(seed_obj, "seed");
  // Keeps the cast to uint64_t from turning a negative seed into a huge positive one.
  if (seed < 0) throw py::value_error("seed: " + std::to_string(seed) + " is below 0");
  layout.seed = static_cast<uint64_t>(seed);
  // These four are passed on without a check here; if the renderer throws std::invalid_argument,
  // its text comes back as a ValueError below.
  layout.noise = noise;
  layout.bar_length = bar_length;
  layout.bright = bright;
  layout.dark = dark;
  if (polarity == "dark")
    layout.polarity = core::bar_polarity::dark_bars;
  else if (polarity == "bright")
    layout.polarity = core::bar_polarity::bright_bars;
  else
    throw py::value_error("polarity: " + core::quoted(polarity) +
                          " is not 'dark' or 'bright' (the bars' level)");

  if (!py::isinstance<py::sequence>(groups_obj) || py::isinstance<py::str>(groups_obj))
    throw py::type_error("groups: not a sequence of (frequency, bars, angle), but " + type_name(groups_obj));
  const py::sequence groups = groups_obj.cast<py::sequence>();
  for (size_t i = 0; i < groups.size(); ++i) {
    const std::string name = "groups[" + std::to_string(i) + "]";
    const py::object item = groups[i];
    // The tests run in this order so that the length is asked only of something that is a
    // sequence.
    if (!py::isinstance<py::sequence>(item) || py::isinstance<py::str>(item) || py::len(item) != 3)
      throw py::value_error(name + ": not (frequency, bars, angle)");
    const py::sequence g = item.cast<py::sequence>();
    bars::target_group group;
    const double f = real_of(g[0], name + ".frequency");
    refuse_if(name + ".frequency", core::positive_value_refusal(f));
    // The same conversion as in region_of, so a frequency given here means the same as one given
    // to bar_groups with the same pitch.
    group.cycles_per_pixel = pitch ? f * *pitch : f;
    const long long n = whole_of(g[1], name + ".bars");
    if (n < 3 || n > 1000)
      throw py::value_error(name + ".bars: " + core::outside_range(std::to_string(n), "3", "1000"));
    group.bars = static_cast<int32_t>(n);
    group.angle_deg = real_of(g[2], name + ".angle");
    refuse_if(name + ".angle", core::finite_value_refusal(group.angle_deg));
    layout.groups.push_back(group);
  }
  // Without a pitch the model's frequencies are read as cycles per pixel (a pitch of 1).
  const double mm_a_pixel = pitch.value_or(1.0);
  const core::mtf_cascade cascade = model.model;
  // rho comes in cycles per pixel and the model wants cycles per mm: 0.05 at a pitch of 0.005 mm
  // asks for the MTF at 10 c/mm. The captures are copies and no Python object is among them,
  // because the renderer calls this without the lock.
  const bars::mtf_function mtf = [cascade, mm_a_pixel](double rho) {
    return core::mtf_value(cascade, rho / mm_a_pixel);
  };
  std::optional<bars::bar_target> target;
  std::optional<std::string> why;
  {
    py::gil_scoped_release released;
    // Only std::invalid_argument is taken as a refusal of the layout; other exceptions leave the
    // block and go on to pybind11.
    try {
      target.emplace(bars::render_bar_target(layout, mtf));
    } catch (const std::invalid_argument& e) {
      why = e.what();
    }
  }
  if (why) throw py::value_error(*why);
  // target holds a value here, since the one caught failure has already been thrown above.
  return float_array(std::move(target->value), target->width, target->height);
}

}  // namespace

// Registers the four functions on the module it is given. The defaults below become Python objects
// at this moment, and the help texts repeat them in words, so a changed default has to be changed
// in both.
void add_bar_image_functions(py::module_& m) {
  m.def(
      "read_image", &read_image, "path"_a, "gamma"_a = py::none(), "oecf"_a = py::none(),
      "black_level"_a = py::none(), "channel"_a = py::none(),
      R"doc(read_image(path: str | os.PathLike, gamma: float | str | None = None, oecf: str | os.PathLike | None = None,
           black_level: float | None = None, channel: str | None = None) -> tuple[numpy.ndarray, dict]

An image file as linear intensities, as `mtfcalc bars` reads it: PNG (8 and 16 bit, grey, RGB,
RGBA), TIFF (8 and 16 bit integer, 32 bit float; strips or tiles; uncompressed, LZW, deflate),
PGM and PPM (P2, P5, P3, P6; 8 and 16 bit) and DICOM (monochrome, uncompressed), told by the
file's first bytes.

gamma: linear = encoded^gamma over the full scale (a number, 0.1 to 10), or "srgb"; default
None: 8-bit files sRGB, 16-bit, float and DICOM files linear (DICOM's rescale applied).
oecf: a CSV of encoded value (as stored) and linear value, interpolated monotonically, instead of
gamma (default None).
black_level: subtracted from the linear values (default None: nothing).
channel: "r", "g", "b" (or "red", "green", "blue") for one channel of a colour file, "luminance"
(the default for None) for Rec. 709 luminance of the linear values.
Returns (image, info): a float32 array of shape (height, width) (0 to 1 for integer files, the
stored number for float files, the modality value for DICOM) and a dict with width, height,
format, bits_per_sample, sample_kind ("integer" or "float"), channels, photometric, channel,
linearisation (the words of the report, such as "sRGB (8-bit default)"), black_level, pitch
(object-side mm a pixel when the file records it, else None) and pitch_source.
A file that cannot be read raises OSError with one line naming the file and the cause; bad
arguments raise ValueError.)doc");

  m.def("write_image", &write_image, "path"_a, "image"_a, "bits"_a = 16, "gamma"_a = 1.0,
        "pitch"_a = py::none(),
        R"doc(write_image(path: str | os.PathLike, image: ArrayLike, bits: int = 16, gamma: float = 1.0,
            pitch: float | None = None) -> None

A grey image of linear intensities written as `mtfcalc target` writes it: PNG, TIFF (deflate),
PGM or DICOM by the name's ending (.png, .tif/.tiff, .pgm, .dcm), through a temporary file
renamed into place.

image: a 2-D array (rows, columns) of linear values, 0 to 1 (clipped), finite.
bits: 8 or 16 (default 16), or 32 for float samples in a TIFF file.
gamma: stored = value^(1/gamma) (default 1.0: linear); read it back with read_image(gamma=...).
pitch: object-side mm a pixel, recorded where the format holds it (PNG pHYs, TIFF resolution,
DICOM PixelSpacing, a PGM comment) (default None).
A file that cannot be written raises OSError; bad arguments raise ValueError.)doc");

  // gamma defaults to 1.0 here and to None in read_image: the array that read_image returns is
  // already linear and must not go through a curve a second time.
  m.def("bar_groups", &bar_groups, "image"_a, "pitch"_a = py::none(), "gamma"_a = 1.0,
        "black_level"_a = py::none(), "regions"_a = py::none(), "object_modulation"_a = py::none(),
        "bright_region"_a = py::none(), "dark_region"_a = py::none(),
        R"doc(bar_groups(image: ArrayLike, pitch: float | None = None, gamma: float | str = 1.0,
           black_level: float | None = None, regions: Sequence | None = None,
           object_modulation: float | None = None, bright_region: tuple | dict | None = None,
           dark_region: tuple | dict | None = None) -> numpy.ndarray

The bar groups of an image of a bar target, found and measured as `mtfcalc bars` does: every
group of three or more parallel bars at any angle, or exactly the given rectangles; each
measured on its profile across the bars (quarter-pixel bins over the central part along them)
into two contrasts divided by the chart's modulation, with their standard uncertainties.

image: a 2-D array (rows, columns) of any integer or float type: 8- and 16-bit (and other)
integers over their type's full range (0 to 1), floats as they are.
pitch: object-side mm a pixel (the sensor's pitch over the magnification); default None: the
frequencies stay in cycles per pixel.
gamma: linear = value^gamma (0.1 to 10), or "srgb" (default 1.0: the values are linear).
black_level: subtracted from the linear values (default None).
regions: rectangles to measure instead of finding the groups, each (x, y, width, height[, angle[,
frequency[, bars]]]) or a dict of those keys: the centre in pixels (x right, y down, pixel
centres at whole numbers), width across the bars, height along them, angle in degrees of the
direction across the bars from +x towards +y (0 for vertical bars); a missing frequency (c/mm
with pitch, else cycles per pixel) or bar count is measured in the rectangle (default None).
object_modulation: the chart's own modulation when known, 0 to 1 (default None: the chart's
bright and dark levels are taken from the image's uniform areas near each group).
bright_region, dark_region: two rectangles (x, y, width, height[, angle]) holding the chart's
bright and dark levels, instead (default None).
Returns a structured array, one row a group sorted by frequency, with the fields number (1, 2,
... in that order), region (its index in regions, -1 for a found group), centre_x, centre_y,
angle, bars, cycles_per_pixel, frequency (c/mm with pitch, else cycles per pixel, the same as
cycles_per_pixel), length and width (the bars' extent across and along, pixels), polarity
("dark" or "bright" bars), measured, peak_to_valley and peak_to_valley_uncertainty,
fundamental and fundamental_uncertainty (the contrasts, 1 for a perfect system), bright, dark
(the chart's levels), chart_modulation, mean_level (the group's mean linear level) and reason
(why a group was not measured; its numbers are then NaN).)doc");

  // The default size is a pair of Python ints because the function takes the pair as plain
  // objects; whole_of then checks each one and can name size[0] or size[1] in its error.
  m.def("bar_target", &bar_target, "groups"_a, "size"_a = std::make_pair(py::int_(1024), py::int_(768)),
        "pitch"_a = py::none(), "model"_a = "sech:a=0.3,b=2", "noise"_a = 0.0, "seed"_a = 1,
        "bar_length"_a = 5.0, "bright"_a = 0.8, "dark"_a = 0.2, "polarity"_a = "dark",
        R"doc(bar_target(groups: Sequence[tuple[float, int, float]], size: tuple[int, int] = (1024, 768),
           pitch: float | None = None, model: str = "sech:a=0.3,b=2", noise: float = 0.0, seed: int = 1,
           bar_length: float = 5.0, bright: float = 0.8, dark: float = 0.2, polarity: str = "dark")
    -> numpy.ndarray

A bar target of known MTF, rendered as `mtfcalc target` renders it: the groups laid out in rows
in their order on a uniform ground beside a patch of the bars' level, each drawn exactly (its
Fourier transform times the model's MTF taken as isotropic, M(rho) with rho the radial
frequency) and sampled at pixel centres, then Gaussian noise and a clamp to 0 to 1.

groups: (frequency, bars, angle) for each group: frequency in c/mm with pitch, else cycles per
pixel (below 0.5); 3 to 1000 bars; angle in degrees of the direction across the bars, from +x
towards +y (down), as bar_groups reports it.
size: (width, height) in pixels, 16 to 65536 each (default (1024, 768)).
pitch: object-side mm a pixel (default None: the model's frequencies are read as cycles per
pixel, as with a pitch of 1 mm).
model: the MTF, a model text of the library such as "sech:a=0.3,b=2" (the default) or
"gaussian:sigma=0.01*pixel:width=0.005", parameters in mm and c/mm.
noise: the standard deviation of the Gaussian noise, 0 or more (default 0.0). seed: 0 or more
(default 1): the same seed gives the same noise on every platform.
bar_length: the bars' length in bar widths (default 5.0, a USAF 1951 bar).
bright, dark: the chart's levels, 0 to 1 (defaults 0.8 and 0.2). polarity: "dark" bars on the
bright ground (the default) or "bright" ones on the dark.
Returns the linear intensities, a float32 array of shape (height, width); write_image stores it.)doc");
}
