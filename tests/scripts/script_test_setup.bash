# Set-up shared by the whole-program script tests, sourced after `set -uo pipefail`: the exit
# statuses by name, a scratch directory $work removed at the exit, fail MESSAGE, and run_headless
# for the tests that drive $program with a key script.

# mtfsimul and optiwav: frontend/headless/headless_runner.h, frontend/platform_options.h.
# shellcheck disable=SC2034
readonly STATUS_PROGRAM_ENDED=0 STATUS_INTERNAL_ERROR=1 STATUS_BAD_OPTION=2 STATUS_SCRIPT_REFUSED=2 \
  STATUS_SCRIPT_USED_UP=3 STATUS_FILE_NOT_WRITTEN=4
# mtfcalc (src/mtfcalc/mtfcalc_command.h) and prnview (apps/prnview.cpp).
# shellcheck disable=SC2034
readonly MTFCALC_DONE=0 MTFCALC_BAD_ARGUMENTS=2 MTFCALC_CANNOT_FIT=3 \
  PRNVIEW_WRITTEN=0 PRNVIEW_FAILED=1 PRNVIEW_USAGE=2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The edition comes from the command line alone: not from the caller's MTFSIMUL_LANG, nor from a
# choice kept in the caller's configuration directory.
unset MTFSIMUL_LANG
export XDG_CONFIG_HOME="$work/config"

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

# only_job_file KEYS EXT: KEYS run without --printer in the new directory $work/jobs must end
# with status 0 and leave exactly one job file *.EXT there, named on standard error; sets $job.
only_job_file() {
  local keys="$1" ext="$2"
  mkdir "$work/jobs"
  run_headless "$work/jobs" "$keys"
  local status=$?
  [ "$status" -eq "$STATUS_PROGRAM_ENDED" ] || fail "the run without --printer ended with status $status: $(cat "$work/err")"
  local jobs=("$work"/jobs/*."$ext")
  [ "${#jobs[@]}" -eq 1 ] && [ -f "${jobs[0]}" ] || fail "not one .$ext job file: $(ls -A "$work/jobs")"
  job="${jobs[0]}"
  grep -qF "$(basename "$job")" "$work/err" || fail "the job file is not named on standard error"
}
