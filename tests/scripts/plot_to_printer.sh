#!/usr/bin/env bash
# A Coltman plot through the whole program to the printer port: with --printer FILE the file,
# and without the option the job file in the working directory, holds exactly the golden stream.
set -uo pipefail
bin_dir="$1"
program="$bin_dir/mtfsimul"
golden="$(dirname "$0")/../golden/plot_coltman_a4_cs2.5.hpgl"
# shellcheck source=script_test_setup.bash
source "$(dirname "$0")/script_test_setup.bash"

# Item 3 with 4 terms normalised, item 4 to the parallel port, then the exit.
script='DOWN DOWN RETURN HOME "4" RETURN RETURN DOWN RETURN DOWN DOWN RETURN ESC RETURN RETURN'

run_headless "$work" "$script" --printer "$work/plot.hpgl"
status=$?
[ "$status" -eq "$STATUS_PROGRAM_ENDED" ] || fail "the run with --printer ended with status $status: $(cat "$work/err")"
cmp -s "$golden" "$work/plot.hpgl" || fail "the --printer file differs from $golden"

only_job_file "$script" hpgl
cmp -s "$golden" "$job" || fail "the job file differs from $golden"
echo "plot to printer: ok"
