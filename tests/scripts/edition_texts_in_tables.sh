#!/usr/bin/env bash
# Every Japanese text the screens show stands in a text table of both editions
# (device/device_texts.h, ui/ui_texts.h, screens/screen_texts.h, shell/shell_texts.h, and the menu
# rows of shell/main_menu.h and screens/computation_kinds.h): no string literal with a character
# beyond ASCII anywhere else in the layers that draw, so no screen text can miss its English
# one. And every text of a table is in its kAll list, which the table test goes through.
set -uo pipefail
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=script_test_setup.bash
source "$(dirname "$0")/script_test_setup.bash"

cd "$source_dir/src" || fail "no $source_dir/src"
tables='^(device/device_texts\.h|ui/ui_texts\.h|screens/screen_texts\.h|shell/shell_texts\.h|shell/main_menu\.h|screens/computation_kinds\.h)$'
ls device/*.[ch]* ui/*.[ch]* graph/*.[ch]* screens/*.[ch]* shell/*.[ch]* | grep -vE "$tables" >"$work/files"
[ -s "$work/files" ] || fail "no sources found"
# Comments removed, then a quoted text holding a byte of 80h or above.
while read -r file; do
  sed -e 's|//.*$||' "$file" | LC_ALL=C grep -nE '"[^"]*[^ -~	][^"]*"' | sed "s|^|$file:|"
done <"$work/files" >"$work/found"
[ ! -s "$work/found" ] || fail "screen texts outside the edition tables: $(cat "$work/found")"

for table in device/device_texts.h ui/ui_texts.h screens/screen_texts.h shell/shell_texts.h; do
  defined=$(grep -oE 'inline constexpr (text::)?edition_text k[A-Za-z0-9]+' "$table" | awk '{print $4}' | sort)
  listed=$(sed -n '/kAll{/,/};/p' "$table" | grep -oE '&k[A-Za-z0-9]+' | tr -d '&' | sort)
  [ -n "$defined" ] || fail "$table: no texts found"
  [ "$defined" = "$listed" ] || fail "$table: kAll lists $(echo $listed) but the table has $(echo $defined)"
done
echo "edition texts: ok"
