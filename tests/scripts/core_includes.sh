#!/usr/bin/env bash
# The numeric core includes only its own headers, the shared texts and system headers: nothing of
# the machine, the host side, the devices, graph, ui, the screens, the shell or the front ends,
# so that mtfcalc, the page and a later binding can use it alone.
set -uo pipefail
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
core="$source_dir/src/core"
# shellcheck source=script_test_setup.bash
source "$(dirname "$0")/script_test_setup.bash"

[ -d "$core" ] || fail "no $core"
ls "$core"/*.h "$core"/*.cpp >"$work/files" 2>/dev/null || fail "no sources in $core"
# Quoted includes other than core/ and text/, and the window and PNG libraries' headers.
grep -nE '^[[:space:]]*#[[:space:]]*include' $(cat "$work/files") >"$work/includes"
grep -vE '#[[:space:]]*include[[:space:]]*"(core|text)/' "$work/includes" | grep -E '"|<(SDL|png|emscripten)' >"$work/found"
[ ! -s "$work/found" ] || fail "the core includes outside itself: $(cat "$work/found")"
echo "core includes: ok"
