#!/usr/bin/env bash
# The worst places for the programs' output, against the real binaries: standard output on
# /dev/full, a disk that fills (a 64 KiB tmpfs where one can be mounted, a file size limit
# otherwise), a file size limit during a plot, a hard copy and a settings save, a signal while a
# printer command takes its job or while a job is appended to a file, a printer command that
# leaves a process behind, and standard error that is a closed pipe or closed. None may report
# success for lost bytes, deliver a cut job as a whole one, leave a part file or a process, or
# end the program by a signal of its own making. The cases run in an order and with delays taken
# from a seed (MTF_PROBE_SEED, default 29), which a failure names.
set -uo pipefail
bin_dir="$1"
build_dir="${2:-$bin_dir/..}"
program="$bin_dir/mtfsimul"
mtfcalc="$bin_dir/mtfcalc"
viewer="$bin_dir/prnview"
# shellcheck source=script_test_setup.bash
source "$(dirname "$0")/script_test_setup.bash"
readonly MTFCALC_OUTPUT_NOT_WRITTEN=4
seed="${MTF_PROBE_SEED:-29}"
RANDOM=$seed
fail_seeded() { fail "(seed $seed) $*"; }

plot='DOWN DOWN RETURN HOME "4" RETURN RETURN DOWN RETURN DOWN DOWN RETURN'
quit='ESC RETURN RETURN'
copy='COPY'
save='DOWN DOWN DOWN DOWN RETURN DOWN RETURN HOME "3.75" RETURN DOWN DOWN RETURN'
measured="$(dirname "$0")/../fixtures/bar_target_coarse.csv"
[ -f "$measured" ] || measured=$(ls "$(dirname "$0")"/../fixtures/*.csv | head -1)

# 1. Standard output on /dev/full: one line saying so, and a status that is not success.
mtfcalc_cases=("model --points 3" "square" "coltman --terms 5" "table" "sweep --a 0.2:0.4:0.1"
  "ctf2mtf --input $measured" "fit --input $measured" "--help" "model --help" "help fit" "--version")
for k in $(shuf -i 0-$((${#mtfcalc_cases[@]} - 1)) --random-source=<(yes "$seed")); do
  # shellcheck disable=SC2086
  "$mtfcalc" ${mtfcalc_cases[$k]} >/dev/full 2>"$work/err"
  status=$?
  [ "$status" -eq "$MTFCALC_OUTPUT_NOT_WRITTEN" ] ||
    fail_seeded "mtfcalc ${mtfcalc_cases[$k]} > /dev/full: status $status: $(cat "$work/err")"
  [ "$(cat "$work/err")" = "mtfcalc: cannot write standard output: No space left on device" ] ||
    fail_seeded "mtfcalc ${mtfcalc_cases[$k]} > /dev/full said: $(cat "$work/err")"
done
for p in mtfsimul optiwav; do
  for option in --help --version; do
    "$bin_dir/$p" "$option" >/dev/full 2>"$work/err"
    status=$?
    [ "$status" -eq "$STATUS_FILE_NOT_WRITTEN" ] || fail "$p $option > /dev/full: status $status"
    [ "$(cat "$work/err")" = "$p: cannot write standard output: No space left on device" ] ||
      fail "$p $option > /dev/full said: $(cat "$work/err")"
  done
done
"$viewer" --help >/dev/full 2>"$work/err"
[ $? -eq "$PRNVIEW_FAILED" ] || fail "prnview --help > /dev/full reported success"
"$mtfcalc" model --points 3 >&- 2>"$work/err"
[ $? -eq "$MTFCALC_OUTPUT_NOT_WRITTEN" ] || fail "mtfcalc with standard output closed reported success"

# A hard copy to look at later (prnview's input) and the hard copy's size.
(cd "$work" && printf '%s\n' "$copy $quit" |
  "$program" --headless - --settings "$work/MTFSIMUL.DEF" --printer "$work/copy.prn" >/dev/null 2>"$work/err") ||
  fail "the hard copy run: $(cat "$work/err")"
"$viewer" "$work/copy.prn" "$work/page" >/dev/full 2>"$work/err"
[ $? -eq "$PRNVIEW_FAILED" ] || fail "prnview with its page lines on /dev/full reported success"

# 2. A disk that fills: a 64 KiB tmpfs (as root), else a file size limit of 64 KiB in its stead.
disk="$work/disk"
mkdir "$disk"
if mount -t tmpfs -o size=64k tmpfs "$disk" 2>/dev/null; then
  trap 'umount "$disk"; rm -rf "$work"' EXIT
  limit=() reason="No space left on device"
else
  limit=(64) reason="File too large"
fi
limited() {  # limited COMMAND...: with the file size limit of the stand-in, if there is one
  if [ ${#limit[@]} -gt 0 ]; then (ulimit -f "${limit[0]}" && "$@"); else "$@"; fi
}
points=$((500000 + RANDOM % 500001))
limited "$mtfcalc" model --points "$points" >"$disk/out.csv" 2>"$work/err"
status=$?
[ "$status" -eq "$MTFCALC_OUTPUT_NOT_WRITTEN" ] || fail_seeded "model --points $points on a full disk: status $status"
[ "$(cat "$work/err")" = "mtfcalc: cannot write standard output: $reason" ] ||
  fail_seeded "model on a full disk said: $(cat "$work/err")"
rm -f "$disk/out.csv"
# prnview's page on a disk with about 2 KiB left: no cut picture is left behind.
head -c $((62 * 1024)) /dev/zero >"$disk/filler" 2>/dev/null
[ ${#limit[@]} -gt 0 ] && limit=(2)
limited "$viewer" "$work/copy.prn" "$disk/page" >/dev/null 2>"$work/err"
[ $? -eq "$PRNVIEW_FAILED" ] || fail "prnview on a full disk: status not $PRNVIEW_FAILED"
[ -z "$(cd "$disk" && ls -A | grep -v '^filler$')" ] || fail "prnview on a full disk left $(ls -A "$disk")"
rm -f "$disk/filler"

# 3. A file size limit (20 KiB) during a plot to --printer FILE, a plot to the job files, a
# settings save (0): the job is reported and cut back, no job file or temporary file is left.
printf 'IN;\r' >"$work/plot.hpgl"
(cd "$work" && ulimit -f 20 && printf '%s\n' "$plot $quit" |
  "$program" --headless - --settings "$work/MTFSIMUL.DEF" --printer ./plot.hpgl >/dev/null 2>"$work/err")
status=$?
[ "$status" -eq "$STATUS_PROGRAM_ENDED" ] || fail "a plot beyond the file size limit: status $status"
[ "$(cat "$work/plot.hpgl")" = $'IN;\r' ] || fail "the limited plot file holds $(wc -c <"$work/plot.hpgl") bytes"
[ "$(cat "$work/err")" = "mtfsimul: printer port: cannot write './plot.hpgl': File too large; the job was cut off the file again" ] ||
  fail "a plot beyond the file size limit said: $(cat "$work/err")"
mkdir "$work/jobs"
(cd "$work/jobs" && ulimit -f 20 && printf '%s\n' "$plot $quit" |
  "$program" --headless - --settings "$work/MTFSIMUL.DEF" >/dev/null 2>"$work/err")
[ $? -eq "$STATUS_PROGRAM_ENDED" ] || fail "a job file beyond the file size limit ended the run"
[ -z "$(ls -A "$work/jobs")" ] || fail "a job file beyond the file size limit was left: $(ls -A "$work/jobs")"
mkdir "$work/settings"
(ulimit -f 0 && printf '%s\n' "$save $quit" |
  "$program" --headless - --settings "$work/settings/MTFSIMUL.DEF" --trace "/dev/null" >/dev/null 2>"$work/err")
[ $? -eq "$STATUS_PROGRAM_ENDED" ] || fail "a settings save under ulimit -f 0 ended the run: $(cat "$work/err")"
[ -z "$(ls -A "$work/settings")" ] || fail "a settings save under ulimit -f 0 left $(ls -A "$work/settings")"

# 4. TERM, INT or HUP while a printer command has its job: the command's group is ended before
# it could see its input end, so it never finishes a cut job (nor a whole one it never took).
start_background() {  # the program on keys, in the background with the usual signals; sets $pid
  printf '%s\n' "$1" >"$work/keys"
  shift
  (cd "$work" && exec env --default-signal=INT,TERM,HUP "$program" --headless "$work/keys" \
    --settings "$work/MTFSIMUL.DEF" "$@" >/dev/null 2>"$work/err") &
  pid=$!
}
running_in_group() {  # the processes of group $1 that still run (a zombie has ended already)
  ps -eo pgid=,stat=,args= | awk -v g="$1" '$1 == g && $2 !~ /^Z/'
}
for signal_name in $(printf '%s\n' TERM INT HUP | shuf --random-source=<(yes "$seed")); do
  rm -f "$work/cmd.pid" "$work/part.prn" "$work/whole"
  start_background "$copy $quit" --printer "|echo \$\$ >'$work/cmd.pid'; sleep 2; cat >'$work/part.prn' && touch '$work/whole'"
  for _ in $(seq 200); do [ -s "$work/cmd.pid" ] && break; sleep 0.05; done
  [ -s "$work/cmd.pid" ] || fail "the printer command never started"
  sleep "0.$((RANDOM % 4))"
  kill -s "$signal_name" "$pid"
  { wait "$pid"; } 2>/dev/null
  status=$?
  [ "$status" -eq $((128 + $(kill -l "$signal_name"))) ] || fail_seeded "SIG$signal_name during a command job: status $status"
  group=$(cat "$work/cmd.pid")
  [ -z "$(running_in_group "$group")" ] || fail_seeded "SIG$signal_name left the command's group running"
  sleep 2.5
  [ ! -e "$work/whole" ] || fail_seeded "SIG$signal_name: the command finished the job after the program ended"
done

# 5. A signal right after the job's bytes went into --printer FILE, which they are appended to:
# the file is cut back to what it held before the job.
printf 'IN;\r' >"$work/plots.hpgl"
(cd "$work" && printf '%s\n' "$plot $quit" |
  MTF_SIGNAL_AT=written MTF_SIGNAL=15 MTF_SIGNAL_NAME=plots.hpgl ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" LD_PRELOAD="$build_dir/tests/libsignal_mid_save.so" \
    "$program" --headless - --settings "$work/MTFSIMUL.DEF" --printer "$work/plots.hpgl" >/dev/null 2>&1)
status=$?
[ "$status" -eq 143 ] || fail "TERM at the appended job's first write: status $status"
[ "$(cat "$work/plots.hpgl")" = $'IN;\r' ] || fail "TERM left $(wc -c <"$work/plots.hpgl") bytes in the appended file"

# 6. A command that ends at once and leaves a process holding its input: the failure is reported,
# and what it left is ended with its group.
rm -f "$work/bg.pid"
(cd "$work" && printf '%s\n' "$plot $quit" | "$program" --headless - --settings "$work/MTFSIMUL.DEF" \
  --printer "|exec 3<&0; (exec sleep 100 <&3) & echo \$! >'$work/bg.pid'; exit 0" >/dev/null 2>"$work/err")
[ $? -eq "$STATUS_PROGRAM_ENDED" ] || fail "a command that leaves a process: status not 0"
[ -s "$work/bg.pid" ] || fail "the command's process never started"
sleep 0.2
[ -z "$(ps -o stat= -p "$(cat "$work/bg.pid")" | grep -v '^Z')" ] || fail "the process the command left is still running"

# 7. Standard error a pipe whose reader has gone, or closed: all ten plots are still made.
ten="$plot $(for _ in $(seq 9); do printf 'RETURN RETURN '; done)$quit"  # item 4 again, same place
for how in pipe closed; do
  rm -rf "$work/ten" && mkdir "$work/ten"
  if [ "$how" = pipe ]; then
    (cd "$work/ten" && printf '%s\n' "$ten" | "$program" --headless - --settings "$work/MTFSIMUL.DEF" 2>&1 >/dev/null) | true
    status=${PIPESTATUS[0]}
  else
    (cd "$work/ten" && printf '%s\n' "$ten" | "$program" --headless - --settings "$work/MTFSIMUL.DEF" >/dev/null 2>&-)
    status=$?
  fi
  [ "$status" -eq "$STATUS_PROGRAM_ENDED" ] || fail "standard error $how: status $status"
  [ "$(ls "$work/ten" | grep -c '\.hpgl$')" -eq 10 ] || fail "standard error $how: $(ls "$work/ten" | wc -l) plots"
done

# 8. A 16 GB sparse settings file without line ends: refused at its first line, not read through.
truncate -s 16G "$work/huge.DEF"
printf '%s\n' "$quit" | timeout 20 "$program" --headless - --settings "$work/huge.DEF" >/dev/null 2>"$work/err"
status=$?
[ "$status" -eq "$STATUS_PROGRAM_ENDED" ] || fail "a 16 GB settings file: status $status (124: not done in 20 s)"
rm -f "$work/huge.DEF"
# 9. Small ones: prnview's empty PREFIX would name "-1.png"; a script of one 4 MiB typed text
# runs in a tenth of the memory it once took (550 MB).
(cd "$work" && "$viewer" "$work/copy.prn" "" >/dev/null 2>"$work/err")
[ $? -eq "$PRNVIEW_USAGE" ] || fail "prnview FILE '' was not refused"
[ ! -e "$work/-1.png" ] || fail "prnview FILE '' wrote -1.png"
printf '"%s"\n' "$(head -c $((4 * 1024 * 1024 - 8)) /dev/zero | tr '\0' a)" >"$work/typed.keys"
# A sanitizer build reserves far more address space than any limit of this size allows: there the
# run alone is checked.
program_libraries=$(ldd "$program")
if [[ "$program_libraries" == *libasan* ]]; then
  "$program" --headless "$work/typed.keys" --settings "$work/MTFSIMUL.DEF" >/dev/null 2>"$work/err"
else
  (ulimit -v 250000 && "$program" --headless "$work/typed.keys" --settings "$work/MTFSIMUL.DEF" >/dev/null 2>"$work/err")
fi
status=$?
[ "$status" -eq "$STATUS_SCRIPT_USED_UP" ] || fail "a 4 MiB typed text in 250 MB: status $status: $(head -c 300 "$work/err")"
echo "lost output: ok (seed $seed)"
