#!/usr/bin/env bash
# The mtfcalc program as a user runs it: the model's square-wave response read back by ctf2mtf
# and fit, exit statuses 0, 2 and 3 with their one-line messages, and the usage on --help.
set -uo pipefail
bin_dir="$1"
calc="$bin_dir/mtfcalc"
# shellcheck source=script_test_setup.bash
source "$(dirname "$0")/script_test_setup.bash"

"$calc" square --a 0.3 --b 2 --from 0.5 --to 12 --points 24 >"$work/square.csv" || fail "square failed"
"$calc" ctf2mtf --input "$work/square.csv" --column 3 >"$work/mtf.csv" 2>"$work/err" ||
  fail "ctf2mtf failed: $(cat "$work/err")"
[ "$(head -1 "$work/mtf.csv")" = "freq,measured,mtf,terms_in_range" ] || fail "ctf2mtf header: $(head -1 "$work/mtf.csv")"
[ "$(wc -l <"$work/mtf.csv")" -eq 25 ] || fail "ctf2mtf gave $(wc -l <"$work/mtf.csv") lines"
"$calc" fit --input="$work/square.csv" --column=3 >"$work/fit.csv" || fail "fit failed"
awk -F, 'NR == 2 { exit !($1 > 0.2999999 && $1 < 0.3000001 && $2 > 1.999999 && $2 < 2.000001) }' "$work/fit.csv" ||
  fail "fit gave $(tail -1 "$work/fit.csv")"

printf 'freq,ctf\n1,0.9\n2,0.8x\n' >"$work/bad.csv"
"$calc" ctf2mtf --input "$work/bad.csv" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq "$MTFCALC_BAD_ARGUMENTS" ] || fail "a bad cell ended with status $status"
[ "$(cat "$work/err")" = "mtfcalc: $work/bad.csv:3:3: response '0.8x' is not a number" ] || fail "message: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "output despite the bad cell"

printf '1,0.5\n2,0.5\n3,0.5\n' >"$work/flat.csv"
"$calc" fit --input "$work/flat.csv" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq "$MTFCALC_CANNOT_FIT" ] || fail "unfittable data ended with status $status"
grep -q "^mtfcalc: fit: $work/flat.csv: cannot fit: " "$work/err" || fail "message: $(cat "$work/err")"

"$calc" --help >"$work/out" || fail "--help ended with status $?"
grep -q "^  sweep " "$work/out" || fail "--help lists no sweep"
"$calc" sweep --help >"$work/out" || fail "sweep --help ended with status $?"
grep -q "^usage: mtfcalc sweep" "$work/out" || fail "sweep --help: $(head -1 "$work/out")"
echo "mtfcalc binary: ok"
