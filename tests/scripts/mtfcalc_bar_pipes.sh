#!/usr/bin/env bash
# The bar commands through real pipes: a target of known MTF written by mtfcalc target, its groups
# read by mtfcalc bars and piped as they stand into ctf2mtf --input - (frequency and contrast
# first, the metadata in # lines) and into bar-mtf --input - (its columns by name).
set -uo pipefail
bin_dir="$1"
# shellcheck source=script_test_setup.bash
source "$(dirname "$0")/script_test_setup.bash"
mtfcalc="$bin_dir/mtfcalc"

groups=(--group 4:3:0 --group 6:5:90 --group 8:7:7 --group 11:3:45 --group 15:5:-12)
"$mtfcalc" target "$work/t.tif" --pitch 0.01 --model sech:a=0.06,b=3 --size 1200x800 --noise 0.005 \
  "${groups[@]}" >"$work/drawn.csv" 2>"$work/err" || fail "target: $(cat "$work/err")"
"$mtfcalc" bars "$work/t.tif" >"$work/bars.csv" 2>"$work/err" || fail "bars: $(cat "$work/err")"
[ "$(grep -vc '^#' "$work/bars.csv")" -eq 6 ] || fail "bars found other than the 5 groups drawn: $(cat "$work/bars.csv")"

"$mtfcalc" bars "$work/t.tif" | "$mtfcalc" ctf2mtf --input - >"$work/mtf.csv" 2>"$work/err" ||
  fail "bars | ctf2mtf: $(cat "$work/err")"
# ctf2mtf's measured column is bars' contrast, row for row.
diff <(grep -v '^#' "$work/bars.csv" | tail -n +2 | cut -d, -f1,2) <(tail -n +2 "$work/mtf.csv" | cut -d, -f1,2) ||
  fail "ctf2mtf did not read bars' frequency and contrast"

"$mtfcalc" bars "$work/t.tif" | "$mtfcalc" bar-mtf --input - --method coltman --replicates 20 >"$work/bar_mtf.csv" \
  2>"$work/err" || fail "bars | bar-mtf: $(cat "$work/err")"
[ "$(grep -c '^coltman,' "$work/bar_mtf.csv")" -eq 5 ] || fail "bar-mtf gave other than 5 rows: $(cat "$work/bar_mtf.csv")"
# bar-mtf's frequency, bars and measured contrast are bars' (the contrast up to its rounding).
paste -d, <(grep -v '^#' "$work/bars.csv" | tail -n +2 | cut -d, -f1,4,2) \
  <(grep '^coltman,' "$work/bar_mtf.csv" | cut -d, -f2-4) |
  awk -F, '$1 != $4 || $3 != $5 || ($2 - $6) > 1e-12 || ($6 - $2) > 1e-12 { bad = 1; print } END { exit bad }' ||
  fail "bar-mtf did not read bars' frequency, bars and contrast"
"$mtfcalc" bars "$work/t.tif" | "$mtfcalc" bar-mtf --input - --replicates 20 >"$work/fit.csv" 2>"$work/err" ||
  fail "bars | bar-mtf --method fit: $(cat "$work/err")"
grep -q '^# fitted: sech.a = 0.0' "$work/fit.csv" || fail "bar-mtf's fit: $(head -3 "$work/fit.csv")"
echo "bar pipes: ok"
