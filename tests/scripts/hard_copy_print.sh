#!/usr/bin/env bash
# COPY through the whole program and the page viewer: the hard copy goes to --printer FILE or
# to a .prn job file, prnview turns it into one PNG page of the screen's size, an unwritable
# target is reported and the program goes on, and prnview refuses what it cannot read.
set -uo pipefail
bin_dir="$1"
program="$bin_dir/mtfsimul"
viewer="$bin_dir/prnview"
# shellcheck source=script_test_setup.bash
source "$(dirname "$0")/script_test_setup.bash"

# Width and height of a PNG file, "W H".
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'
}

# COPY on the main menu, then the exit.
script='COPY ESC RETURN RETURN'

run_headless "$work" "$script" --printer "$work/copy.prn"
status=$?
[ "$status" -eq "$STATUS_PROGRAM_ENDED" ] || fail "the run with --printer ended with status $status: $(cat "$work/err")"
"$viewer" "$work/copy.prn" >"$work/out" 2>"$work/err" || fail "prnview refused the copy: $(cat "$work/err")"
[ -f "$work/copy-1.png" ] || fail "no copy-1.png: $(cat "$work/out")"
[ "$(png_size "$work/copy-1.png")" = "640 400" ] || fail "page of $(png_size "$work/copy-1.png") dots"
grep -qF "copy-1.png: page 1 (NEC PR, 640 x 400 dots)" "$work/out" || fail "prnview said: $(cat "$work/out")"
[ ! -s "$work/err" ] || fail "prnview complained: $(cat "$work/err")"

only_job_file "$script" prn
cmp -s "$work/copy.prn" "$job" || fail "the job file differs from the --printer file"
"$viewer" "$job" "$work/jobs/page" >/dev/null 2>&1 || fail "prnview refused the job file"
[ -f "$work/jobs/page-1.png" ] || fail "no page-1.png for the job file"

# An unwritable target (a directory): the message row says so after the copy, and the exit
# still works.
mkdir "$work/a-directory"
run_headless "$work" "COPY text $work/screen.txt ESC RETURN RETURN" --printer "$work/a-directory"
status=$?
[ "$status" -eq "$STATUS_PROGRAM_ENDED" ] || fail "the run with an unwritable target ended with status $status"
grep -q "^プリンタ出力不能" "$work/screen.txt" || fail "row 20 after the copy: $(tail -1 "$work/screen.txt")"
grep -qF "$work/a-directory" "$work/err" || fail "the reason does not name the target: $(cat "$work/err")"
# A file in a directory that does not exist is refused before the program starts.
run_headless "$work" "COPY ESC RETURN RETURN" --printer "$work/no/such/dir/copy.prn"
status=$?
[ "$status" -eq "$STATUS_BAD_OPTION" ] || fail "a printer file in a missing directory: status $status, not 2"
[ "$(cat "$work/err")" = "mtfsimul: --printer '$work/no/such/dir/copy.prn': there is no directory '$work/no/such/dir'" ] ||
  fail "a printer file in a missing directory: $(cat "$work/err")"

# What prnview refuses or steps over.
size=$(wc -c <"$work/copy.prn")
head -c $((size / 2)) "$work/copy.prn" >"$work/cut.prn"
printf '\033*\041\001\000\000\000\000\014' >"$work/garbled.prn"
: >"$work/empty.prn"
for bad in cut garbled empty; do
  "$viewer" "$work/$bad.prn" >/dev/null 2>"$work/err"
  status=$?
  [ "$status" -eq "$PRNVIEW_FAILED" ] || fail "prnview on $bad.prn ended with status $status, not 1"
  grep -q "^prnview: '$work/$bad.prn': not a printout this viewer can show: " "$work/err" ||
    fail "prnview on $bad.prn said: $(cat "$work/err")"
  [ ! -e "$work/$bad-1.png" ] || fail "prnview wrote a page for $bad.prn"
done
grep -q "cut short" <("$viewer" "$work/cut.prn" 2>&1) || fail "a cut file is not called cut short"
"$viewer" "$work/missing.prn" 2>"$work/err" >/dev/null
[ $? -eq "$PRNVIEW_FAILED" ] && grep -qF "cannot read '$work/missing.prn'" "$work/err" || fail "a missing file: $(cat "$work/err")"
"$viewer" >/dev/null 2>&1
[ $? -eq "$PRNVIEW_USAGE" ] || fail "prnview without a file did not end with status 2"
{ printf '\033z'; cat "$work/copy.prn"; } >"$work/odd.prn"
"$viewer" "$work/odd.prn" >/dev/null 2>"$work/err" || fail "prnview refused a copy after unknown bytes"
grep -qF "unknown bytes skipped at offset 0: 1B 7A" "$work/err" || fail "unknown bytes not named: $(cat "$work/err")"
echo "hard copy to printer and viewer: ok"
