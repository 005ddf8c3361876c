#!/usr/bin/env bash
# The manual pages of the four programs: each formats without a warning at the widths a terminal
# has, and mtfsimul(1)'s key table runs from its head row to COPY without a blank row at any of
# them. Skips (77) without groff.
set -uo pipefail
pages="$(dirname "$0")/../../packaging/man"
# shellcheck source=script_test_setup.bash
source "$(dirname "$0")/script_test_setup.bash"
command -v groff >/dev/null 2>&1 || { echo "skip: groff is not installed"; exit 77; }

for program in mtfsimul optiwav mtfcalc prnview; do
  page="$pages/$program.1"
  [ -s "$page" ] || fail "no manual page $page"
  for width in 60 80 100 132 200; do
    LC_ALL=C.UTF-8 groff -t -man -Tutf8 -P-cbou -ww -rLL="${width}n" "$page" >"$work/out" 2>"$work/err"
    [ ! -s "$work/err" ] || fail "$program.1 at $width columns: $(cat "$work/err")"
    grep -q "^NAME" "$work/out" || fail "$program.1 at $width columns has no NAME section"
    if [ "$program" = mtfsimul ]; then
      sed -n '/^ *Machine key  *PC key$/,/^ *COPY  *F12, Print Screen$/p' "$work/out" >"$work/keys"
      [ "$(wc -l <"$work/keys")" -eq 14 ] || fail "mtfsimul.1's key table at $width columns: $(cat "$work/keys")"
      grep -q '^ *$' "$work/keys" && fail "a blank row in mtfsimul.1's key table at $width columns"
    fi
  done
done
echo "manual pages: ok"
