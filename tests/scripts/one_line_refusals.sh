#!/usr/bin/env bash
# Outside input with a line feed in it never breaks a message in two: a refused option of mtfsimul,
# optiwav or prnview, a script token, a file the program cannot read or write is named on one
# line of standard error, quoted with its control bytes escaped; a --settings name with a line
# feed is a file name like any other.
set -uo pipefail
bin_dir="$1"
program="$bin_dir/mtfsimul"
viewer="$bin_dir/prnview"
# shellcheck source=script_test_setup.bash
source "$(dirname "$0")/script_test_setup.bash"

# said EXPECTED WHAT: standard error ($work/err) is exactly the line EXPECTED.
said() {
  [ "$(cat "$work/err")" = "$1" ] && [ "$(wc -l <"$work/err")" -eq 1 ] ||
    fail "$2: not the one line '$1': $(cat "$work/err")"
}

for name in mtfsimul optiwav; do
  "$bin_dir/$name" --scale $'9\nFAKE' >/dev/null 2>"$work/err"
  status=$?
  [ "$status" -eq "$STATUS_BAD_OPTION" ] || fail "$name --scale 9<LF>FAKE: status $status"
  said "$name: --scale needs an integer from 1 to 8, not '9\\x0AFAKE'" "$name --scale"
done
"$program" --flow-control $'none\r' >/dev/null 2>"$work/err"
said "mtfsimul: --flow-control takes rtscts, xonxoff or none, not 'none\\x0D'" "--flow-control"
"$program" --headless - --printer $'/no\nsuch/out.prn' </dev/null >/dev/null 2>"$work/err"
said "mtfsimul: --printer '/no\\x0Asuch/out.prn': there is no directory '/no\\x0Asuch'" "--printer"
"$program" $'--sc\nale' 2 >/dev/null 2>"$work/err"
said "mtfsimul: unknown option '--sc\\x0Aale' (try --help)" "an unknown option"

# A script file and a trace file the program cannot use.
"$program" --headless $'no\nscript.txt' >/dev/null 2>"$work/err"
[ $? -eq "$STATUS_SCRIPT_REFUSED" ] || fail "a missing script was not refused"
said "mtfsimul: cannot read script 'no\\x0Ascript.txt': No such file or directory" "a missing script"
mkdir "$work/trace"
(cd "$work/trace" && echo 'ESC RETURN RETURN' | "$program" --headless - --trace $'no\nsuch/t.txt' >/dev/null 2>"$work/err")
said "mtfsimul: --trace needs a file name it can write, not 'no\\x0Asuch/t.txt'" "--trace"

# Script tokens: a quoted text cut by its line's end, a key name with an escape byte in it.
run_headless "$work" $'RETURN "1.5\n2"'
[ $? -eq "$STATUS_SCRIPT_REFUSED" ] || fail "a text over two lines was not refused"
said "mtfsimul: script:1: unterminated quote '\"1.5'" "a text over two lines"
run_headless "$work" $'ESC\nRE\eTURN'
said "mtfsimul: script:2: unknown token 'RE\\x1BTURN'" "a key with an escape byte"
run_headless "$work" $'"a\eb"'
said "mtfsimul: script:1: control character in \"a\\x1Bb\"" "a text with an escape byte"

# --settings: a line feed is part of the name; the settings screen records into that file, and a
# record it cannot make is said on the screen, not on standard error.
save='DOWN DOWN DOWN DOWN RETURN DOWN RETURN HOME "3.75" RETURN DOWN DOWN RETURN ESC RETURN RETURN'
run_headless "$work" "$save" --settings "$work/"$'my\nsettings.DEF'
status=$?
[ "$status" -eq "$STATUS_PROGRAM_ENDED" ] || fail "a run with --settings my<LF>settings.DEF ended with status $status: $(cat "$work/err")"
[ ! -s "$work/err" ] || fail "--settings my<LF>settings.DEF: $(cat "$work/err")"
grep -q '^ 3.75' "$work/"$'my\nsettings.DEF' || fail "the settings were not recorded under the name with a line feed"
run_headless "$work" "$save" --settings "$work/"$'no\nsuch/MTFSIMUL.DEF'
status=$?
[ "$status" -eq "$STATUS_PROGRAM_ENDED" ] || fail "a settings file it cannot make: status $status: $(cat "$work/err")"
[ ! -s "$work/err" ] || fail "a settings file it cannot make: $(cat "$work/err")"

# prnview: an unknown option, a file it cannot read, one that is no printout, pages it cannot write.
"$viewer" $'--bad\nvalue' >/dev/null 2>"$work/err"
[ $? -eq "$PRNVIEW_USAGE" ] || fail "prnview --bad<LF>value did not end with status 2"
said "prnview: unknown option '--bad\\x0Avalue' (try --help; a file name may start with ./)" "prnview --bad<LF>value"
"$viewer" "$work/"$'no\nsuch.prn' >/dev/null 2>"$work/err"
[ $? -eq "$PRNVIEW_FAILED" ] || fail "prnview on a missing file did not end with status 1"
said "prnview: cannot read '$work/no\\x0Asuch.prn': No such file or directory" "prnview on a missing file"
printf '\033S' >"$work/"$'cut\nshort.prn'
"$viewer" "$work/"$'cut\nshort.prn' >/dev/null 2>"$work/err"
[ $? -eq "$PRNVIEW_FAILED" ] || fail "prnview on a cut file did not end with status 1"
[ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "^prnview: '$work/cut\\\\x0Ashort.prn': not a printout this viewer can show: " "$work/err" ||
  fail "prnview on a cut file: $(cat "$work/err")"
printf '\033S0001\001\f' >"$work/page.prn"
"$viewer" "$work/page.prn" "$work/"$'no\nsuch/page' >/dev/null 2>"$work/err"
[ $? -eq "$PRNVIEW_FAILED" ] || fail "prnview into a missing directory did not end with status 1"
said "prnview: cannot write '$work/no\\x0Asuch/page-1.png': No such file or directory" "prnview into a missing directory"
echo "one-line refusals: ok"
