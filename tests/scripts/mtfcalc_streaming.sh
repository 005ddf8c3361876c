#!/usr/bin/env bash
# mtfcalc's sech curves past a million points: 10^7 samples of the 25-term reconstruction written
# in flat memory (the peak resident size by GNU time, at most 64 MiB), a row a sample up to the
# last frequency, --max-error the largest |coltman - model| of those rows, and progress lines, if
# any, of the known form on standard error.
set -uo pipefail
bin_dir="$1"
calc="$bin_dir/mtfcalc"
# shellcheck source=script_test_setup.bash
source "$(dirname "$0")/script_test_setup.bash"

points=10000000
args=(coltman --terms 25 --normalise --a 0.2 --b 1.5 --from 0 --to 20 --points "$points")
# The rows' count, last frequency and largest error, read as they stream by.
timeout 300 /usr/bin/time -f '%M' -o "$work/peak" "$calc" "${args[@]}" 2>"$work/err" |
  awk -F, 'NR > 1 { d = $3 - $2; if (d < 0) d = -d; if (d > most) most = d; last = $1; rows++ }
           END { printf "%d %s %.17g\n", rows, last, most }' >"$work/seen" ||
  fail "the run of $points points failed: $(cat "$work/err")"
read -r rows last most <"$work/seen"
[ "$rows" -eq "$points" ] || fail "$rows rows for $points points"
[ "$last" = "20" ] || fail "the last row's frequency is $last"
peak_kib=$(cat "$work/peak")
# A sanitizer build keeps freed memory in quarantine: there only the rows are checked.
calc_libraries=$(ldd "$calc")
if [[ "$calc_libraries" != *libasan* ]]; then
  [ "$peak_kib" -le 65536 ] || fail "peak resident size $peak_kib KiB for $points points"
fi
if [ -s "$work/err" ]; then
  grep -vqE "^mtfcalc: coltman: [0-9]+ of $points points done$" "$work/err" && fail "progress: $(cat "$work/err")"
  tail -1 "$work/err" | grep -qx "mtfcalc: coltman: $points of $points points done" ||
    fail "last progress line: $(tail -1 "$work/err")"
fi

timeout 300 "$calc" "${args[@]}" --max-error >"$work/max" 2>/dev/null || fail "--max-error failed"
awk -v most="$most" '{ exit !($1 == most + 0) }' "$work/max" || fail "--max-error $(cat "$work/max") against the rows' $most"
echo "mtfcalc streaming: ok ($points rows, peak $peak_kib KiB, $(wc -l <"$work/err") progress lines)"
