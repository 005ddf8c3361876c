#!/usr/bin/env bash
# mtfcalc's inputs as a user gives them: measured data on standard input (-), a file named
# without --input, and the limits of sweep and fit, with fit's progress on standard error when
# it runs longer than a second. Every run is bounded by timeout.
set -uo pipefail
bin_dir="$1"
calc="$bin_dir/mtfcalc"
# shellcheck source=script_test_setup.bash
source "$(dirname "$0")/script_test_setup.bash"

# The pipe of the guide: square's output read by ctf2mtf from standard input, as from a file.
timeout 60 "$calc" square --from 0.5 --to 12 --points 24 >"$work/square.csv" || fail "square failed"
timeout 60 "$calc" square --from 0.5 --to 12 --points 24 | timeout 30 "$calc" ctf2mtf --input - --column 3 >"$work/piped.csv" 2>"$work/err" ||
  fail "ctf2mtf --input - failed: $(cat "$work/err")"
timeout 60 "$calc" ctf2mtf --input "$work/square.csv" --column 3 >"$work/file.csv" || fail "ctf2mtf from the file failed"
cmp -s "$work/piped.csv" "$work/file.csv" || fail "standard input and the file give different rows"
[ "$(wc -l <"$work/piped.csv")" -eq 25 ] || fail "ctf2mtf --input - gave $(wc -l <"$work/piped.csv") lines"
timeout 30 "$calc" fit --input=- --column=3 <"$work/square.csv" >"$work/fit.csv" || fail "fit --input=- failed"
awk -F, 'NR == 2 { exit !($1 > 0.2999999 && $1 < 0.3000001) }' "$work/fit.csv" || fail "fit gave $(tail -1 "$work/fit.csv")"

# Bad data on standard input are named as such.
printf 'freq,ctf\n1,0.9\n2,0x1\n' | timeout 60 "$calc" ctf2mtf --input - >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq "$MTFCALC_BAD_ARGUMENTS" ] || fail "bad piped data ended with status $status"
[ "$(cat "$work/err")" = "mtfcalc: standard input:3:3: response '0x1' is not a decimal number (hexadecimal is not read)" ] ||
  fail "message: $(cat "$work/err")"

# A file name alone.
timeout 60 "$calc" ctf2mtf "$work/square.csv" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq "$MTFCALC_BAD_ARGUMENTS" ] || fail "a file without --input ended with status $status"
[ "$(cat "$work/err")" = "mtfcalc: $work/square.csv: not an option; did you mean --input $work/square.csv?" ] ||
  fail "message: $(cat "$work/err")"

# A sweep of 10^12 sums (about 12 hours) is refused at once; a fit of more points than it takes
# is refused with how far to thin them.
timeout 30 "$calc" sweep --a 0.0001:4:0.0001 --points 1000000 >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq "$MTFCALC_BAD_ARGUMENTS" ] || fail "the huge sweep ended with status $status"
grep -q '^mtfcalc: sweep: 1000000000000 series sums (1000000 points x 40000 (A, B) pairs x 25 terms), at most 1000000000' "$work/err" ||
  fail "message: $(cat "$work/err")"
awk 'BEGIN { for (i = 1; i <= 2000001; ++i) printf "%.6f,0.5\n", i * 0.000001 }' >"$work/many_points.csv"
timeout 30 "$calc" fit --input "$work/many_points.csv" --kind mtf >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq "$MTFCALC_BAD_ARGUMENTS" ] || fail "the fit of 2000001 points ended with status $status"
[ "$(cat "$work/err")" = "mtfcalc: fit: $work/many_points.csv: 2000001 measured points, at most 1000000; thin the data (keep one line in 3)" ] ||
  fail "message: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "output despite the refusal"

# A fit of many square-wave points: silent when it ends within a second, else progress lines
# every second and a last one when done, all on standard error. Reading the file (timed apart
# by ctf2mtf on it) is not part of the fit's second.
timeout 60 "$calc" square --from 0.001 --to 10 --points 20000 >"$work/many.csv" || fail "square failed"
started=$(date +%s%N)
timeout 60 "$calc" ctf2mtf --input "$work/many.csv" --column 3 --terms 0 >/dev/null || fail "ctf2mtf failed"
reading_ms=$((($(date +%s%N) - started) / 1000000))
started=$(date +%s%N)
timeout 60 "$calc" fit --input "$work/many.csv" --column 3 >"$work/out" 2>"$work/err" || fail "the long fit failed: $(cat "$work/err")"
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
[ "$(wc -l <"$work/out")" -eq 2 ] || fail "the long fit printed $(cat "$work/out")"
if [ -s "$work/err" ]; then
  grep -vqE '^mtfcalc: fit: 20000 points, [0-9]+ iterations done \(at most 500\)$' <(sed '$d' "$work/err") &&
    fail "progress: $(cat "$work/err")"
  tail -1 "$work/err" | grep -qE '^mtfcalc: fit: 20000 points, [0-9]+ iterations, done$' || fail "last line: $(tail -1 "$work/err")"
  [ "$elapsed_ms" -ge 1000 ] || fail "progress after $elapsed_ms ms"
elif [ $((elapsed_ms - reading_ms)) -ge 3000 ]; then
  fail "no progress in $elapsed_ms ms ($reading_ms ms of them reading)"
fi
echo "mtfcalc inputs: ok ($elapsed_ms ms fit, $(wc -l <"$work/err") progress lines)"
