#!/usr/bin/env bash
# mtfcalc is the numeric core with a command line: its binary holds nothing of the emulated
# machine, its devices, the host side or the screens' routines, and it links neither libpng nor
# SDL. The test programs of the core and of mtfcalc link as little.
set -uo pipefail
bin_dir="$1"
build_dir="$2"
# shellcheck source=script_test_setup.bash
source "$(dirname "$0")/script_test_setup.bash"

command -v nm >/dev/null && command -v ldd >/dev/null || exit 77

# Namespaces of the machine, device and host layers, routines of ui, graph and the screens, and
# the PNG and SDL libraries (also when linked statically).
layers='(^|[^[:alnum:]_])(machine|device|host)::'
routines='(^|[^[:alnum:]_])(put_text|menu_select|open_output|set_output_device|clear_message_row|show_screen_title|draw_curve|draw_text|select_pen|new_graph|parameter_entry|result_frame|output_destination_screen)\('
libraries='(^|[^[:alnum:]_])(png|SDL)_[[:alnum:]_]+'

# only_core PROGRAM: fails unless PROGRAM holds the core and nothing of the layers above.
only_core() {
  local program="$1"
  [ -x "$program" ] || fail "no $program"
  nm -C "$program" >"$work/symbols" || fail "nm cannot read $program"
  grep -q 'core::' "$work/symbols" || fail "no core:: symbol in $program: is it stripped?"
  local pattern
  for pattern in "$layers" "$routines" "$libraries"; do
    if grep -E "$pattern" "$work/symbols" >"$work/found"; then
      fail "$program holds $(wc -l <"$work/found") symbols it should not, such as: $(head -3 "$work/found")"
    fi
  done
  ldd "$program" >"$work/libraries" 2>&1 || fail "ldd cannot read $program: $(cat "$work/libraries")"
  if grep -E 'libpng|libSDL2' "$work/libraries" >"$work/found"; then
    fail "$program links $(cat "$work/found")"
  fi
}

only_core "$bin_dir/mtfcalc"
only_core "$build_dir/tests/test_core"
only_core "$build_dir/tests/test_mtfcalc"
echo "mtfcalc links only the core: ok"
