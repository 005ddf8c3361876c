#!/usr/bin/env bash
# prnview within bounds, whatever it is given: an endless input (/dev/zero), a huge sparse file
# and a FIFO without a writer are refused at once in one line; a long run of unknown bytes is
# named once; a file of many pages writes the first 100 and says so once; the worst files it
# takes fit in 200 MB of address space. Every run is bounded by `timeout`.
set -uo pipefail
bin_dir="$1"
program="$bin_dir/mtfsimul"
viewer="$bin_dir/prnview"
# shellcheck source=script_test_setup.bash
source "$(dirname "$0")/script_test_setup.bash"

# view FILE [PREFIX]: prnview under a time limit, standard output in $work/out and standard
# error in $work/err; returns its status (124 when it ran out of time).
view() {
  timeout 20 "$viewer" "$@" >"$work/out" 2>"$work/err"
}
one_line() {
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$1: not one line on standard error: $(head -c 600 "$work/err")"
}

# A real hard copy of the main menu, to put pages in the files below.
run_headless "$work" 'COPY ESC RETURN RETURN' --printer "$work/copy.prn"
[ -s "$work/copy.prn" ] || fail "no hard copy to work with: $(cat "$work/err")"

view /dev/zero
status=$?
[ "$status" -eq "$PRNVIEW_FAILED" ] || fail "/dev/zero: status $status, not 1"
one_line /dev/zero
grep -q "^prnview: '/dev/zero': larger than 4194304 bytes, far beyond a screen hard copy" "$work/err" ||
  fail "/dev/zero: $(cat "$work/err")"

# A terabyte of holes: refused by its size; reading it would outlast the time limit by hours.
truncate -s 1T "$work/sparse.prn" || fail "cannot make a sparse file in $work"
view "$work/sparse.prn"
status=$?
[ "$status" -eq "$PRNVIEW_FAILED" ] || fail "a 1 TB file: status $status, not 1"
one_line "a 1 TB file"
grep -q "^prnview: '$work/sparse.prn': larger than" "$work/err" || fail "a 1 TB file: $(cat "$work/err")"

mkfifo "$work/fifo.prn"
view "$work/fifo.prn"
status=$?
[ "$status" -eq "$PRNVIEW_FAILED" ] || fail "a FIFO without a writer: status $status, not 1"
one_line "a FIFO without a writer"

# A megabyte of an unknown control byte before the copy: one line, and the page.
{ head -c 1048576 /dev/zero | tr '\0' '\001'; cat "$work/copy.prn"; } >"$work/ones.prn"
view "$work/ones.prn" "$work/ones"
status=$?
[ "$status" -eq "$PRNVIEW_WRITTEN" ] || fail "a run of unknown bytes: status $status: $(head -c 600 "$work/err")"
one_line "a run of unknown bytes"
grep -qxF "prnview: '$work/ones.prn': unknown bytes skipped at offset 0: 01 01 01 01 01 01 01 01 ... (1048576 bytes)" \
  "$work/err" || fail "a run of unknown bytes: $(cat "$work/err")"
[ -f "$work/ones-1.png" ] || fail "no page after a run of unknown bytes"

# 150 small pages: the first 100 written, one line for the rest.
for _ in $(seq 150); do printf '\033S0001\001\f'; done >"$work/many.prn"
mkdir "$work/many"
view "$work/many.prn" "$work/many/page"
status=$?
[ "$status" -eq "$PRNVIEW_WRITTEN" ] || fail "150 pages: status $status: $(cat "$work/err")"
one_line "150 pages"
grep -qxF "prnview: '$work/many.prn': only the first 100 pages are written; 50 more are not" "$work/err" ||
  fail "150 pages: $(cat "$work/err")"
pictures=$(find "$work/many" -name 'page-*.png' | wc -l)
[ "$pictures" -eq 100 ] || fail "150 pages: $pictures pictures"
[ -f "$work/many/page-100.png" ] && [ ! -e "$work/many/page-101.png" ] || fail "150 pages: not pages 1 to 100"

# The largest files it reads, made of what costs it most (unknown bytes, empty bands, tiny
# pages, whole copies), in bounded memory. A sanitizer build reserves far more address space.
head -c $((4194304 - $(wc -c <"$work/copy.prn"))) /dev/zero | tr '\0' '\002' >"$work/big-ones.prn"
cat "$work/copy.prn" >>"$work/big-ones.prn"
copies=$((4194304 / $(wc -c <"$work/copy.prn")))
for _ in $(seq "$copies"); do cat "$work/copy.prn"; done >"$work/big-copies.prn"
for _ in $(seq 524288); do printf '\033S0001\001\f'; done >"$work/big-pages.prn"
mkdir "$work/big"
# Read whole before it is searched (grep -q under pipefail could see ldd killed by SIGPIPE).
viewer_libraries=$(ldd "$viewer")
for big in big-ones big-copies big-pages; do
  [ "$(wc -c <"$work/$big.prn")" -le 4194304 ] || fail "$big.prn is larger than the limit"
  if [[ "$viewer_libraries" == *libasan* ]]; then
    timeout 60 "$viewer" "$work/$big.prn" "$work/big/$big" >/dev/null 2>"$work/err"
  else
    (ulimit -v 204800 && timeout 60 "$viewer" "$work/$big.prn" "$work/big/$big" >/dev/null 2>"$work/err")
  fi
  status=$?
  [ "$status" -eq "$PRNVIEW_WRITTEN" ] || fail "$big: status $status: $(head -c 600 "$work/err")"
  [ "$(wc -l <"$work/err")" -le 2 ] || fail "$big: $(wc -l <"$work/err") lines on standard error"
  rm -f "$work"/big/*
done
echo "prnview bounds: ok"
