"""fit recovers a known model; its result object has named fields."""
import numpy as np
import pytest

import mtfsimul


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
    assert repr(result).startswith("FitResult(a=0.29999")
    assert all(f"{name}=" in repr(result) for name in names)
    with pytest.raises(AttributeError):
        result.a = 1.0  # read-only
