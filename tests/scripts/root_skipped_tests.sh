#!/usr/bin/env bash
# The tests that skip themselves as root, where the superuser's privilege would pass them (a
# read-only file or directory it may write all the same), run here as nobody when the tests run
# as root (as in CI): each test program a copy in a scratch directory of nobody's, the tests
# picked by their `geteuid() == 0) GTEST_SKIP` in tests/. The check fails when one of them fails
# or skips. Not root: the test programs have run these tests themselves (status 77).
set -uo pipefail
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
build_dir="${2:?usage: root_skipped_tests.sh BIN_DIR BUILD_DIR}"
# shellcheck source=script_test_setup.bash
source "$(dirname "$0")/script_test_setup.bash"

[ "$(id -u)" -eq 0 ] || { echo "not root: the test programs ran these tests themselves"; exit 77; }
command -v setpriv >/dev/null || fail "no setpriv to run the tests as nobody"
uid=$(id -u nobody) || fail "no user nobody"
gid=$(id -g nobody) || fail "no group of nobody"

# "DIR Suite.Name" for each test of tests/DIR that skips as root: the TEST or TEST_F above the skip.
(cd "$source_dir/tests" && grep -lE 'geteuid\(\) == 0\) GTEST_SKIP' -- */*.cpp) >"$work/files"
[ -s "$work/files" ] || fail "no test in tests/ skips as root: nothing to run as nobody"
while read -r file; do
  awk -v dir="${file%%/*}" '
    /^TEST(_F)?\(/ { split($0, part, /[(,)[:space:]]+/); name = part[2] "." part[3] }
    /geteuid\(\) == 0\) GTEST_SKIP/ {
      if (name == "") { print FILENAME ":" FNR ": a skip as root outside a TEST or TEST_F" > "/dev/stderr"; exit 1 }
      print dir, name
    }' "$source_dir/tests/$file" >>"$work/tests" || fail "cannot tell which test $file skips"
done <"$work/files"

chmod 755 "$work"
status=0
while read -r dir; do
  names=$(awk -v dir="$dir" '$1 == dir { print $2 }' "$work/tests")
  count=$(echo "$names" | wc -l)
  scratch="$work/$dir"
  mkdir -p "$scratch/tmp"
  cp "$build_dir/tests/test_$dir" "$scratch/" || fail "no test program $build_dir/tests/test_$dir"
  chown -R "$uid:$gid" "$scratch"
  (cd "$scratch" && HOME="$scratch" TMPDIR="$scratch/tmp" TEST_TMPDIR="$scratch/tmp/" \
    setpriv --reuid="$uid" --regid="$gid" --clear-groups \
    "./test_$dir" --gtest_filter="$(echo "$names" | paste -sd:)") >"$work/out" 2>&1
  run_status=$?
  if [ "$run_status" -ne 0 ] || grep -q '^\[  SKIPPED \]' "$work/out" ||
     ! grep -qE "^\[  PASSED  \] $count tests?\.$" "$work/out"; then
    echo "test_$dir as nobody (status $run_status), expected $count passed: $(echo "$names" | paste -sd' ')"
    cat "$work/out"
    status=1
  else
    echo "test_$dir as nobody: $count passed ($(echo "$names" | paste -sd' '))"
  fi
done < <(cut -d' ' -f1 "$work/tests" | sort -u)
exit $status
