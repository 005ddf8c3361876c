#!/usr/bin/env bash
# OPTIWAV's window end to end: ESC at the parameter entry asks, RETURN confirms, status 0. A key
# a slow start took is safe to repeat: ESC on B also ends the entry and asks.
# Usage: sdl_window_optiwav.sh BIN_DIR BUILD_DIR
exec bash "$(dirname "$0")/sdl_window.sh" "${1:?usage: sdl_window_optiwav.sh BIN_DIR BUILD_DIR}" "${2:-}" \
  optiwav OPTIWAV "Escape Return"
