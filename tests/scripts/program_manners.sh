#!/usr/bin/env bash
# What a user meets first at the four programs: --version prints the version of this build (with
# its commit when built from a checkout; optiwav, the version 2.0 program, says 2.0) and ends with
# status 0; prnview --help prints its usage;
# every line on standard error starts with the program's name; without a display the window
# programs say so in one line that points to --headless, and nothing of the libraries before it.
set -uo pipefail
bin_dir="$1"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=script_test_setup.bash
source "$(dirname "$0")/script_test_setup.bash"

# every_line_named NAME WHAT: each line of $work/err starts with "NAME: ".
every_line_named() {
  local name="$1" what="$2"
  [ -s "$work/err" ] || fail "$what: nothing on standard error"
  if grep -v "^$name: " "$work/err" >"$work/unnamed"; then
    fail "$what: lines without '$name: ': $(head -3 "$work/unnamed")"
  fi
}

versions=()
for name in mtfsimul optiwav mtfcalc prnview; do
  out=$(timeout 20 "$bin_dir/$name" --version 2>"$work/err")
  status=$?
  [ "$status" -eq 0 ] || fail "$name --version ended with status $status"
  [ ! -s "$work/err" ] || fail "$name --version wrote on standard error: $(cat "$work/err")"
  [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "$name --version: not one line: $out"
  [[ "$out" =~ ^$name\ ([0-9]+(\.[0-9]+)+)(\ \(git\ ([A-Za-z0-9._+-]+)\))?$ ]] ||
    fail "$name --version: '$out'"
  version="${out#"$name "}"
  if [ "$name" = optiwav ]; then
    [ "${BASH_REMATCH[1]}" = "2.0" ] || fail "optiwav --version: '$out', not version 2.0"
    version="${version#2.0}"
  else
    version="${version#"${BASH_REMATCH[1]}"}"
    mtfsimul_version="${mtfsimul_version:-${BASH_REMATCH[1]}}"
  fi
  versions+=("$version")
  commit="${BASH_REMATCH[4]}"
  if [ -e "$source_dir/.git" ] && command -v git >/dev/null; then
    [ -n "$commit" ] || fail "$name --version names no commit, but the sources are a checkout: '$out'"
    hash="${commit%-dirty}"
    hash="${hash##*-g}"
    git -C "$source_dir" cat-file -e "$hash^{commit}" 2>/dev/null ||
      fail "$name --version: '$hash' is no commit of $source_dir"
  fi
done
# The same commit everywhere, and the project's version beside optiwav's 2.0.
for v in "${versions[@]}"; do
  [ "$v" = "${versions[0]}" ] || fail "the programs name different builds: ${versions[*]}"
done
project_version=$(sed -n 's/^project(mtfsimul VERSION \([0-9.]*\) .*/\1/p' "$source_dir/CMakeLists.txt")
[ "$mtfsimul_version" = "$project_version" ] ||
  fail "mtfsimul --version says $mtfsimul_version, the project is $project_version"

# prnview: --help is no file name; an unknown option is one line and status 2.
out=$(timeout 20 "$bin_dir/prnview" --help 2>"$work/err")
status=$?
[ "$status" -eq 0 ] || fail "prnview --help ended with status $status: $(cat "$work/err")"
[ ! -s "$work/err" ] || fail "prnview --help wrote on standard error: $(cat "$work/err")"
grep -q "^usage: prnview FILE \[PREFIX\]" <<<"$out" || fail "prnview --help: $out"
grep -q -- "--version" <<<"$out" || fail "prnview --help does not mention --version"
for args in "--bogus" "" "a b c"; do
  # shellcheck disable=SC2086
  timeout 20 "$bin_dir/prnview" $args >/dev/null 2>"$work/err"
  status=$?
  [ "$status" -eq "$PRNVIEW_USAGE" ] || fail "prnview '$args' ended with status $status, not 2"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "prnview '$args': not one line: $(cat "$work/err")"
  every_line_named prnview "prnview '$args'"
done
grep -q -- "--version" <<<"$(timeout 20 "$bin_dir/mtfsimul" --help)" || fail "mtfsimul --help does not mention --version"

# The headless runner's and the ports' lines name the program.
for name in mtfsimul optiwav; do
  program="$bin_dir/$name"
  run_headless "$work" 'F0'
  [ $? -eq "$STATUS_SCRIPT_REFUSED" ] || fail "$name: a script with F0 was not refused"
  grep -qxF "$name: script:1: unknown token 'F0'" "$work/err" || fail "$name: the refused script: $(cat "$work/err")"
  (cd "$work" && timeout 20 "$program" --headless "$work/missing.txt" >/dev/null 2>"$work/err")
  [ $? -eq "$STATUS_SCRIPT_REFUSED" ] || fail "$name: a missing script was not refused"
  grep -q "^$name: cannot read script '$work/missing.txt'" "$work/err" || fail "$name: missing script: $(cat "$work/err")"
  run_headless "$work" 'ESC'
  every_line_named "$name" "$name: a used-up script"
done
program="$bin_dir/mtfsimul"
mkdir "$work/jobs"
run_headless "$work/jobs" 'COPY ESC RETURN RETURN'
every_line_named mtfsimul "a saved hard copy"
grep -q "^mtfsimul: .*\.prn" "$work/err" || fail "the saved hard copy is not named: $(cat "$work/err")"
run_headless "$work" 'COPY ESC RETURN RETURN' --printer "$work/no/such/dir/copy.prn"
every_line_named mtfsimul "a failed hard copy"

# No display: one line of ours, status 1, whatever the display libraries would have said.
for name in mtfsimul optiwav; do
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER \
    timeout 20 "$bin_dir/$name" --settings "$work/MTFSIMUL.DEF" >/dev/null 2>"$work/err" </dev/null
  status=$?
  [ "$status" -eq 1 ] || [ "$status" -eq 2 ] || fail "$name without a display ended with status $status"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$name without a display: not one line: $(cat "$work/err")"
  every_line_named "$name" "$name without a display"
  grep -q -- "--headless" "$work/err" || fail "$name without a display does not point to --headless: $(cat "$work/err")"
done
echo "program manners: ok"
