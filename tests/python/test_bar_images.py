"""Bar targets from images: bar_target's groups found again by bar_groups with their frequencies
and with contrasts within their uncertainty of each group's exact value, computed here from the
model's 1-D profile through the bars; read_image on files written by other libraries (PIL,
pydicom) and by write_image; the refusals."""
import math
import os

import numpy as np
import pytest

import mtfsimul

PITCH = 0.01  # mm a pixel
MODEL = "sech:a=0.06,b=3"  # M(15 c/mm) = 0.34; above the pixels' Nyquist frequency below 1e-3
BRIGHT, DARK = 0.8, 0.2
CHART_MODULATION = (BRIGHT - DARK) / (BRIGHT + DARK)
# The quarter-pixel bins, the resampling of lined-up pixels and the found frequency's error move a
# noiseless estimate by up to 1e-3; the levels found in a noisy image another 1e-3.
ALLOWANCE = 0.002


def model_mtf(f_mm):
    return 1.0 / np.cosh(0.06 * f_mm) ** 3


def exact_estimates(f, bars, polarity):
    """The two contrasts of infinitely long bars (f in cycles per pixel) through the model, by the
    estimates' definitions on the exact profile: its value and its mean over one period from the
    Fourier integral (the period mean is the transform times sinc), and the fundamental's least
    squares fit at an eighth of a pixel."""
    dark = polarity == "dark"
    ground, bar = (BRIGHT, DARK) if dark else (DARK, BRIGHT)
    period, w = 1.0 / f, 0.5 / f
    du = 1.0 / 8192
    u = (np.arange(8192) + 0.5) * du  # cycles per pixel, up to 1 (the model is 0 there)
    s = np.sin(np.pi * period * u)
    dirichlet = np.sin(np.pi * bars * period * u) / s
    transform = w * np.sinc(w * u) * dirichlet * model_mtf(u / PITCH)  # the bars' object, blurred

    def level(x, mean_over_period=False):
        x = np.asarray(x, dtype=float)
        weight = transform * (np.sinc(u * period) if mean_over_period else 1.0)
        profile = 2.0 * du * (np.cos(2 * np.pi * np.outer(x, u)) @ weight)
        return ground + (bar - ground) * profile

    middle = (bars - 1) / 2
    inner_bars = (np.arange(1, bars - 1) - middle) * period
    gaps = (np.arange(bars - 1) + 0.5 - middle) * period
    brighter, darker = (gaps, inner_bars) if dark else (inner_bars, gaps)
    bright_level, dark_level = level(brighter).mean(), level(darker).mean()
    bright_mean, dark_mean = level(brighter, True).mean(), level(darker, True).mean()
    peak_to_valley = ((bright_level - bright_mean) - (dark_level - dark_mean)) / (bright_mean + dark_mean)

    half = (2 * bars - 1) * period / 4
    x = np.arange(-math.floor(half / 0.125), math.floor(half / 0.125) + 1) * 0.125
    t = x / half
    omega = 2 * np.pi * f
    basis = np.column_stack([np.cos(omega * x), np.sin(omega * x), np.ones_like(x), t, t * t])
    a_cos, _, c0, _, _ = np.linalg.lstsq(basis, level(x), rcond=None)[0]
    sign = (-1.0 if dark else 1.0) * (1.0 if bars % 2 else -1.0)
    fundamental = sign * a_cos / c0 / (4 / np.pi)
    return peak_to_valley / CHART_MODULATION, fundamental / CHART_MODULATION


def angle_between(a, b):
    d = abs(a - b) % 180.0
    return min(d, 180.0 - d)


# Every angle with every bar count, four frequencies (c/mm) in turn.
GROUPS = [(f, n, angle) for i, (angle, n) in enumerate((a, n) for a in (0, 7, 45, 90, -12) for n in (3, 5, 7))
          for f in [(4, 7, 10, 15)[i % 4]]]


def srgb_encoded(v):
    return np.where(v <= 0.0031308, 12.92 * v, 1.055 * np.power(v, 1 / 2.4) - 0.055)


# How the target is handed over: (dtype, the encoding applied, the gamma that undoes it, noise).
HANDED_OVER = {
    "float32 linear, noiseless": (np.float32, lambda v: v, 1.0, 0.0),
    "float64 linear": (np.float64, lambda v: v, 1.0, 0.01),
    "uint16 gamma 2.2": (np.uint16, lambda v: v ** (1 / 2.2), 2.2, 0.01),
    "uint8 sRGB": (np.uint8, srgb_encoded, "srgb", 0.01),
    "int32 linear": (np.int32, lambda v: v, 1.0, 0.01),
}


def handed_over(target, dtype, encode):
    encoded = encode(target.astype(np.float64))
    if np.issubdtype(dtype, np.floating):
        return encoded.astype(dtype)
    info = np.iinfo(dtype)
    return np.round(info.min + encoded * (float(info.max) - info.min)).astype(dtype)


@pytest.mark.parametrize("case", sorted(HANDED_OVER))
def test_every_group_of_the_target_is_found_and_measured_within_its_uncertainty(case):
    dtype, encode, gamma, noise = HANDED_OVER[case]
    for polarity in ("dark", "bright") if noise else ("dark",):
        target = mtfsimul.bar_target(GROUPS, size=(1800, 1400), pitch=PITCH, model=MODEL, noise=noise, seed=7,
                                     bar_length=12.0, bright=BRIGHT, dark=DARK, polarity=polarity)
        assert target.shape == (1400, 1800) and target.dtype == np.float32
        found = mtfsimul.bar_groups(handed_over(target, dtype, encode), pitch=PITCH, gamma=gamma)
        assert len(found) == len(GROUPS), found[["frequency", "bars", "angle"]]
        assert list(found["number"]) == list(range(1, len(GROUPS) + 1))
        assert np.all(np.diff(found["frequency"]) >= 0)
        assert np.allclose(found["frequency"], found["cycles_per_pixel"] / PITCH, rtol=1e-15)
        for f, n, angle in GROUPS:
            where = f"{n} bars at {angle} degrees, {f} c/mm, {polarity}"
            hits = [g for g in found if g["bars"] == n and angle_between(g["angle"], angle) < 0.5
                    and abs(g["frequency"] / f - 1) < 0.005]
            assert len(hits) == 1, where
            g = hits[0]
            assert g["polarity"] == polarity and g["measured"] and g["reason"] == "", where
            assert g["bright"] == pytest.approx(BRIGHT, abs=2e-3) and g["dark"] == pytest.approx(DARK, abs=2e-3)
            peak_to_valley, fundamental = exact_estimates(f * PITCH, n, polarity)
            assert abs(g["peak_to_valley"] - peak_to_valley) <= 3 * g["peak_to_valley_uncertainty"] + ALLOWANCE, where
            assert abs(g["fundamental"] - fundamental) <= 3 * g["fundamental_uncertainty"] + ALLOWANCE, where
            assert g["region"] == -1


def test_given_rectangles_are_measured_where_given_with_frequencies_in_the_pitch_s_unit():
    groups = [(5, 3, 0), (10, 5, 90), (15, 7, 30)]
    target = mtfsimul.bar_target(groups, size=(900, 500), pitch=PITCH, model=MODEL, bar_length=12.0)
    found = mtfsimul.bar_groups(target, pitch=PITCH)
    assert len(found) == 3
    rectangles = [(g["centre_x"], g["centre_y"], g["length"] + 1 / g["cycles_per_pixel"], 0.6 * g["width"],
                   g["angle"]) for g in found]
    # Listed from the highest frequency: the result is still sorted, each row naming its rectangle.
    measured = mtfsimul.bar_groups(target, pitch=PITCH, regions=rectangles[::-1])
    assert list(measured["region"]) == [2, 1, 0]
    assert np.allclose(measured["frequency"], found["frequency"], rtol=0.005)
    known = [dict(x=r[0], y=r[1], width=r[2], height=r[3], angle=r[4], frequency=f, bars=n)
             for r, (f, n, _) in zip(rectangles, groups)]
    given = mtfsimul.bar_groups(target, pitch=PITCH, regions=known, object_modulation=CHART_MODULATION)
    assert np.allclose(given["frequency"], [5, 10, 15], rtol=1e-15)
    assert np.allclose(given["chart_modulation"], CHART_MODULATION, rtol=1e-15)
    levels = mtfsimul.bar_groups(target, pitch=PITCH, regions=known, bright_region=(880, 480, 30, 30),
                                 dark_region={"x": 60, "y": 60, "width": 30, "height": 30, "angle": 20})
    for rows in (given, levels):
        for g, (f, n, _) in zip(rows, groups):
            peak_to_valley, fundamental = exact_estimates(f * PITCH, n, "dark")
            assert abs(g["peak_to_valley"] - peak_to_valley) <= 3 * g["peak_to_valley_uncertainty"] + ALLOWANCE
            assert abs(g["fundamental"] - fundamental) <= 3 * g["fundamental_uncertainty"] + ALLOWANCE
    assert levels["bright"] == pytest.approx(BRIGHT, abs=1e-4) and levels["dark"] == pytest.approx(DARK, abs=1e-4)
    # A rectangle of known frequency and bars off the image is a row that says why it has no numbers.
    off = mtfsimul.bar_groups(target, pitch=PITCH, regions=known[:1] + [(950, 30, 40, 40, 0, 5, 3)])
    assert list(off["measured"]) == [True, False] and off["reason"][1] == "the group's window leaves the image"
    assert np.isnan(off["peak_to_valley"][1]) and np.isnan(off["fundamental_uncertainty"][1])


def test_without_a_pitch_frequencies_are_cycles_per_pixel_and_the_model_reads_them_so():
    with_pitch = mtfsimul.bar_target([(10, 3, 0)], size=(300, 200), pitch=0.01, model="sech:a=0.06,b=3")
    without = mtfsimul.bar_target([(0.1, 3, 0)], size=(300, 200), model="sech:a=6,b=3")
    assert np.allclose(with_pitch, without, rtol=0, atol=1e-6) and with_pitch.min() < 0.5
    found = mtfsimul.bar_groups(without)
    assert len(found) == 1 and found["frequency"][0] == found["cycles_per_pixel"][0]


def test_a_file_and_an_array_of_the_same_codes_give_the_same_groups(tmp_path):
    target = mtfsimul.bar_target([(0.05, 3, 0), (0.1, 5, 45), (0.15, 7, 90)], size=(600, 400), noise=0.01,
                                 model="sech:a=6,b=3")
    path = tmp_path / "target.pgm"
    mtfsimul.write_image(path, target, bits=16, gamma=2.2)
    data = path.read_bytes()
    header = data[:-600 * 400 * 2]
    assert header.startswith(b"P5") and b"65535" in header
    codes = np.frombuffer(data[len(header):], dtype=">u2").reshape(400, 600)
    assert np.array_equal(codes, np.round(np.clip(target.astype(np.float64), 0, 1) ** (1 / 2.2) * 65535))
    linear, info = mtfsimul.read_image(path, gamma=2.2)
    assert np.allclose(linear, (codes / 65535.0) ** 2.2, rtol=1e-6, atol=1e-9)
    from_file = mtfsimul.bar_groups(linear)
    from_array = mtfsimul.bar_groups(codes.astype(np.uint16), gamma=2.2)
    assert len(from_file) == 3 and from_file.tobytes() == from_array.tobytes()


# ---- read_image ----

def test_files_of_another_writer_are_read_as_linear_intensities(tmp_path):
    from PIL import Image

    ramp = (np.arange(48 * 32).reshape(32, 48) * 37 % 65536).astype(np.uint16)
    Image.fromarray(ramp.astype(np.uint8)).save(tmp_path / "grey8.png")
    image, info = mtfsimul.read_image(tmp_path / "grey8.png")
    assert info["linearisation"] == "sRGB (8-bit default)" and info["format"] == "PNG"
    assert np.allclose(image, srgb_decoded(ramp.astype(np.uint8) / 255.0), atol=1e-6)
    assert info["pitch"] is None and info["pitch_source"] is None and info["channels"] == 1
    image, info = mtfsimul.read_image(str(tmp_path / "grey8.png"), gamma=1)
    assert np.array_equal(image, (ramp.astype(np.uint8) / 255.0).astype(np.float32))

    rgb = np.stack([ramp % 256, (ramp // 3) % 256, (ramp // 7) % 256], axis=-1).astype(np.uint8)
    Image.fromarray(rgb).save(tmp_path / "colour.tif")
    image, info = mtfsimul.read_image(tmp_path / "colour.tif")
    linear = srgb_decoded(rgb / 255.0)
    assert info["channel"] == "luminance (Rec. 709)" and info["format"] == "TIFF"
    assert np.allclose(image, linear @ [0.2126, 0.7152, 0.0722], atol=1e-5)
    image, info = mtfsimul.read_image(tmp_path / "colour.tif", channel="G", gamma=2.0, black_level=0.25)
    assert info["channel"] == "green" and info["black_level"] == 0.25 and info["linearisation"] == "gamma 2"
    assert np.allclose(image, (rgb[..., 1] / 255.0) ** 2 - 0.25, atol=1e-6)

    real = np.linspace(-0.5, 2.0, 32 * 48, dtype=np.float32).reshape(32, 48)
    Image.fromarray(real, mode="F").save(tmp_path / "float.tif")
    image, info = mtfsimul.read_image(tmp_path / "float.tif")
    assert info["sample_kind"] == "float" and info["bits_per_sample"] == 32
    assert np.array_equal(image, real)


def test_a_dicom_file_gives_its_modality_values_and_its_pixel_spacing(tmp_path):
    pydicom = pytest.importorskip("pydicom")
    ramp = (np.arange(48 * 32).reshape(32, 48) * 37 % 65536).astype(np.uint16)
    ds = pydicom.Dataset()
    ds.file_meta = pydicom.dataset.FileMetaDataset()
    ds.file_meta.TransferSyntaxUID = pydicom.uid.ExplicitVRLittleEndian
    ds.file_meta.MediaStorageSOPClassUID = "1.2.840.10008.5.1.4.1.1.1.1"
    ds.file_meta.MediaStorageSOPInstanceUID = pydicom.uid.generate_uid()
    ds.SOPClassUID = ds.file_meta.MediaStorageSOPClassUID
    ds.SOPInstanceUID = ds.file_meta.MediaStorageSOPInstanceUID
    ds.Modality = "DX"
    ds.Rows, ds.Columns = ramp.shape
    ds.SamplesPerPixel, ds.PhotometricInterpretation = 1, "MONOCHROME2"
    ds.BitsAllocated, ds.BitsStored, ds.HighBit, ds.PixelRepresentation = 16, 16, 15, 0
    ds.RescaleSlope, ds.RescaleIntercept = 2, -100
    ds.PixelSpacing = [0.125, 0.125]
    ds.PixelData = ramp.tobytes()
    path = tmp_path / "plate.dcm"
    write_dicom(pydicom, path, ds)
    image, info = mtfsimul.read_image(path)
    assert info["format"] == "DICOM" and info["pitch"] == 0.125 and "PixelSpacing" in info["pitch_source"]
    assert np.array_equal(image, (2.0 * ramp - 100).astype(np.float32))


def srgb_decoded(v):
    return np.where(v <= 0.04045, v / 12.92, ((v + 0.055) / 1.055) ** 2.4)


def write_dicom(pydicom, path, ds):
    try:
        ds.save_as(path, enforce_file_format=True)
    except TypeError:  # pydicom before 3
        ds.is_little_endian, ds.is_implicit_VR = True, False
        ds.save_as(path, write_like_original=False)


@pytest.mark.parametrize("name,bits,step", [("t.png", 8, 1 / 255), ("t.png", 16, 1 / 65535),
                                            ("t.tif", 16, 1 / 65535), ("t.tif", 32, 0), ("t.pgm", 8, 1 / 255),
                                            ("t.dcm", 16, 1 / 65535)])
def test_what_write_image_writes_read_image_reads_back_with_its_pitch(tmp_path, name, bits, step):
    values = np.linspace(0, 1, 40 * 24).reshape(24, 40)
    mtfsimul.write_image(tmp_path / name, values, bits=bits, pitch=0.005)
    image, info = mtfsimul.read_image(tmp_path / name)
    assert (info["width"], info["height"], info["bits_per_sample"]) == (40, 24, bits)
    assert info["pitch"] == pytest.approx(0.005, rel=1e-6) and info["pitch_source"]
    # 8-bit files read as sRGB by default; said to be linear, they give back the values.
    image, _ = mtfsimul.read_image(tmp_path / name, gamma=1.0)
    assert np.max(np.abs(image - values)) <= step / 2 + 1e-7


# ---- refusals ----
# Each with the words that must stand in its message (at its end where the words end in $).

def test_files_that_cannot_be_read_raise_oserror_in_one_line_naming_the_file(tmp_path):
    mtfsimul.write_image(tmp_path / "whole.png", np.zeros((20, 20)))
    (tmp_path / "cut.png").write_bytes((tmp_path / "whole.png").read_bytes()[:60])
    (tmp_path / "words.png").write_text("not an image\n")
    cases = {"missing.tif": "", "cut.png": "", "words.png": "is not an image this program reads"}
    for name, words in cases.items():
        with pytest.raises(OSError) as caught:
            mtfsimul.read_image(tmp_path / name)
        message = str(caught.value)
        assert name in message and "\n" not in message and words in message, message
    with pytest.raises(OSError, match="oecf: .*missing.csv"):
        mtfsimul.read_image(tmp_path / "whole.png", oecf=tmp_path / "missing.csv")
    with pytest.raises(OSError, match="no-such-dir"):
        mtfsimul.write_image(tmp_path / "no-such-dir" / "a.png", np.zeros((20, 20)))


REFUSALS = [
    (lambda: mtfsimul.read_image("x.png", gamma=0), ValueError, "gamma: 0 is outside 0.1 to 10"),
    (lambda: mtfsimul.read_image("x.png", gamma="linear"), ValueError, "gamma: 'linear' is not"),
    (lambda: mtfsimul.read_image("x.png", channel="x"), ValueError,
     "channel: 'x' is not a channel (r, g, b or luminance)"),
    (lambda: mtfsimul.read_image("x.png", gamma=2, oecf="t.csv"), ValueError, "oecf: gamma is given too"),
    (lambda: mtfsimul.read_image("x.png", black_level=math.inf), ValueError, "black_level: 'inf' is not a finite"),
    (lambda: mtfsimul.bar_groups(np.zeros((4, 4, 3))), ValueError, "image: 3 dimensions"),
    (lambda: mtfsimul.bar_groups(np.zeros((0, 4))), ValueError, "image: has no pixels (4 x 0)"),
    (lambda: mtfsimul.bar_groups(np.zeros((4, 4), dtype=bool)), TypeError, "image: not numbers"),
    (lambda: mtfsimul.bar_groups(np.array([[0.5, np.nan]] * 2)), ValueError,
     "image: holds a sample that is not a finite number at pixel (1, 0)"),
    (lambda: mtfsimul.bar_groups(np.zeros((40, 40)), pitch=0), ValueError, "pitch: 0 is not above 0"),
    (lambda: mtfsimul.bar_groups(np.zeros((40, 40)), gamma=20), ValueError, "gamma: 20 is outside 0.1 to 10"),
    (lambda: mtfsimul.bar_groups(np.zeros((40, 40)), object_modulation=1.5), ValueError,
     "object_modulation: 1.5 is outside above 0 to 1"),
    (lambda: mtfsimul.bar_groups(np.zeros((40, 40)), bright_region=(5, 5, 4, 4)), ValueError,
     "bright_region: the chart's levels need both"),
    (lambda: mtfsimul.bar_groups(np.zeros((40, 40)), regions=[(5, 5, 4)]), ValueError,
     "regions[0]: 3 values, not (x, y, width, height"),
    (lambda: mtfsimul.bar_groups(np.zeros((40, 40)), regions=[(5, 5, 4, -1)]), ValueError,
     "regions[0].height: -1 is not above 0"),
    (lambda: mtfsimul.bar_groups(np.zeros((40, 40)), regions=[{"x": 1, "y": 1, "w": 3, "height": 3}]), ValueError,
     "regions[0]: 'w' is not a key of a region"),
    (lambda: mtfsimul.bar_groups(np.zeros((40, 40)), regions=[(20, 20, 10, 10, 0, 0.1, 2)]), ValueError,
     "regions[0].bars: 2 is outside 3 to 1000"),
    (lambda: mtfsimul.bar_groups(np.full((40, 40), 0.5), regions=[(20, 20, 30, 10)]), ValueError,
     "regions[0]: no run of three bars in it, or not inside the image (give its frequency and bars)$"),
    (lambda: mtfsimul.bar_target([(0.1, 3, 0)], model="sech:q=1"), ValueError, "model: "),
    (lambda: mtfsimul.bar_target([(0.6, 3, 0)]), ValueError,
     "a group's frequency must lie between 0 and 0.5 cycles per pixel"),
    (lambda: mtfsimul.bar_target([(0.1, 2, 0)]), ValueError, "groups[0].bars: 2 is outside 3 to 1000"),
    (lambda: mtfsimul.bar_target([(0.1, 3)]), ValueError, "groups[0]: not (frequency, bars, angle)"),
    (lambda: mtfsimul.bar_target([(0.1, 3, 0)], size=(8, 100)), ValueError, "size[0]: 8 is outside 16 to 65536"),
    (lambda: mtfsimul.bar_target([(0.01, 7, 0)] * 9, size=(100, 100)), ValueError,
     "the groups do not fit in 100 x 100 pixels"),
    (lambda: mtfsimul.bar_target([(0.1, 3, 0)], noise=-1), ValueError, "the noise must be 0 or more"),
    (lambda: mtfsimul.bar_target([(0.1, 3, 0)], polarity="grey"), ValueError, "polarity: 'grey' is not"),
    (lambda: mtfsimul.write_image("a.png", np.zeros((4, 4)), bits=32), ValueError, "bits: 32"),
    (lambda: mtfsimul.write_image("a.png", np.zeros((4, 4)), bits=12), ValueError, "bits: 12 is not 8, 16 or 32"),
    (lambda: mtfsimul.write_image("a.png", [[0.5, np.inf]]), ValueError, "image[0, 1]: 'inf' is not a finite"),
    (lambda: mtfsimul.write_image("a.jpg", np.zeros((4, 4))), ValueError, "the name ends in none of"),
]


@pytest.mark.parametrize("call,error,words", REFUSALS, ids=[w for _, _, w in REFUSALS])
def test_bad_arguments_are_refused_in_one_line_naming_the_argument(call, error, words, tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    with pytest.raises(error) as caught:
        call()
    message = str(caught.value)
    assert (message.endswith(words[:-1]) if words.endswith("$") else words in message), message
    assert "\n" not in message
    assert not os.listdir(tmp_path), "a refused call left a file"
