#!/usr/bin/env bash
# The English edition as a user starts it: mtfsimul and optiwav --lang en show English screens
# (the description from MTFSIMUL_EN.HLP beside the program), without --lang the Japanese ones,
# and a language the programs do not have ends with status 2 and one line. MTFSIMUL_LANG=en
# starts it too, and --keep-lang en keeps it for later starts, in the configuration directory and
# never in MTFSIMUL.DEF.
set -uo pipefail
bin_dir="$1"
# shellcheck source=script_test_setup.bash
source "$(dirname "$0")/script_test_setup.bash"

program="$bin_dir/mtfsimul"
[ -f "$bin_dir/MTFSIMUL_EN.HLP" ] || fail "no MTFSIMUL_EN.HLP beside the program"

# row N of a text dump
row() { sed -n "${2}p" "$1"; }

run_headless "$work" "text $work/menu.txt HELP text $work/help.txt" --lang en
status=$?
[ "$status" -eq "$STATUS_SCRIPT_USED_UP" ] || fail "mtfsimul --lang en ended with status $status: $(cat "$work/err")"
row "$work/menu.txt" 1 | grep -q "Coltman's eq." || fail "no English title row: $(row "$work/menu.txt" 1)"
row "$work/menu.txt" 3 | grep -q 'Transfer function' || fail "no English menu: $(row "$work/menu.txt" 3)"
row "$work/help.txt" 2 | grep -q '\[Transfer function (MTF)\]' || fail "no English description: $(row "$work/help.txt" 2)"
row "$work/help.txt" 20 | grep -q 'Description shown  \[ESC\],\[HELP\]Back' || fail "viewer status line: $(row "$work/help.txt" 20)"
# Nothing but ASCII and the viewer's two arrows.
LC_ALL=C grep -n '[^ -~]' "$work/menu.txt" && fail "the English main menu holds a character beyond ASCII"

run_headless "$work" "text $work/ja.txt" --lang ja
row "$work/ja.txt" 3 | grep -q '伝達関数(MTF)設定' || fail "--lang ja: $(row "$work/ja.txt" 3)"
run_headless "$work" "text $work/default.txt"
cmp -s "$work/ja.txt" "$work/default.txt" || fail "without --lang the screens differ from --lang ja"

program="$bin_dir/optiwav"
run_headless "$work" "ESC text $work/optiwav.txt" --lang en
row "$work/optiwav.txt" 20 | grep -q '^ Exit\[YES/NO\]' || fail "optiwav --lang en exit question: $(row "$work/optiwav.txt" 20)"

# MTFSIMUL_LANG, and the choice kept by --keep-lang across a restart.
program="$bin_dir/mtfsimul"
MTFSIMUL_LANG=en run_headless "$work" "text $work/env.txt"
row "$work/env.txt" 3 | grep -q 'Transfer function' || fail "MTFSIMUL_LANG=en: $(row "$work/env.txt" 3)"
MTFSIMUL_LANG=en run_headless "$work" "text $work/env_ja.txt" --lang ja
cmp -s "$work/env_ja.txt" "$work/default.txt" || fail "--lang ja does not win over MTFSIMUL_LANG=en"
MTFSIMUL_LANG=fr run_headless "$work" "text $work/env_fr.txt"
cmp -s "$work/env_fr.txt" "$work/default.txt" || fail "MTFSIMUL_LANG=fr did not give the Japanese screens"
grep -qx "mtfsimul: MTFSIMUL_LANG is 'fr', neither ja nor en; it is passed over" "$work/err" ||
  fail "MTFSIMUL_LANG=fr: $(cat "$work/err")"

rm -f "$work/MTFSIMUL.DEF"
run_headless "$work" "text $work/kept_now.txt" --keep-lang en
row "$work/kept_now.txt" 3 | grep -q 'Transfer function' || fail "--keep-lang en: $(row "$work/kept_now.txt" 3)"
[ "$(cat "$XDG_CONFIG_HOME/mtfsimul/language")" = en ] || fail "--keep-lang en kept: $(ls -lA "$XDG_CONFIG_HOME/mtfsimul")"
[ ! -e "$work/MTFSIMUL.DEF" ] || fail "--keep-lang wrote the settings file"
run_headless "$work" "text $work/kept_later.txt"
cmp -s "$work/kept_later.txt" "$work/kept_now.txt" || fail "the kept English edition did not survive a restart"
program="$bin_dir/optiwav"
run_headless "$work" "ESC text $work/optiwav_kept.txt"
row "$work/optiwav_kept.txt" 20 | grep -q '^ Exit\[YES/NO\]' || fail "optiwav ignores the kept choice"
program="$bin_dir/mtfsimul"
run_headless "$work" "text $work/kept_ja.txt" --keep-lang ja
cmp -s "$work/kept_ja.txt" "$work/default.txt" || fail "--keep-lang ja did not give the Japanese screens"
run_headless "$work" "text $work/kept_ja_later.txt"
cmp -s "$work/kept_ja_later.txt" "$work/default.txt" || fail "the kept Japanese edition did not survive a restart"

for args in "--lang" "--lang fr" "--lang EN" "--keep-lang fr"; do
  # shellcheck disable=SC2086
  "$bin_dir/mtfsimul" $args --headless - </dev/null >/dev/null 2>"$work/err"
  status=$?
  [ "$status" -eq "$STATUS_BAD_OPTION" ] || fail "'$args' ended with status $status, not 2"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "'$args' did not give one line: $(cat "$work/err")"
done
echo "english edition: ok"
