#!/usr/bin/env bash
# The window front end end to end: mtfsimul opens its window on a private X server at the largest
# whole scale that fits the screen (640 x 400 on a 1366 x 768 laptop screen, 1280 x 800 on a
# 1920 x 1080 one, as --scale asks when given), takes ESC, RETURN, RETURN from the keyboard (the
# menu's exit item, then the confirmation) and ends with exit status 0. On the large screen the
# window, dumped with xwd, shows the headless snap dot for dot at a whole scale, centred on black,
# also after resizing. Without a sound device it says so in one line. Skips (77) when Xvfb or xdotool is not installed.
# Usage: sdl_window.sh BIN_DIR BUILD_DIR [PROGRAM WINDOW_TITLE KEYS]
# (another program or other keys: the window title and the keys that end it, e.g. optiwav OPTIWAV
# "Escape Return"; checked on the 1920 x 1080 screen only)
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
free_display() {
  for n in $(seq 97 140); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
      echo ":$n"
      return
    fi
  done
}

xvfb_pid=""
app_pid=""
cleanup() {
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid" 2>/dev/null; fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  app_pid=""
  xvfb_pid=""
}
trap cleanup EXIT
errors=$(mktemp)
settings=$(mktemp -u)
trap 'cleanup; rm -f "$errors" "$settings" "$snap" "$snap.xwd"' EXIT

# The window shows exactly the headless snap of the same screen, at a whole scale, centred on
# black: as it opens, and after resizing (xdotool) to sizes between two scales. The window's
# contents come from xwd; tests/tools/window_picture_check.cpp compares them dot for dot.
check_picture=no
checker="${2:-}/tests/window_picture_check"
snap="$(mktemp -u).png"
check_window_picture() {  # check_window_picture WINDOW OPENED_SIZE
  local window=$1 opened=$2 size expect result
  if ! command -v xwd >/dev/null 2>&1 || [ ! -x "$checker" ]; then
    echo "note: xwd or $checker missing: the picture in the window is not checked"
    return
  fi
  sleep 1
  # The menu the window shows first; no blinking text on it, so any moment will do.
  echo "snap $snap" | "$program" --headless - --settings "$settings" 2>/dev/null
  local opened_scale=$((${opened%x*} / 640))
  # Alt+Enter twice: full screen on and off (without a window manager the size may stay). The
  # machine must not see that Enter: the main menu is still there, not the screen of item 1.
  xdotool key alt+Return
  sleep 0.5
  xdotool key alt+Return
  xdotool windowmove "$window" 0 0
  for size in "$opened:scale $opened_scale at 0,0" "1000x700:scale 1 at 180,150" "1300x820:scale 2 at 10,10"; do
    expect=${size#*:}
    size=${size%%:*}
    xdotool windowsize "$window" "${size%x*}" "${size#*x}"
    sleep 1
    xwd -id "$window" -silent >"$snap.xwd" || { echo "FAIL: xwd could not dump the window"; exit 1; }
    result=$("$checker" "$snap.xwd" "$snap")
    if [ "$result" != "$expect" ]; then
      echo "FAIL: window resized to $size: $result (wanted $expect)"
      exit 1
    fi
  done
  echo "ok: after Alt+Enter twice the menu at a whole scale, centred, at $opened, 1000x700 and 1300x820"
}

# run_case SCREEN WINDOW [OPTIONS...]: on a screen of SCREEN (WxH) the window opens at WINDOW.
run_case() {
  local screen=$1 want=$2
  shift 2
  local display
  display=$(free_display)
  if [ -z "$display" ]; then
    echo "FAIL: no free X display between :97 and :140"
    exit 1
  fi
  Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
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

  # No sound card here: the program says so once and the beeps still take their time.
  local start=$SECONDS
  # Settings of its own: a user's MTFSIMUL.DEF beside the program neither leaks in nor changes.
  "$program" --settings "$settings" "$@" 2>"$errors" &
  app_pid=$!

  local window
  window=$(timeout 15 xdotool search --sync --onlyvisible --name "$title" 2>/dev/null | head -n 1)
  if [ -z "$window" ]; then
    echo "FAIL: no $title window appeared on a $screen screen"
    exit 1
  fi
  local size
  size=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: *//p')
  if [ "$size" != "$want" ]; then
    echo "FAIL: on a $screen screen ($*) the window is $size, not $want"
    exit 1
  fi
  # Without a window manager the keyboard goes where the input focus is: give it to the window.
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window" 2>/dev/null
  sleep 1
  if [ "$check_picture" = yes ]; then check_window_picture "$window" "$want"; fi

  # One key at a time, each read before the next arrives (a special key discards type-ahead).
  # A slow start can still take a key before the menu reads it; the sequence is safe to repeat
  # (ESC in the confirmation goes back to the menu with the bar on the exit item).
  local attempt=0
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
  local status=$?
  app_pid=""
  if [ "$status" -ne 0 ]; then
    echo "FAIL: $name ended with status $status"
    cat "$errors"
    exit 1
  fi
  # Whatever the sound system says, at most one line of it reaches the user: ours.
  local sound_lines
  sound_lines=$(grep -ciE 'alsa|pulse|pipewire|jack|audio|sound' "$errors")
  if [ "$sound_lines" -gt 1 ] || { [ "$sound_lines" -eq 1 ] && ! grep -q 'no sound (.*); the program runs silently' "$errors"; }; then
    echo "FAIL: more than one line about the sound on standard error:"
    cat "$errors"
    exit 1
  fi
  echo "ok: $name on a $screen screen, window $size, ${exit_keys[*]} ended it with status 0 (attempt $attempt)"
  cleanup
}

if [ $# -gt 2 ]; then  # another program, or other keys: one screen is enough
  run_case 1920x1080 1280x800
  exit 0
fi
run_case 1366x768 640x400
check_picture=yes
run_case 1920x1080 1280x800
check_picture=no
run_case 1920x1080 1920x1200 --scale 3
exit 0
