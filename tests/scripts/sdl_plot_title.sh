#!/usr/bin/env bash
# The window's title during a plot over RS-232C: a Coltman plot to a plotter (the stand-in on a
# pty) that stops taking bytes after a few hundred shows "plot on RS-232C channel 1: N bytes
# sent" before the program's title while it waits; ESC ends the plot and the title is the
# program's alone again; the exit keys end it with status 0. Skips (77) without Xvfb or xdotool.
# Usage: sdl_plot_title.sh BIN_DIR BUILD_DIR
set -u
bin_dir=${1:?usage: sdl_plot_title.sh BIN_DIR BUILD_DIR}
standin="${2:?usage: sdl_plot_title.sh BIN_DIR BUILD_DIR}/tests/plotter_standin"
program="$bin_dir/mtfsimul"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skip: $tool is not installed"; exit 77; }
done
[ -x "$standin" ] || { echo "skip: no $standin"; exit 77; }
work=$(mktemp -d)
xvfb_pid="" app_pid="" standin_pid="" feeder_pid=""
cleanup() {
  for pid in $app_pid $standin_pid $feeder_pid $xvfb_pid; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  [ -s "$work/err" ] && { echo "standard error:"; cat "$work/err"; }
  exit 1
}

display=""
for n in $(seq 141 180); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || fail "no free X display between :141 and :180"
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 1 100); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start on $display"
  sleep 0.1
done

# The plotter: answers the line check, then takes 300 bytes of the plot and no more for 60 s.
mkfifo "$work/feed"
sleep 90 >"$work/feed" &
feeder_pid=$!
"$standin" --record "$work/received" --hold-after 300 --hold-for 60000 <"$work/feed" >"$work/pty" &
standin_pid=$!
for _ in $(seq 1 50); do [ -s "$work/pty" ] && break; sleep 0.1; done
tty=$(head -1 "$work/pty")
[ -n "$tty" ] || fail "the plotter stand-in gave no pty"

"$program" --settings "$work/MTFSIMUL.DEF" --serial1 "$tty" 2>"$work/err" &
app_pid=$!
window=$(timeout 15 xdotool search --sync --onlyvisible --name MTFSIMUL 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no MTFSIMUL window appeared"
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window" 2>/dev/null
sleep 1
title() { xdotool getwindowname "$window" 2>/dev/null; }
program_title=$(title)
case "$program_title" in MTFSIMUL*) ;; *) fail "the window's title is \"$program_title\"" ;; esac

# Item 3 (Coltman) with 4 terms normalised, item 4 (plotter output) to RS-232C, its line screen
# as it is: the plot starts. One key at a time, each read before the next.
for key in Down Down Return Home 4 Return Return Down Return Down Return Return; do
  xdotool key --delay 80 "$key"
  sleep 0.8
done
during=""
for _ in $(seq 1 100); do
  during=$(title)
  [[ "$during" =~ ^plot\ on\ RS-232C\ channel\ 1:\ [0-9]+\ bytes\ sent\ \ \|\ \ MTFSIMUL ]] && break
  sleep 0.1
done
[[ "$during" =~ ^plot\ on\ RS-232C\ channel\ 1:\ ([0-9]+)\ bytes\ sent\ \ \|\ \ (.*)$ ]] ||
  fail "the title during the plot is \"$during\""
sent=${BASH_REMATCH[1]}
[ "${BASH_REMATCH[2]}" = "$program_title" ] || fail "the program's title after the count is \"${BASH_REMATCH[2]}\""
[ "$sent" -ge 300 ] || fail "the title counts $sent bytes; the plotter took 300"
# The count stands while the plotter takes nothing.
sleep 1
after_wait=$(title)
[ "$after_wait" = "$during" ] || [[ "$after_wait" =~ ^plot\ on\ RS-232C\ channel\ 1:\ [0-9]+\ bytes ]] ||
  fail "the title while the plot waits is \"$after_wait\""

# ESC ends the plot waiting for its plotter; the title is the program's again.
xdotool key --delay 80 Escape
for _ in $(seq 1 50); do [ "$(title)" = "$program_title" ] && break; sleep 0.1; done
[ "$(title)" = "$program_title" ] || fail "after the plot the title is \"$(title)\""
sleep 0.6
for key in Escape Return Return; do
  kill -0 "$app_pid" 2>/dev/null || break
  xdotool key --delay 80 "$key"
  sleep 0.7
done
for _ in $(seq 1 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$app_pid" 2>/dev/null && fail "mtfsimul still runs after the exit keys"
wait "$app_pid"
status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "mtfsimul ended with status $status"
echo "ok: during the plot the title was \"$during\"; after it \"$program_title\""
