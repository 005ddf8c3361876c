# Type stub of the mtfsimul module (python/mtfsimul_module.cpp): frequencies in c/mm, A in mm.
import os
from typing import Any, Dict, List, Mapping, Optional, Sequence, Tuple, Union, overload

import numpy as np
import numpy.typing as npt

__version__: str

_Numbers = npt.ArrayLike
_Floats = npt.NDArray[np.float64]

class FitError(ValueError): ...

class FitResult:
    @property
    def a(self) -> float: ...
    @property
    def b(self) -> float: ...
    @property
    def a_stderr(self) -> float: ...
    @property
    def b_stderr(self) -> float: ...
    @property
    def rms_residual(self) -> float: ...
    @property
    def iterations(self) -> int: ...

@overload
def model(f: float, a: float = 0.3, b: float = 2.0) -> float: ...
@overload
def model(f: _Numbers, a: float = 0.3, b: float = 2.0) -> Union[float, _Floats]: ...
@overload
def square_wave(f: float, a: float = 0.3, b: float = 2.0) -> float: ...
@overload
def square_wave(f: _Numbers, a: float = 0.3, b: float = 2.0) -> Union[float, _Floats]: ...
@overload
def coltman(f: float, a: float = 0.3, b: float = 2.0, terms: int = 25, normalise: bool = True) -> float: ...
@overload
def coltman(
    f: _Numbers, a: float = 0.3, b: float = 2.0, terms: int = 25, normalise: bool = True
) -> Union[float, _Floats]: ...
def coltman_max_error(
    f: _Numbers, a: float = 0.3, b: float = 2.0, terms: int = 25, normalise: bool = True
) -> float: ...
def ctf2mtf(
    freq: _Numbers, response: _Numbers, max_frequency: Optional[float] = None, terms: int = 25
) -> Tuple[_Floats, npt.NDArray[np.int32]]: ...
def mtf2ctf(freq: _Numbers, mtf: _Numbers, max_frequency: Optional[float] = None) -> _Floats: ...
def fit(freq: _Numbers, values: _Numbers, kind: str = "ctf") -> FitResult: ...

# Bar targets from images: positions in pixels (x right, y down), frequencies in c/mm with a pitch
# (object-side mm a pixel), else cycles per pixel.
_Path = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]
_Region = Union[Sequence[Optional[float]], Mapping[str, Optional[float]]]

def read_image(
    path: _Path,
    gamma: Union[float, str, None] = None,
    oecf: Optional[_Path] = None,
    black_level: Optional[float] = None,
    channel: Optional[str] = None,
) -> Tuple[npt.NDArray[np.float32], Dict[str, Any]]: ...
def write_image(
    path: _Path, image: _Numbers, bits: int = 16, gamma: float = 1.0, pitch: Optional[float] = None
) -> None: ...
def bar_groups(
    image: _Numbers,
    pitch: Optional[float] = None,
    gamma: Union[float, str] = 1.0,
    black_level: Optional[float] = None,
    regions: Optional[Sequence[_Region]] = None,
    object_modulation: Optional[float] = None,
    bright_region: Optional[_Region] = None,
    dark_region: Optional[_Region] = None,
) -> npt.NDArray[np.void]: ...
def bar_target(
    groups: Sequence[Tuple[float, int, float]],
    size: Tuple[int, int] = (1024, 768),
    pitch: Optional[float] = None,
    model: str = "sech:a=0.3,b=2",
    noise: float = 0.0,
    seed: int = 1,
    bar_length: float = 5.0,
    bright: float = 0.8,
    dark: float = 0.2,
    polarity: str = "dark",
) -> npt.NDArray[np.float32]: ...
def bar_response(f: _Numbers, bars: int = 3, model: Optional[str] = None) -> Dict[str, _Floats]: ...
def bar_mtf(
    freq: _Numbers,
    contrast: _Numbers,
    bars: _Numbers,
    uncertainty: _Numbers,
    method: str = "fit",
    model: Optional[str] = None,
    replicates: int = 1000,
    seed: int = 1,
    estimate: str = "peak-to-valley",
    grid: Optional[_Numbers] = None,
) -> Dict[str, Any]: ...
def read_curves(text: str, layout: str = "auto") -> Dict[str, Any]: ...
def convert_frequency(
    f: _Numbers, from_units: str, to_units: str, pitch: Optional[float] = None, height: Optional[float] = None
) -> _Floats: ...

class models:
    @staticmethod
    def families() -> List[Dict[str, Any]]: ...
    @staticmethod
    def mtf(model: str, f: _Numbers) -> _Floats: ...
    @staticmethod
    def square_wave(model: str, f: _Numbers) -> _Floats: ...
    @staticmethod
    def parameters(model: str) -> Dict[str, float]: ...
