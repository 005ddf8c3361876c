#!/usr/bin/env bash
# mtfsimul's platform options as a user meets them: --help lists them, a bad one ends with
# status 2 and one line, and a run that prints nothing leaves no job file behind.
set -uo pipefail
bin_dir="$1"
program="$bin_dir/mtfsimul"
# shellcheck source=script_test_setup.bash
source "$(dirname "$0")/script_test_setup.bash"

help=$("$program" --help) || fail "--help ended with status $?"
for option in --scale --headless --trace --printer --serial1 --serial2 --serial3 --flow-control \
  --machine-family --settings --help; do
  grep -q -- "$option" <<<"$help" || fail "--help does not mention $option"
done

for args in "--flow-control bogus" "--serial4 /dev/ttyS0" "--printer" "--machine-family 16mhz"; do
  # shellcheck disable=SC2086
  "$program" $args --headless - </dev/null >/dev/null 2>"$work/err"
  status=$?
  [ "$status" -eq "$STATUS_BAD_OPTION" ] || fail "'$args' ended with status $status, not 2"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "'$args' did not give one line: $(cat "$work/err")"
done

# ESC takes the bar to the exit item, RETURN asks, RETURN confirms.
run_headless "$work" 'ESC RETURN RETURN' --flow-control none --serial1 /dev/null --machine-family 8mhz
status=$?
[ "$status" -eq "$STATUS_PROGRAM_ENDED" ] || fail "a headless run with port options ended with status $status: $(cat "$work/err")"
leftover=$(ls -A "$work" | grep -v '^err$')
[ -z "$leftover" ] || fail "a run without printing left files: $leftover"
echo "platform options: ok"
