#!/usr/bin/env bash
# COPY in the window: F12 on the main menu prints the screen into a .prn job file in the working
# directory, which the page viewer reads as one page, and the program still takes the keys that
# end it. Skips (77) as sdl_window.sh does when Xvfb or xdotool is missing.
# Usage: sdl_hard_copy.sh BIN_DIR BUILD_DIR
set -u
bin_dir=${1:?usage: sdl_hard_copy.sh BIN_DIR BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && bash "$here/sdl_window.sh" "$bin_dir" "$2" mtfsimul MTFSIMUL "F12 Escape Return Return")
status=$?
[ "$status" -eq 0 ] || exit "$status"
shopt -s nullglob
jobs=("$work"/*.prn)
if [ "${#jobs[@]}" -eq 0 ]; then
  echo "FAIL: F12 left no .prn job file: $(ls -A "$work")"
  exit 1
fi
for job in "${jobs[@]}"; do
  if ! "$bin_dir/prnview" "$job" "$work/page" >/dev/null 2>"$work/err"; then
    echo "FAIL: prnview refused $job: $(cat "$work/err")"
    exit 1
  fi
done
echo "ok: COPY in the window printed ${#jobs[@]} page(s) the viewer reads"
