"""The bar-target functions give mtfcalc's numbers: bar_response, bar_mtf with its bands, the model
library, other tools' curves and the frequency units."""
import os

import numpy as np
import pytest

import mtfsimul
from conftest import csv_columns, run_mtfcalc

FIXTURES = os.path.join(os.path.dirname(__file__), "..", "fixtures", "edge_curves")


def csv_after(text, header_start):
    """The CSV of text from its line starting with header_start (the # lines before it left out)."""
    return text[text.index("\n" + header_start) + 1 :]


def test_bar_response_is_bars_response():
    out, _ = run_mtfcalc("bars-response", "--bars", "3,5", "--from", "2", "--to", "14", "--points", "7",
                         "--model", "gaussian:sigma=0.02")
    header, columns = csv_columns(out)
    freq = columns[0]
    for bars, first in [(3, 3), (5, 5)]:
        got = mtfsimul.bar_response(freq, bars=bars, model="gaussian:sigma=0.02")
        np.testing.assert_array_equal(got["mtf"], columns[1])
        np.testing.assert_array_equal(got["square_wave"], columns[2])
        np.testing.assert_array_equal(got["peak_to_valley"], columns[first])
        np.testing.assert_array_equal(got["fundamental"], columns[first + 1])


def test_bar_mtf_gives_bar_mtfs_rows_and_bands(tmp_path):
    freq = np.array([1.0, 2.0, 4.0, 6.0, 8.0] * 2)
    bars = np.array([3] * 5 + [5] * 5)
    contrast = np.array([mtfsimul.bar_response([f], bars=int(n))["peak_to_valley"][0] for f, n in zip(freq, bars)])
    path = tmp_path / "bars.csv"
    path.write_text("frequency,bars,contrast,uncertainty\n" +
                    "".join(f"{f!r},{n},{c!r},0.003\n" for f, n, c in zip(freq, bars, contrast)))
    for method, header in [("coltman", "method,freq,bars,measured,mtf,"), ("fit", "method,freq,mtf,")]:
        out, _ = run_mtfcalc("bar-mtf", "--input", path, "--method", method, "--replicates", 60, "--seed", 7,
                             "--points", 9, "--to", 8)
        rows = [line.split(",") for line in csv_after(out, header).splitlines()[1:]]
        names = csv_after(out, header).splitlines()[0].split(",")
        got = mtfsimul.bar_mtf(freq, contrast, bars, np.full(10, 0.003), method=method, replicates=60, seed=7,
                               grid=np.linspace(0, 8, 9))
        for column in ["freq", "mtf", "mc_p5", "mc_p50", "mc_p95"] + (["cov_p5", "cov_p95"] if method == "fit" else []):
            k = names.index(column)
            np.testing.assert_array_equal(got[column], [float(r[k]) for r in rows], err_msg=column)
    # The fit finds the model it was made by.
    assert got["parameters"]["sech.a"] == pytest.approx(0.3, abs=1e-6)
    assert got["sign_change"] is None


def test_bar_mtf_refuses_a_bad_group_by_its_index():
    with pytest.raises(ValueError, match=r"^bars\[1\]: bar count 2 is not a whole number of 3 to 1000$"):
        mtfsimul.bar_mtf([1, 2], [0.5, 0.4], [3, 2], [0.01, 0.01])
    with pytest.raises(ValueError, match=r"^uncertainty: 1 values but 2 frequencies$"):
        mtfsimul.bar_mtf([1, 2], [0.5, 0.4], [3, 3], [0.01])
    with pytest.raises(ValueError, match=r"^method: 'least' is not coltman, fundamental or fit$"):
        mtfsimul.bar_mtf([1, 2], [0.5, 0.4], [3, 3], [0.01, 0.01], method="least")
    with pytest.raises(ValueError, match=r"^model: no model 'lens'"):
        mtfsimul.bar_response([1], model="lens")


def test_the_model_library_against_closed_forms_and_mtfcalc():
    names = [family["name"] for family in mtfsimul.models.families()]
    assert names == ["sech", "gaussian", "diffraction", "pixel", "exp", "defocus"]
    f = np.array([0.0, 3.0, 10.0, 25.0])
    np.testing.assert_allclose(mtfsimul.models.mtf("gaussian:sigma=0.02", f),
                               np.exp(-2 * np.pi**2 * 0.02**2 * f**2), rtol=1e-14)
    v = f / 40.0
    np.testing.assert_allclose(mtfsimul.models.mtf("diffraction:cutoff=40", f),
                               2 / np.pi * (np.arccos(v) - v * np.sqrt(1 - v * v)), rtol=1e-14, atol=1e-16)
    np.testing.assert_allclose(mtfsimul.models.mtf("exp:fc=10,n=2*pixel:width=0.01", f),
                               np.exp(-(f / 10) ** 2) * np.abs(np.sinc(0.01 * f)), rtol=1e-14)
    out, _ = run_mtfcalc("square", "--model", "defocus:diameter=0.05", "--to", 30, "--points", 31)
    _, (freq, model, square) = csv_columns(out.split("\n", 1)[1])
    np.testing.assert_array_equal(mtfsimul.models.mtf("defocus:diameter=0.05", freq), model)
    np.testing.assert_array_equal(mtfsimul.models.square_wave("defocus:diameter=0.05", freq), square)
    assert mtfsimul.models.parameters("exp*exp:n=3") == {"exp1.fc": 10.0, "exp1.n": 1.0, "exp2.fc": 10.0, "exp2.n": 3.0}


def test_other_tools_curves_and_units():
    text = open(os.path.join(FIXTURES, "sfr_sheet.csv"), encoding="utf-8").read()
    read = mtfsimul.read_curves(text)
    assert read["layout"] == "sfr-sheet" and read["unit"] == "c/px"
    assert [c["name"] for c in read["curves"]] == ["SFR-r", "SFR-g", "SFR-b", "SFR-lum"]
    green = read["curves"][1]
    np.testing.assert_allclose(green["mtf"], np.exp(-2 * np.pi**2 * 0.65**2 * green["freq"] ** 2), atol=5e-7)
    with pytest.raises(ValueError, match=r"^text:3:5: SFR 'x' is not a number$"):
        mtfsimul.read_curves("Image,a\nFrequency,SFR\n0.1,x\n", layout="sfr-sheet")
    with pytest.raises(ValueError, match=r"^text: no layout of another tool's curves"):
        mtfsimul.read_curves("freq,mtf\n0,1\n1,0.5\n")
    np.testing.assert_allclose(mtfsimul.convert_frequency([100.0, 50.0], "c/mm", "nyquist", pitch=0.005), [1.0, 0.5])
    with pytest.raises(ValueError, match=r"^to_units: from c/px to c/mm needs the pixel pitch$"):
        mtfsimul.convert_frequency([0.1], "c/px", "c/mm")
