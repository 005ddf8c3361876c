"""pip's build of the mtfsimul module: the project's own CMake build of python/ (the target
mtfsimul_python over the numeric core), run into build-pip/, its module and type stub copied into
the wheel. pyproject.toml holds the rest; docs/PYTHON.md says how to install."""

import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = Path(__file__).resolve().parent
BUILD_DIR = ROOT / "build-pip"


def project_version():
    """The version of CMakeLists.txt's project(), so that pip and the programs agree."""
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(mtfsimul VERSION ([0-9.]+)", text).group(1)


class CMakeModule(Extension):
    def __init__(self, name):
        super().__init__(name, sources=[])


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        cmake_dir = BUILD_DIR / "cmake"
        configure = ["cmake", "-S", str(ROOT), "-B", str(cmake_dir), "-DCMAKE_BUILD_TYPE=Release",
                     "-DMTF_BUILD_TESTS=OFF", "-DMTF_BUILD_BENCH=OFF", "-DMTF_BUILD_SDL=OFF",
                     # The interpreter pip runs, a venv's too, so the module fits the one that imports it.
                     f"-DPython3_EXECUTABLE={sys.executable}"]
        subprocess.run(configure, check=True)
        jobs = os.environ.get("MTF_JOBS", str(os.cpu_count() or 1))
        subprocess.run(["cmake", "--build", str(cmake_dir), "--target", "mtfsimul_python", "-j", jobs],
                       check=True)
        built = sorted((cmake_dir / "python").glob("mtfsimul*.so"))
        if len(built) != 1:
            raise RuntimeError(f"the CMake build made {len(built)} modules in {cmake_dir / 'python'}")
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(built[0], target)
        shutil.copy2(ROOT / "python" / "mtfsimul.pyi", target.parent / "mtfsimul.pyi")


setup(
    version=project_version(),
    ext_modules=[CMakeModule("mtfsimul")],
    cmdclass={"build_ext": CMakeBuild},
    options={"build": {"build_base": str(BUILD_DIR / "setuptools")}},
)
