#!/usr/bin/env bash
# The printer port against targets that fail it, through the whole program: a FIFO nobody reads
# fails the job at once, a reader that goes away (--printer /dev/stdout | head) fails it without
# ending the program; each is reported on row 20 and in one stderr line, and the exit still
# works. Every run is bounded.
set -uo pipefail
bin_dir="$1"
program="$bin_dir/mtfsimul"
# shellcheck source=script_test_setup.bash
source "$(dirname "$0")/script_test_setup.bash"

# COPY on the main menu, the screen's text after it, then the exit.
script="COPY text $work/screen.txt ESC RETURN RETURN"

mkfifo "$work/plotter"
start=$SECONDS
(cd "$work" && printf '%s\n' "$script" |
  timeout 30 "$program" --headless - --settings "$work/MTFSIMUL.DEF" --printer "$work/plotter" >/dev/null 2>"$work/err")
status=$?
[ "$status" -eq "$STATUS_PROGRAM_ENDED" ] || fail "a FIFO nobody reads: status $status: $(cat "$work/err")"
[ $((SECONDS - start)) -lt 10 ] || fail "a FIFO nobody reads held the program $((SECONDS - start)) s"
grep -q "^プリンタ出力不能" "$work/screen.txt" || fail "a FIFO nobody reads: row 20 $(tail -1 "$work/screen.txt")"
[ "$(cat "$work/err")" = "mtfsimul: printer port: nothing reads the FIFO '$work/plotter' (the job was not delivered)" ] ||
  fail "a FIFO nobody reads: $(cat "$work/err")"

# The reader takes 100 bytes of the hard copy and goes: without SIGPIPE ignored the program
# would end with status 141 and say nothing.
cd "$work" || fail "no $work"
printf '%s\n' "$script" |
  timeout 30 "$program" --headless - --settings "$work/MTFSIMUL.DEF" --printer /dev/stdout 2>"$work/err" |
  head -c 100 >"$work/head"
statuses=("${PIPESTATUS[@]}")
cd / || fail "no /"
[ "${statuses[1]}" -eq "$STATUS_PROGRAM_ENDED" ] || fail "a reader that goes away: status ${statuses[1]}: $(cat "$work/err")"
[ "$(wc -c <"$work/head")" -eq 100 ] || fail "the reader got $(wc -c <"$work/head") bytes"
grep -q "^プリンタ出力不能" "$work/screen.txt" || fail "a reader that goes away: row 20 $(tail -1 "$work/screen.txt")"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "a reader that goes away: not one line: $(cat "$work/err")"
grep -q "^mtfsimul: printer port: the reader of '/dev/stdout' went away after " "$work/err" ||
  fail "a reader that goes away: $(cat "$work/err")"
echo "printer port faults: ok"
