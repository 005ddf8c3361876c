#!/usr/bin/env bash
# mtfcalc is the numeric core with a command line, and the image files and bar groups for its
# bar commands: its binary holds nothing of the emulated machine, its devices, the host side or
# the screens' routines, and links no SDL. The core's test program links as little and no image
# library either; mtfcalc's test program no more than mtfcalc.
set -uo pipefail
bin_dir="$1"
build_dir="$2"
# shellcheck source=script_test_setup.bash
source "$(dirname "$0")/script_test_setup.bash"

command -v nm >/dev/null && command -v ldd >/dev/null || exit 77

# Namespaces of the machine, device and host layers, routines of ui, graph and the screens, and
# the SDL library (also when linked statically); for the core alone the image libraries too.
layers='(^|[^[:alnum:]_])(machine|device|host)::'
routines='(^|[^[:alnum:]_])(put_text|menu_select|open_output|set_output_device|clear_message_row|show_screen_title|draw_curve|draw_text|select_pen|new_graph|parameter_entry|result_frame|output_destination_screen)\('
window_library='(^|[^[:alnum:]_])SDL_[[:alnum:]_]+'
image_libraries='(^|[^[:alnum:]_])(png_|TIFF)[[:alnum:]_]+|(^|[^[:alnum:]_])(image|bars)::'

# no_machine PROGRAM [PATTERN LIBRARIES]: fails unless PROGRAM holds the core and nothing of the
# machine's layers, nor symbols of PATTERN or shared LIBRARIES (an extended regular expression).
no_machine() {
  local program="$1" extra="${2:-}" shared="libSDL2${3:+|$3}"
  [ -x "$program" ] || fail "no $program"
  nm -C "$program" >"$work/symbols" || fail "nm cannot read $program"
  grep -q 'core::' "$work/symbols" || fail "no core:: symbol in $program: is it stripped?"
  local pattern
  for pattern in "$layers" "$routines" "$window_library" ${extra:+"$extra"}; do
    if grep -E "$pattern" "$work/symbols" >"$work/found"; then
      fail "$program holds $(wc -l <"$work/found") symbols it should not, such as: $(head -3 "$work/found")"
    fi
  done
  ldd "$program" >"$work/libraries" 2>&1 || fail "ldd cannot read $program: $(cat "$work/libraries")"
  if grep -E "$shared" "$work/libraries" >"$work/found"; then
    fail "$program links $(cat "$work/found")"
  fi
}

no_machine "$bin_dir/mtfcalc"
grep -q 'bars::' "$work/symbols" || fail "no bars:: symbol in mtfcalc: are the bar commands gone?"
no_machine "$build_dir/tests/test_core" "$image_libraries" 'libpng|libtiff|libdcm'
no_machine "$build_dir/tests/test_mtfcalc"
echo "mtfcalc links the core, the image files and the bar groups, nothing of the machine: ok"
