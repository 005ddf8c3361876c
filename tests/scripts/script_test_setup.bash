# Set-up shared by the whole-program script tests, sourced after `set -uo pipefail`: a scratch
# directory $work removed at the exit, fail MESSAGE, and run_headless for the tests that drive
# $program with a key script.

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

# run_headless DIR KEYS [OPTION...]: $program (set by the sourcing script) run headless in DIR
# on the key script KEYS, its settings in $work, standard error in $work/err; returns the
# program's exit status.
# shellcheck disable=SC2154
run_headless() {
  local dir="$1" keys="$2"
  shift 2
  (cd "$dir" && printf '%s\n' "$keys" |
    "$program" --headless - --settings "$work/MTFSIMUL.DEF" "$@" >/dev/null 2>"$work/err")
}
