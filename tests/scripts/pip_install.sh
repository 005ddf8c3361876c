#!/usr/bin/env bash
# pip install from a clean copy of the tree, offline, as docs/PYTHON.md gives it: a venv of
# Debian's /usr/bin/python3 that sees its system packages (NumPy, setuptools, pybind11's CMake
# files), `pip install --no-build-isolation .` with no package index, then `import mtfsimul` in
# the venv, whose numbers are mtfcalc's. The copy's git status stays clean (the build goes to the
# ignored build-pip/). Skips (77) without git, the venv module, pybind11 or NumPy.
# Usage: pip_install.sh BIN_DIR BUILD_DIR
set -uo pipefail
bin_dir="$1"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=script_test_setup.bash
source "$(dirname "$0")/script_test_setup.bash"
python=/usr/bin/python3

command -v git >/dev/null 2>&1 || { echo "skip: git is not installed"; exit 77; }
git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
  { echo "skip: $source_dir is not a git checkout"; exit 77; }
"$python" -c "import venv, ensurepip, numpy, setuptools, wheel" 2>/dev/null ||
  { echo "skip: $python lacks venv, ensurepip, NumPy, setuptools or wheel"; exit 77; }
[ -f /usr/lib/cmake/pybind11/pybind11Config.cmake ] || [ -n "$(find /usr -name pybind11Config.cmake -print -quit 2>/dev/null)" ] ||
  { echo "skip: pybind11's CMake files are not installed"; exit 77; }

# The clean copy: the files git knows of (committed or not), in a repository of their own.
clone="$work/clone"
mkdir "$clone"
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
  xargs -0 cp --parents -t "$clone" 2>/dev/null) || fail "cannot copy the tree"
for f in "$clone"/build*; do [ -e "$f" ] && fail "the copy holds $f"; done
git -C "$clone" init -q && git -C "$clone" add -A &&
  git -C "$clone" -c user.name=t -c user.email=t@t commit -qm copy || fail "git commit in the copy"

cd "$clone" || fail "no copy"
"$python" -m venv --system-site-packages v >"$work/venv.log" 2>&1 || fail "venv: $(tail -5 "$work/venv.log")"
# No index: everything the build needs is on this machine.
PIP_NO_INDEX=1 PIP_DISABLE_PIP_VERSION_CHECK=1 MTF_JOBS="${MTF_JOBS:-4}" timeout 900 \
  v/bin/pip install --no-build-isolation . >"$work/pip.log" 2>&1 || fail "pip install: $(tail -20 "$work/pip.log")"
v/bin/python -c "import mtfsimul" 2>"$work/import.log" || fail "import mtfsimul: $(cat "$work/import.log")"
module=$(v/bin/python -c "import mtfsimul; print(mtfsimul.__file__)")
case "$module" in
  "$clone/v/"*) ;;
  *) fail "mtfsimul imported from $module, not from the venv" ;;
esac
[ -f "$(dirname "$module")/mtfsimul.pyi" ] || fail "no type stub beside $module"
shown=$(v/bin/pip show mtfsimul 2>&1)
grep -qx "Version: $(sed -n 's/^project(mtfsimul VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)" <<<"$shown" ||
  fail "pip show mtfsimul: $shown"

# The venv's module gives mtfcalc's numbers (the shortest text of the same double).
expected=$("$bin_dir/mtfcalc" coltman --terms 25 --normalise --max-error)
got=$(v/bin/python -c "import mtfsimul, numpy; print(repr(mtfsimul.coltman_max_error(numpy.linspace(0, 5, 150), 0.3, 2.0)))")
[ "$got" = "$expected" ] || fail "coltman_max_error gives $got, mtfcalc $expected"

rm -rf v
[ -z "$(git status --porcelain)" ] || fail "pip left files git sees: $(git status --porcelain | head -5)"
echo "pip install: ok"
