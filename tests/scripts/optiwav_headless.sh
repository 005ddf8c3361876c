#!/usr/bin/env bash
# optiwav as a user starts it: the platform options and exit statuses of mtfsimul, and the start
# graph plotted headless with RETURN only to a --printer file and to a plotter on a pty behind
# --serial1, both of which get exactly the golden stream.
# Usage: optiwav_headless.sh BIN_DIR BUILD_DIR
set -uo pipefail
bin_dir="$1"
program="$bin_dir/optiwav"
golden="$(dirname "$0")/../golden/optiwav_family_b5.hpgl"
# shellcheck source=script_test_setup.bash
source "$(dirname "$0")/script_test_setup.bash"

help=$("$program" --help) || fail "--help ended with status $?"
for option in --scale --headless --trace --printer --serial1 --serial2 --serial3 --help; do
  grep -q -- "$option" <<<"$help" || fail "--help does not mention $option"
done
"$program" --bogus >/dev/null 2>"$work/err"
status=$?
[ "$status" -eq "$STATUS_BAD_OPTION" ] || fail "a bad option ended with status $status, not 2"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "a bad option did not give one line: $(cat "$work/err")"

# A and B as they are, the parallel port, then ESC and the confirmation.
script='RETURN RETURN DOWN DOWN RETURN ESC RETURN'
(cd "$work" && printf '%s\n' "$script" |
  "$program" --headless - --printer "$work/plot.hpgl" --trace "$work/trace" >/dev/null 2>"$work/err")
status=$?
[ "$status" -eq "$STATUS_PROGRAM_ENDED" ] || fail "the plot run ended with status $status: $(cat "$work/err")"
[ "$(tail -n 1 "$work/trace")" = "exit 0" ] || fail "the trace does not end with exit 0: $(cat "$work/trace")"
cmp -s "$golden" "$work/plot.hpgl" || fail "the --printer file differs from $golden"

# The script used up while the program waits: status 3, and no file beside the run.
(cd "$work" && printf 'RETURN\n' | "$program" --headless - >/dev/null 2>&1)
status=$?
[ "$status" -eq "$STATUS_SCRIPT_USED_UP" ] || fail "a used-up script ended with status $status, not 3"
leftover=$(ls -A "$work" | grep -v -e '^err$' -e '^trace$' -e '^plot.hpgl$')
[ -z "$leftover" ] || fail "optiwav left files behind: $leftover"

# The same graph over RS-232C channel 1 to a pen plotter stand-in on a pty: the line check,
# then exactly the golden stream.
standin="$2/tests/plotter_standin"
[ -x "$standin" ] || fail "$standin not found"
coproc PLOTTER { exec "$standin" --record "$work/received"; }
read -r -t 10 slave <&"${PLOTTER[0]}" || fail "the plotter stand-in did not start"
# The line's waits are no key reads: the ESC typed ahead is read by the menu after the plot, and
# RETURN confirms the exit (status 0).
(cd "$work" && printf 'RETURN RETURN DOWN RETURN RETURN ESC RETURN\n' |
  "$program" --headless - --serial1 "$slave" >/dev/null 2>"$work/err")
status=$?
[ "$status" -eq "$STATUS_PROGRAM_ENDED" ] || fail "the run on channel 1 ended with status $status: $(cat "$work/err")"
printf 'IN;\rOC;\r' >"$work/expected"
cat "$golden" >>"$work/expected"
for _ in $(seq 1 50); do
  cmp -s "$work/expected" "$work/received" && break
  sleep 0.1
done
cmp -s "$work/expected" "$work/received" || fail "the plotter on channel 1 did not get the golden stream"
eval "exec ${PLOTTER[1]}>&-"
echo "optiwav headless: ok"
