"""The module gives mtfcalc's numbers for the same inputs, to 1e-12 relative."""
import numpy as np
import pytest

import mtfsimul
from conftest import csv_columns, run_mtfcalc

RTOL = 1e-12


def assert_agrees(got, expected):
    np.testing.assert_allclose(got, expected, rtol=RTOL, atol=0)


PARAMETERS = [(0.3, 2.0), (0.05, 0.5), (1.2, 3.7), (-0.4, 1.0), (0.3, 0.0), (0.15, 17.5)]


@pytest.mark.parametrize("a,b", PARAMETERS)
def test_model_and_square_wave(a, b):
    header, (freq, model) = csv_columns(run_mtfcalc("model", "--a", a, "--b", b, "--to", 30, "--points", 301)[0])
    assert header == ["freq", "model"]
    assert_agrees(mtfsimul.model(freq, a, b), model)
    header, (freq, model, square) = csv_columns(run_mtfcalc("square", "--a", a, "--b", b, "--points", 257)[0])
    assert header == ["freq", "model", "square"]
    assert_agrees(mtfsimul.square_wave(freq, a, b), square)
    assert_agrees(mtfsimul.model(freq, a=a, b=b), model)


@pytest.mark.parametrize("a,b", PARAMETERS)
@pytest.mark.parametrize("terms", [0, 1, 2, 7, 25])
@pytest.mark.parametrize("normalise", [False, True])
def test_coltman_and_its_largest_error(a, b, terms, normalise):
    flag = ["--normalise"] if normalise else []
    args = ["coltman", "--a", a, "--b", b, "--terms", terms, *flag, "--from", 0.25, "--to", 8, "--points", 199]
    header, (freq, model, coltman) = csv_columns(run_mtfcalc(*args)[0])
    assert header == ["freq", "model", "coltman"]
    assert_agrees(mtfsimul.coltman(freq, a, b, terms=terms, normalise=normalise), coltman)
    largest = float(run_mtfcalc(*args, "--max-error")[0])
    assert_agrees(mtfsimul.coltman_max_error(freq, a, b, terms, normalise), largest)


def test_coltman_defaults_are_the_screens_answer_yes_with_25_terms():
    # The screen's 150 samples from 0 to 5 c/mm; mtfcalc's own defaults are 1 term, no normalising.
    largest = float(run_mtfcalc("coltman", "--terms", 25, "--normalise", "--max-error")[0])
    assert largest == mtfsimul.coltman_max_error(np.linspace(0, 5, 150))
    assert f"{largest:.4f}" == "0.0159"


def test_scalars_give_floats_and_arrays_keep_their_shape():
    assert isinstance(mtfsimul.model(1.0), float)
    assert isinstance(mtfsimul.square_wave(2), float)
    assert isinstance(mtfsimul.coltman(0.5), float)
    grid = np.linspace(0, 6, 12).reshape(3, 4)
    for function in (mtfsimul.model, mtfsimul.square_wave, mtfsimul.coltman):
        shaped = function(grid)
        assert shaped.shape == (3, 4) and shaped.dtype == np.float64
        assert np.array_equal(shaped.ravel(), function(grid.ravel()))
        assert np.array_equal(function(list(grid.ravel())), function(grid.ravel()))  # lists too
    assert mtfsimul.square_wave(0.0, 0.7, 3.0) == 1.0
    # Integers and float32 are taken as the float64 of their values.
    assert np.array_equal(mtfsimul.model(np.arange(5)), mtfsimul.model(np.arange(5.0)))


def bar_target(a, b, freq, noise, seed):
    rng = np.random.default_rng(seed)
    return np.round(mtfsimul.square_wave(freq, a, b) + rng.normal(0, noise, freq.size), 4)


@pytest.mark.parametrize("max_frequency", [None, 14.0, 40.0])
@pytest.mark.parametrize("terms", [None, 1, 4, 25])
def test_ctf2mtf(measured_file, max_frequency, terms):
    freq = np.array([0.5, 1, 1.6, 2.5, 3.2, 4, 5, 6.3, 8, 10, 12.5])
    ctf = bar_target(0.12, 1.7, freq, 0.004, 1)
    args = ["ctf2mtf", "--input", measured_file(freq, ctf)]
    kwargs = {}
    if max_frequency is not None:
        args += ["--max-frequency", max_frequency]
        kwargs["max_frequency"] = max_frequency
    if terms is not None:
        args += ["--terms", terms]
        kwargs["terms"] = terms
    header, (f, measured, mtf, used) = csv_columns(run_mtfcalc(*args)[0])
    assert header == ["freq", "measured", "mtf", "terms_in_range"]
    got, got_used = mtfsimul.ctf2mtf(freq, ctf, **kwargs)
    assert_agrees(got, mtf)
    assert got_used.dtype == np.int32 and list(got_used) == list(used.astype(int))
    assert list(f) == list(freq) and list(measured) == list(ctf)


@pytest.mark.parametrize("max_frequency", [None, 12.5, 30.0])
def test_mtf2ctf(measured_file, max_frequency):
    freq = np.array([0, 0.5, 1, 2, 3, 4.5, 6, 8, 10, 12.5])
    rng = np.random.default_rng(2)
    mtf = np.clip(mtfsimul.model(freq, 0.2, 1.3) + rng.normal(0, 0.003, freq.size), -0.05, 1.05)
    args = ["mtf2ctf", "--input", measured_file(freq, mtf)]
    kwargs = {}
    if max_frequency is not None:
        args += ["--max-frequency", max_frequency]
        kwargs["max_frequency"] = max_frequency
    header, (f, measured, ctf) = csv_columns(run_mtfcalc(*args)[0])
    assert header == ["freq", "measured", "ctf"]
    assert_agrees(mtfsimul.mtf2ctf(freq, mtf, **kwargs), ctf)
    assert list(measured) == list(mtf)


@pytest.mark.parametrize("a,b", [(0.3, 2.0), (0.15, 1.0), (0.05, 0.7)])
def test_mtf2ctf_of_the_models_own_mtf_is_its_square_wave_response(a, b):
    # Sampled every 0.01 c/mm up to 400 c/mm (the 100th harmonic of 4 c/mm): linear interpolation
    # errs by at most 0.01^2 / 8 max|M''| at each harmonic, about 3e-6 for these models.
    freq = np.round(np.arange(0, 40001) * 0.01, 10)
    ctf = mtfsimul.mtf2ctf(freq, mtfsimul.model(freq, a, b))
    low = freq <= 4
    error = np.abs(ctf[low] - mtfsimul.square_wave(freq[low], a, b))
    assert error.max() < 1e-5
    assert error.max() > 0  # interpolated, not the model


@pytest.mark.parametrize("kind", ["ctf", "mtf"])
def test_fit_gives_mtfcalcs_numbers(measured_file, kind):
    freq = np.linspace(0.5, 12, 24)
    exact = mtfsimul.square_wave(freq, 0.3, 2) if kind == "ctf" else mtfsimul.model(freq, 0.3, 2)
    values = np.round(exact + np.random.default_rng(3).normal(0, 0.005, freq.size), 4)
    out, _ = run_mtfcalc("fit", "--input", measured_file(freq, values), "--kind", kind)
    header, columns = csv_columns(out)
    assert header == ["a", "b", "a_stderr", "b_stderr", "rms_residual", "iterations"]
    result = mtfsimul.fit(freq, values, kind=kind)
    for name, column in zip(header, columns):
        assert_agrees(getattr(result, name), column[0])
    assert isinstance(result.iterations, int)
