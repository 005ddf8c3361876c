"""fit recovers a known model; its result object has named fields."""
import numpy as np
import pytest

import mtfsimul
from conftest import run_mtfcalc


@pytest.mark.parametrize("a,b", [(0.3, 2.0), (0.08, 1.4), (0.6, 0.8)])
@pytest.mark.parametrize("kind", ["ctf", "mtf"])
def test_fit_recovers_a_known_model(a, b, kind):
    freq = np.linspace(0.25, 3.0 / a, 30)
    exact = (mtfsimul.square_wave if kind == "ctf" else mtfsimul.model)(freq, a, b)
    result = mtfsimul.fit(freq, exact, kind)
    assert result.a == pytest.approx(a, rel=1e-8)
    assert result.b == pytest.approx(b, rel=1e-8)
    assert result.rms_residual < 1e-10

    noisy = np.clip(exact + np.random.default_rng(7).normal(0, 0.004, freq.size), -0.05, 1.05)
    result = mtfsimul.fit(freq, noisy, kind=kind)
    assert abs(result.a - a) < 5 * result.a_stderr + 1e-6
    assert abs(result.b - b) < 5 * result.b_stderr + 1e-6
    assert 0.002 < result.rms_residual < 0.006
    assert result.iterations > 0


def test_fit_result_fields_and_text():
    freq = np.linspace(0.5, 12, 24)
    result = mtfsimul.fit(freq, mtfsimul.square_wave(freq))
    names = ["a", "b", "a_stderr", "b_stderr", "rms_residual", "iterations"]
    assert all(hasattr(result, name) for name in names)
    # Each number in its shortest round-trip text, as mtfcalc prints it and Python's own repr does.
    assert repr(result) == (
        f"FitResult(a={result.a!r}, b={result.b!r}, a_stderr={result.a_stderr!r}, b_stderr={result.b_stderr!r}, "
        f"rms_residual={result.rms_residual!r}, iterations={result.iterations})")
    assert "FitResult(a=0.30000000000000004" not in repr(mtfsimul.fit([1, 2, 3], mtfsimul.model([1, 2, 3]), "mtf"))
    with pytest.raises(AttributeError):
        result.a = 1.0  # read-only


def test_the_kind_is_read_in_any_case_as_mtfcalc_reads_it(measured_file):
    freq = np.linspace(0.5, 12, 24)
    values = mtfsimul.model(freq, 0.25, 1.5)
    lower = repr(mtfsimul.fit(freq, values, kind="mtf"))
    for kind in ["MTF", "Mtf", "mTf"]:
        assert repr(mtfsimul.fit(freq, values, kind=kind)) == lower, kind
    assert repr(mtfsimul.fit(freq, values, kind="CTF")) == repr(mtfsimul.fit(freq, values))
    assert repr(mtfsimul.fit(freq, values, kind="CTF")) != lower
    # mtfcalc prints the same numbers for the same data and kind.
    out, _ = run_mtfcalc("fit", "--input", measured_file(freq, values), "--kind=MTF")
    a, b, a_stderr, b_stderr, rms, iterations = out.splitlines()[1].split(",")
    assert lower == (f"FitResult(a={a}, b={b}, a_stderr={a_stderr}, b_stderr={b_stderr}, rms_residual={rms}, "
                     f"iterations={iterations})")


def test_term_counts_are_whole_numbers_of_any_integer_type():
    f = np.linspace(0, 5, 40)
    expected = mtfsimul.coltman(f, terms=7)
    for terms in [7.0, np.int32(7), np.uint8(7), np.float64(7.0)]:
        assert np.array_equal(mtfsimul.coltman(f, terms=terms), expected), repr(terms)


def test_fit_result_is_a_value_that_pickles_and_copies():
    import copy
    import pickle

    freq = np.linspace(0.5, 12, 24)
    result = mtfsimul.fit(freq, mtfsimul.square_wave(freq))
    again = mtfsimul.fit(freq, mtfsimul.square_wave(freq))
    other = mtfsimul.fit(freq, mtfsimul.square_wave(freq, 0.2, 1.5))
    assert result is not again and result == again and hash(result) == hash(again)
    assert result != other and not (result == other)
    assert result != (result.a, result.b) and result != None  # noqa: E711 (== of another type)
    assert len({result, again, other}) == 2
    # What multiprocessing hands between processes, and the copy module: the same fields back.
    for back in (pickle.loads(pickle.dumps(result)), copy.copy(result), copy.deepcopy(result)):
        assert type(back) is mtfsimul.FitResult and back == result and hash(back) == hash(result)
        assert repr(back) == repr(result)
        assert [getattr(back, n) for n in ("a", "b", "a_stderr", "b_stderr", "rms_residual", "iterations")] == [
            getattr(result, n) for n in ("a", "b", "a_stderr", "b_stderr", "rms_residual", "iterations")]
    with pytest.raises(ValueError, match="6 fields"):
        mtfsimul.FitResult.__new__(mtfsimul.FitResult).__setstate__((1.0, 2.0))
