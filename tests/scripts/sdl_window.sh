#!/usr/bin/env bash
# The window front end end to end: mtfsimul opens its window on a private X server, takes ESC,
# RETURN, RETURN from the keyboard (the menu's exit item, then the confirmation) and ends with
# exit status 0. Skips (77) when Xvfb or xdotool is not installed.
# Usage: sdl_window.sh BIN_DIR BUILD_DIR [PROGRAM WINDOW_TITLE KEYS]
# (another program: its window title and the keys that end it, e.g. optiwav OPTIWAV "Escape Return")
set -u

bin_dir=${1:?usage: sdl_window.sh BIN_DIR BUILD_DIR [PROGRAM WINDOW_TITLE KEYS]}
name=${3:-mtfsimul}
title=${4:-MTFSIMUL}
read -r -a exit_keys <<<"${5:-Escape Return Return}"
program="$bin_dir/$name"
limit_s=30

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skip: $tool is not installed"
    exit 77
  fi
done
if [ ! -x "$program" ]; then
  echo "FAIL: $program not found"
  exit 1
fi

# A display nobody uses: no lock file and no socket.
display=""
for n in $(seq 97 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
    display=":$n"
    break
  fi
done
if [ -z "$display" ]; then
  echo "FAIL: no free X display between :97 and :140"
  exit 1
fi

xvfb_pid=""
app_pid=""
cleanup() {
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid" 2>/dev/null; fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 1 100); do
  if xdotool getdisplaygeometry >/dev/null 2>&1; then break; fi
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "FAIL: Xvfb did not start on $display"
    exit 1
  fi
  sleep 0.1
done

# No sound card here; the beeps still take their time.
export SDL_AUDIODRIVER=dummy
start=$SECONDS
"$program" &
app_pid=$!

window=$(timeout 15 xdotool search --sync --onlyvisible --name "$title" 2>/dev/null | head -n 1)
if [ -z "$window" ]; then
  echo "FAIL: no $title window appeared"
  exit 1
fi
# Without a window manager the keyboard goes where the input focus is: give it to the window.
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window" 2>/dev/null
sleep 1

# One key at a time, each read before the next arrives (a special key discards type-ahead).
# A slow start can still take a key before the menu reads it; the sequence is safe to repeat
# (ESC in the confirmation goes back to the menu with the bar on the exit item).
attempt=0
while [ $attempt -lt 3 ] && kill -0 "$app_pid" 2>/dev/null; do
  attempt=$((attempt + 1))
  for key in "${exit_keys[@]}"; do
    if ! kill -0 "$app_pid" 2>/dev/null; then break; fi
    xdotool key --delay 80 "$key"
    sleep 0.7
  done
  sleep 2
done

while kill -0 "$app_pid" 2>/dev/null; do
  if [ $((SECONDS - start)) -ge $limit_s ]; then
    echo "FAIL: $name still running after ${limit_s} s"
    exit 1
  fi
  sleep 0.2
done
wait "$app_pid"
status=$?
app_pid=""
if [ "$status" -ne 0 ]; then
  echo "FAIL: $name ended with status $status"
  exit 1
fi
echo "ok: $name's window opened, ${exit_keys[*]} ended the program with status 0 (attempt $attempt)"
exit 0
