#!/usr/bin/env bash
# A first run as a new user makes it, from a clean copy of the tree: `bash scripts/run` installs
# nothing beyond the run set (apt-get and npm are stand-ins that log their calls and fail), builds
# the four programs and no test, benchmark or fuzz program, and runs the program in the directory
# it was called from: the hard copy's job file lands there, and the checkout's git status stays
# clean (build-run/ and job-file names are ignored). Headless, so no window opens; COPY makes a
# job file. Skips (77) when a package of the run set is not installed, or without git or a checkout.
# Usage: first_run.sh BIN_DIR BUILD_DIR
set -uo pipefail
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=script_test_setup.bash
source "$(dirname "$0")/script_test_setup.bash"

command -v git >/dev/null 2>&1 || { echo "skip: git is not installed"; exit 77; }
git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
  { echo "skip: $source_dir is not a git checkout"; exit 77; }
# The run set, as scripts/install-deps lists it.
mapfile -t run_set < <(sed -n 's/^run_packages=(\(.*\))$/\1/p' "$source_dir/scripts/install-deps" | tr ' ' '\n')
[ "${#run_set[@]}" -gt 0 ] || fail "no run_packages=(...) line in scripts/install-deps"
for p in "${run_set[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
    { echo "skip: $p of the run set is not installed"; exit 77; }
done

# The clean copy: the files git knows of (committed or not), in a repository of their own.
clone="$work/clone"
mkdir "$clone"
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
  xargs -0 cp --parents -t "$clone" 2>/dev/null) || fail "cannot copy the tree"
for f in "$clone"/build*; do [ -e "$f" ] && fail "the copy holds $f"; done
git -C "$clone" init -q && git -C "$clone" add -A &&
  git -C "$clone" -c user.name=t -c user.email=t@t commit -qm copy || fail "git commit in the copy"

# Stand-ins for what a first run must not call.
mkdir "$work/bin"
for tool in apt-get apt sudo npm npx; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\nexit 1\n' "$tool" "$work" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done

mkdir "$work/user"
(cd "$work/user" && printf 'COPY ESC RETURN RETURN\n' |
  PATH="$work/bin:$PATH" MTF_JOBS="${MTF_JOBS:-8}" timeout 600 bash "$clone/scripts/run" \
    --headless - --settings "$work/MTFSIMUL.DEF" >"$work/out" 2>&1)
status=$?
[ "$status" -eq "$STATUS_PROGRAM_ENDED" ] || fail "bash scripts/run ended with status $status: $(tail -20 "$work/out")"
[ ! -e "$work/calls" ] || fail "the first run called: $(cat "$work/calls")"

# The programs and their data files, nothing else.
[ "$(LC_ALL=C ls "$clone/build-run/bin" | tr '\n' ' ')" = "MTFSIMUL.HLP MTFSIMUL_EN.HLP font_rom.bin mtf_fit.so mtf_image_codecs.so mtf_window.so mtfcalc mtfsimul optiwav prnview " ] ||
  fail "build-run/bin holds: $(ls "$clone/build-run/bin")"
[ ! -e "$clone/build-run/tests" ] || fail "build-run/tests was made"
others=$(find "$clone/build-run" -type f -perm -u+x \( -name 'test_*' -o -name '*_bench' -o -name 'fuzz_*' \
  -o -name plotter_standin -o -name window_picture_check \) | head -5)
[ -z "$others" ] || fail "test programs built: $others"
grep -qi 'gtest' "$work/out" && fail "the build looked for GoogleTest: $(grep -i gtest "$work/out" | head -3)"
[ -e "$clone/build" ] && fail "the first run made build/ too"

# Where the user was: the job file there, none in the checkout.
jobs=("$work"/user/mtfsimul-*.prn)
[ -f "${jobs[0]}" ] && [ "${#jobs[@]}" -eq 1 ] || fail "no single job file where the run was called: $(ls -A "$work/user")"
[ -z "$(git -C "$clone" status --porcelain)" ] || fail "the checkout changed: $(git -C "$clone" status --porcelain)"
touch "$clone/mtfsimul-20261223T150000.000Z.hpgl" "$clone/optiwav-20261223T150000.000Z.prn"
[ -z "$(git -C "$clone" status --porcelain)" ] || fail "job files show in git status: $(git -C "$clone" status --porcelain)"
echo "first run: programs only, no npm, no apt-get, job file where called: ok"
