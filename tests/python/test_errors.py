"""Bad arguments raise ValueError or TypeError with mtfcalc's messages, never a crash."""
import math
import re

import numpy as np
import pytest

import mtfsimul
from conftest import run_mtfcalc

nan = math.nan
GOOD_F, GOOD_V = [1.0, 2.0, 3.0], [0.9, 0.7, 0.4]

CASES = [
    # What is not numbers.
    (lambda: mtfsimul.model("abc"), TypeError, "f: not numbers (an array of <U3)"),
    (lambda: mtfsimul.square_wave([1, None]), TypeError, "f: not numbers (an array of object)"),
    (lambda: mtfsimul.coltman([1 + 2j]), TypeError, "f: not numbers (an array of complex128)"),
    (lambda: mtfsimul.model([True, False]), TypeError, "f: not numbers (an array of bool)"),
    (lambda: mtfsimul.model([[1, 2], [3]]), TypeError, "f: not an array of numbers (ValueError: setting"),
    (lambda: mtfsimul.ctf2mtf(["1", "2"], GOOD_V[:2]), TypeError, "freq: not numbers (an array of <U1)"),
    (lambda: mtfsimul.mtf2ctf(GOOD_F, {"a": 1}), TypeError, "mtf: not numbers (an array of object)"),
    (lambda: mtfsimul.fit(GOOD_F, None), TypeError, "values: not numbers (an array of object)"),
    (lambda: mtfsimul.model(1, a="x"), TypeError, "model(): incompatible function arguments"),
    (lambda: mtfsimul.coltman(1, terms="3"), TypeError, "terms: '3' is not a whole number (str)"),
    (lambda: mtfsimul.ctf2mtf(GOOD_F, GOOD_V, terms=None), TypeError, "terms: 'None' is not a whole number (NoneType)"),
    (lambda: mtfsimul.coltman(1, terms=True), TypeError, "terms: 'True' is not a whole number (bool)"),
    # NaN and parameters out of range.
    # (The refusals mtfcalc gives too are in tests/mtfcalc/refusal_cases.txt.)
    (lambda: mtfsimul.model([0, nan]), ValueError, "f[1]: 'nan' is not a finite number"),
    (lambda: mtfsimul.square_wave(math.inf), ValueError, "f[0]: 'inf' is not a finite number"),
    (lambda: mtfsimul.coltman([[0, 1], [2, -math.inf]]), ValueError, "f[3]: '-inf' is not a finite number"),
    (lambda: mtfsimul.coltman(1, terms=np.float32(2.5)), ValueError, "terms: '2.5' is not a whole number"),
    (lambda: mtfsimul.coltman(1, terms=nan), ValueError, "terms: 'nan' is not a whole number"),
    (lambda: mtfsimul.coltman(1, terms=10**30), ValueError, "terms: 1e+30 is outside 0 to 25"),
    (lambda: mtfsimul.coltman(1, terms=np.int64(-3)), ValueError, "terms: -3 is outside 0 to 25"),
    (lambda: mtfsimul.coltman(1, terms=math.inf), ValueError, "terms: inf is outside 0 to 25"),
    # Every array-taking function refuses an empty array.
    (lambda: mtfsimul.model([]), ValueError, "f: no frequencies (an empty array)"),
    (lambda: mtfsimul.square_wave(np.zeros((3, 0))), ValueError, "f: no frequencies (an empty array)"),
    (lambda: mtfsimul.coltman([]), ValueError, "f: no frequencies (an empty array)"),
    (lambda: mtfsimul.coltman_max_error([]), ValueError, "f: no frequencies (an empty array)"),
    (lambda: mtfsimul.ctf2mtf([], []), ValueError, "fewer than 2 measured points (found 0)"),
    (lambda: mtfsimul.mtf2ctf(np.array([]), np.array([])), ValueError, "fewer than 2 measured points (found 0)"),
    (lambda: mtfsimul.coltman_max_error([1], terms=-1), ValueError, "terms: -1 is outside 0 to 25"),
    (lambda: mtfsimul.ctf2mtf(GOOD_F, GOOD_V, terms=30), ValueError, "terms: 30 is outside 0 to 25"),
    # Measured data: NaN, unsorted or repeated frequencies, responses out of range.
    (lambda: mtfsimul.ctf2mtf([1, 2], [0.9, nan]), ValueError, "response[1]: response 'nan' is not a number"),
    (lambda: mtfsimul.ctf2mtf([1, 3, 2], GOOD_V), ValueError,
     "freq[2]: frequency 2 is below the previous frequency 3 (frequencies must increase)"),
    (lambda: mtfsimul.mtf2ctf([1, 2, 2], GOOD_V), ValueError,
     "freq[2]: frequency 2 repeats the previous frequency (frequencies must increase)"),
    (lambda: mtfsimul.fit([-1, 2, 3], GOOD_V), ValueError, "freq[0]: frequency -1 is negative"),
    (lambda: mtfsimul.ctf2mtf(GOOD_F, [0.9, 1.06, 0.4]), ValueError,
     "response[1]: response 1.06 is outside -0.05 to 1.05"),
    (lambda: mtfsimul.mtf2ctf(GOOD_F, [0.9, 0.7, -0.2]), ValueError,
     "mtf[2]: response -0.2 is outside -0.05 to 1.05"),
    (lambda: mtfsimul.fit(GOOD_F, [2, 0.7, 0.4]), ValueError, "values[0]: response 2 is outside -0.05 to 1.05"),
    (lambda: mtfsimul.ctf2mtf([1], [0.9]), ValueError, "fewer than 2 measured points (found 1)"),
    (lambda: mtfsimul.fit([], []), ValueError, "fewer than 2 measured points (found 0)"),
    (lambda: mtfsimul.mtf2ctf(GOOD_F, GOOD_V[:2]), ValueError, "3 frequencies but 2 responses"),
    (lambda: mtfsimul.ctf2mtf([GOOD_F], [GOOD_V]), ValueError,
     "freq: expected a one-dimensional array, got 2 dimensions"),
    (lambda: mtfsimul.fit(GOOD_F, 0.5), ValueError, "values: expected a one-dimensional array, got 0 dimensions"),
    (lambda: mtfsimul.ctf2mtf(GOOD_F, GOOD_V, max_frequency=2.5), ValueError,
     "max_frequency: 2.5 is below the last measured frequency 3"),
    (lambda: mtfsimul.mtf2ctf(GOOD_F, GOOD_V, max_frequency=-1), ValueError, "max_frequency: must be above 0"),
    (lambda: mtfsimul.ctf2mtf(GOOD_F, GOOD_V, max_frequency=math.inf), ValueError,
     "max_frequency: 'inf' is not a finite number"),
    (lambda: mtfsimul.fit(GOOD_F, GOOD_V, kind="c\x1btf"), ValueError, "kind: 'c\\x1Btf' is neither ctf nor mtf"),
]


@pytest.mark.parametrize("call,error,message", CASES, ids=[c[2][:40] for c in CASES])
def test_every_bad_argument_raises_the_named_exception(call, error, message):
    with pytest.raises(error) as caught:
        call()
    assert type(caught.value) is error  # not a subclass standing in for it
    assert str(caught.value).startswith(message), str(caught.value)


@pytest.mark.parametrize(
    "freq,values,python_name",
    [
        ([1, 1], [0.9, 0.8], "freq[1]"),
        ([1, 0.5], [0.9, 0.8], "freq[1]"),
        ([-2, 1], [0.9, 0.8], "freq[0]"),
        ([1, 2], [0.9, 1.2], "response[1]"),
        ([1], [0.9], None),
    ],
)
def test_measured_data_messages_are_mtfcalcs(tmp_path, freq, values, python_name):
    path = tmp_path / "bad.csv"
    path.write_text("".join(f"{f},{v}\n" for f, v in zip(freq, values)))
    _, err = run_mtfcalc("ctf2mtf", "--input", path, expect_status=2)
    calc_words = re.sub(r"^mtfcalc: [^:]*:\d+:\d+: ", "", err.strip())
    with pytest.raises(ValueError) as caught:
        mtfsimul.ctf2mtf(freq, values)
    expected = calc_words if python_name is None else f"{python_name}: {calc_words}"
    assert str(caught.value) == expected


def test_data_that_cannot_be_fitted_raise_fit_error_with_mtfcalcs_reason(tmp_path):
    path = tmp_path / "flat.csv"
    path.write_text("1,0.5\n2,0.5\n3,0.5\n")
    _, err = run_mtfcalc("fit", "--input", path, expect_status=3)
    reason = err.strip().split(": cannot fit: ", 1)[1]
    with pytest.raises(mtfsimul.FitError) as caught:
        mtfsimul.fit([1, 2, 3], [0.5, 0.5, 0.5])
    assert isinstance(caught.value, ValueError)
    assert str(caught.value) == "cannot fit: " + reason
    with pytest.raises(mtfsimul.FitError, match="^cannot fit: "):
        mtfsimul.fit([1, 2], [0.9, 0.8])  # fewer than 3 points


def test_the_module_still_works_after_every_refusal():
    for call, _, _ in CASES:
        try:
            call()
        except (TypeError, ValueError):
            pass
    assert mtfsimul.model(0.0) == 1.0
    assert np.isfinite(mtfsimul.coltman_max_error(np.linspace(0, 5, 150)))
