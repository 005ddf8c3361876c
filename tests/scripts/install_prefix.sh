#!/usr/bin/env bash
# cmake --install into a fresh prefix, then the installed mtfsimul run headless as a user would:
# it finds its description file and glyphs in PREFIX/share/mtfsimul, and the first record of the
# settings makes $XDG_CONFIG_HOME/mtfsimul/MTFSIMUL.DEF (or ~/.config/... without it), never a
# file beside the installed program.
# Usage: install_prefix.sh BIN_DIR BUILD_DIR
set -u

build_dir=${2:?usage: install_prefix.sh BIN_DIR BUILD_DIR}
# shellcheck source=script_test_setup.bash
source "$(dirname "$0")/script_test_setup.bash"
prefix="$work/prefix"

cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install"; }
for f in bin/mtfsimul bin/mtfcalc share/mtfsimul/MTFSIMUL.HLP share/mtfsimul/MTFSIMUL_EN.HLP share/mtfsimul/font_rom.bin \
  share/applications/mtfsimul.desktop share/icons/hicolor/scalable/apps/mtfsimul.svg \
  share/man/man1/mtfsimul.1 share/man/man1/mtfcalc.1 share/man/man1/optiwav.1 share/man/man1/prnview.1 \
  share/doc/mtfsimul/GUIDE.md \
  share/doc/mtfsimul/guide/main-menu.png; do
  [ -s "$prefix/$f" ] || fail "$f not installed"
done
bin_dir=${1:?usage: install_prefix.sh BIN_DIR BUILD_DIR}
for program in optiwav prnview; do  # the other programs, where this build has them
  if [ -x "$bin_dir/$program" ] && [ ! -x "$prefix/bin/$program" ]; then fail "bin/$program not installed"; fi
done
# The window front end, where this build has it: in PREFIX/lib/mtfsimul, loadable from there.
if [ -f "$bin_dir/mtf_window.so" ]; then
  [ -s "$prefix/lib/mtfsimul/mtf_window.so" ] || fail "lib/mtfsimul/mtf_window.so not installed"
fi
# mtfcalc's modules in PREFIX/lib/mtfsimul: the installed mtfcalc writes and reads a PNG, and fits.
for module in mtf_image_codecs.so mtf_fit.so; do
  [ -s "$prefix/lib/mtfsimul/$module" ] || fail "lib/mtfsimul/$module not installed"
done
"$prefix/bin/mtfcalc" target "$work/target.png" --group 0.1:3:0 --size 128x128 >/dev/null 2>"$work/target.err" ||
  fail "the installed mtfcalc could not write a PNG target: $(cat "$work/target.err")"
"$prefix/bin/mtfcalc" bars "$work/target.png" >/dev/null 2>"$work/bars.err" ||
  fail "the installed mtfcalc could not read its PNG target: $(cat "$work/bars.err")"
"$prefix/bin/mtfcalc" square --points 40 >"$work/square.csv" &&
  "$prefix/bin/mtfcalc" fit --input "$work/square.csv" --column 3 --kind ctf >/dev/null 2>"$work/fit.err" ||
  fail "the installed mtfcalc could not fit: $(cat "$work/fit.err")"
grep -q '^Exec=mtfsimul$' "$prefix/share/applications/mtfsimul.desktop" || fail "desktop entry does not start mtfsimul"
# Its action "English edition" (a right click in most menus) starts the English screens.
desktop="$prefix/share/applications/mtfsimul.desktop"
sed -n '/^\[Desktop Action english\]$/,/^\[/p' "$desktop" | grep -qx 'Exec=mtfsimul --lang en' ||
  fail "desktop entry has no English edition action starting mtfsimul --lang en"
grep -qx 'Actions=english;' "$desktop" || fail "desktop entry does not list its English edition action"
if command -v desktop-file-validate >/dev/null 2>&1; then
  # Valid, and without a hint (two main categories, say, list the program twice in a menu).
  validation=$(desktop-file-validate "$prefix/share/applications/mtfsimul.desktop" 2>&1) ||
    fail "desktop entry not valid: $validation"
  [ -z "$validation" ] || fail "desktop-file-validate: $validation"
fi

# Settings screen, record (the fourth item); then HELP on the menu: the description of item 5.
script='DOWN DOWN DOWN DOWN RETURN DOWN DOWN DOWN RETURN HELP text help.txt ESC snap menu.png'
run_installed() {  # run_installed CONFIG_HOME_OR_EMPTY
  mkdir -p "$work/run" "$work/home"
  (
    cd "$work/run" || exit 1
    if [ -n "$1" ]; then export XDG_CONFIG_HOME="$1"; else unset XDG_CONFIG_HOME; fi
    export HOME="$work/home"
    echo "$script" | "$prefix/bin/mtfsimul" --headless - 2>"$work/stderr.txt"
  )
}

run_installed "$work/config"
status=$?
[ "$status" -eq "$STATUS_SCRIPT_USED_UP" ] || fail "the installed mtfsimul ended with status $status"
grep -q 'not found' "$work/stderr.txt" && fail "a data file was not found: $(cat "$work/stderr.txt")"
grep -q '説明ファイル表示中' "$work/run/help.txt" || fail "the description file was not shown"
[ -s "$work/run/menu.png" ] || fail "no snap written"
settings="$work/config/mtfsimul/MTFSIMUL.DEF"
[ -f "$settings" ] || fail "no settings at $settings"
expected=$(printf '    1\r\n 2.50\r\n    0\r\n    1\r\n 2400\r\n    8\r\n    1\r\n    0\r\n' | od -c)
[ "$(od -c <"$settings")" = "$expected" ] || fail "settings file holds: $(od -c <"$settings")"
[ "$(stat -c %a "$work/config/mtfsimul")" = 700 ] || fail "configuration directory is not the user's only"
[ -e "$prefix/bin/MTFSIMUL.DEF" ] && fail "settings written beside the installed program"
[ -e "$work/home/.config" ] && fail "settings written under HOME although XDG_CONFIG_HOME was set"

rm -rf "$work/run"
run_installed ""
[ -f "$work/home/.config/mtfsimul/MTFSIMUL.DEF" ] || fail "without XDG_CONFIG_HOME the settings are not in ~/.config/mtfsimul"

# --settings names the file, wherever the program is.
rm -rf "$work/home/.config"
(cd "$work/run" && echo "$script" | XDG_CONFIG_HOME="$work/config2" HOME="$work/home" \
  "$prefix/bin/mtfsimul" --headless - --settings "$work/own.DEF" 2>/dev/null)
[ "$(od -c <"$work/own.DEF")" = "$expected" ] || fail "--settings FILE was not written"
[ -e "$work/config2" ] || [ -e "$work/home/.config" ] && fail "--settings FILE given, yet the configuration directory was made"

# The English edition's description comes from share/mtfsimul too.
(cd "$work/run" && echo 'HELP text help_en.txt' | HOME="$work/home" "$prefix/bin/mtfsimul" --headless - --lang en \
  --settings "$work/own.DEF" 2>/dev/null)
grep -q '\[Transfer function (MTF)\]' "$work/run/help_en.txt" || fail "--lang en: the English description was not shown"

echo "ok: installed into $prefix; data from share/mtfsimul, settings under the configuration directory or --settings"
exit 0
