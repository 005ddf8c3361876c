#!/usr/bin/env bash
# The Python module as a user gets it: cmake --install into a scratch prefix, then pytest (of
# the interpreter the module was built for) over tests/python with PYTHONPATH at that prefix's
# site directory and mtfcalc from this build.
# Usage: run_pytest.sh BUILD_DIR PYTHON SITE_DIR (below the prefix)
set -uo pipefail
build_dir=${1:?usage: run_pytest.sh BUILD_DIR PYTHON SITE_DIR}
python=${2:?usage: run_pytest.sh BUILD_DIR PYTHON SITE_DIR}
site_dir=${3:?usage: run_pytest.sh BUILD_DIR PYTHON SITE_DIR}
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$python" -c 'import pytest, numpy' 2>/dev/null || { echo "no pytest or NumPy for $python"; exit 77; }
cmake --install "$build_dir" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }
for f in mtfsimul.pyi; do
  [ -s "$work/prefix/$site_dir/$f" ] || { echo "FAIL: $site_dir/$f not installed"; exit 1; }
done
ls "$work/prefix/$site_dir"/mtfsimul*.so >/dev/null 2>&1 || { echo "FAIL: no module in $site_dir"; exit 1; }

export PYTHONPATH="$work/prefix/$site_dir" MTFCALC="$build_dir/bin/mtfcalc" MPLBACKEND=Agg
export MPLCONFIGDIR="$work/matplotlib" PYTHONDONTWRITEBYTECODE=1 MTF_SOURCE_DIR="$here/../.."
cd "$work" && exec timeout 200 "$python" -m pytest -q -p no:cacheprovider "$here"
