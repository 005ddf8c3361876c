#!/usr/bin/env bash
# The window front end is a module of its own: the programs link no SDL2 (a headless run loads
# none of its libraries) and load the module when they open a window, from beside themselves or,
# installed, from ../lib/mtfsimul; without it they say so under their name and end with status 1.
# The module carries the window code alone: the layers it calls are the program's own.
# Usage: window_module.sh BIN_DIR
set -u
bin_dir=${1:?usage: window_module.sh BIN_DIR}
# shellcheck source=script_test_setup.bash
source "$(dirname "$0")/script_test_setup.bash"
[ -f "$bin_dir/mtf_window.so" ] || { echo "this build has no window front end"; exit 77; }

for program in mtfsimul optiwav; do
  readelf -d "$bin_dir/$program" | grep -q 'libSDL2' && fail "$program links SDL2"
done
readelf -d "$bin_dir/mtf_window.so" | grep -q 'libSDL2' || fail "the module does not link SDL2"
# Inline pieces of the layers' headers (weak, unique) may stand in it; no layer's own code or data.
copies=$(nm -C --defined-only "$bin_dir/mtf_window.so" | grep -E ' [TtDdBbRr] (machine|host|text|live)::')
[ -z "$copies" ] || fail "the module keeps its own copy of a layer: $copies"

# An installed layout without the module: the reason, status 1, before any window is tried.
prefix="$work/prefix"
mkdir -p "$prefix/bin" "$prefix/share/mtfsimul"
cp "$bin_dir/mtfsimul" "$prefix/bin/"
cp "$bin_dir/MTFSIMUL.HLP" "$bin_dir/font_rom.bin" "$prefix/share/mtfsimul/"
window_run() {
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 timeout 20 \
    "$prefix/bin/mtfsimul" --settings "$work/MTFSIMUL.DEF" >"$work/out" 2>"$work/err"
}
window_run
status=$?
[ "$status" -eq "$STATUS_INTERNAL_ERROR" ] || fail "status $status without the module: $(cat "$work/err")"
grep -qE '^mtfsimul: the window front end cannot be loaded \(.*mtf_window\.so.*\); --headless SCRIPT runs without it$' \
  "$work/err" || fail "without the module it said: $(cat "$work/err")"

# With the module in PREFIX/lib/mtfsimul it is loaded: now the window itself fails (no display).
mkdir -p "$prefix/lib/mtfsimul"
cp "$bin_dir/mtf_window.so" "$prefix/lib/mtfsimul/"
window_run
status=$?
[ "$status" -eq "$STATUS_INTERNAL_ERROR" ] || fail "status $status without a display: $(cat "$work/err")"
grep -q 'window front end cannot be loaded' "$work/err" && fail "the module in lib/mtfsimul was not found"
# The window code's line names the program through the program's own standard-error layer.
grep -qE '^mtfsimul: .+' "$work/err" || fail "no reason under the program's name: $(cat "$work/err")"
cp "$bin_dir/optiwav" "$prefix/bin/"
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 timeout 20 "$prefix/bin/optiwav" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq "$STATUS_INTERNAL_ERROR" ] || fail "optiwav: status $status without a display: $(cat "$work/err")"
grep -qE '^optiwav: .+' "$work/err" || fail "optiwav loaded the module and said: $(cat "$work/err")"

# And a headless run of the same program needs neither.
rm -r "$prefix/lib"
printf 'snap %s\n' "$work/first.png" | "$prefix/bin/mtfsimul" --headless - --settings "$work/MTFSIMUL.DEF" 2>"$work/err"
status=$?
[ "$status" -eq "$STATUS_SCRIPT_USED_UP" ] || fail "headless run without the module: status $status, $(cat "$work/err")"
[ -s "$work/first.png" ] || fail "no snap"
echo "ok"
