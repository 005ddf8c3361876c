#!/usr/bin/env bash
# Which layer may include which: the table below is the one statement of the order, and every
# folder of src/ and every program of apps/ has its row. A file may include its own layer's
# headers, system headers, and those of the layers its row names and, through theirs, the layers
# below. The build enforces the same edges (each library sees only the include roots of what it
# links, src/CMakeLists.txt); this check names the rule a stray include breaks. Besides, src/host
# names nothing of the emulated machine.
set -uo pipefail
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"

# unit: the units it uses directly. A unit is a folder of src/ (a layer) or a program of apps/
# (apps/NAME: NAME.h and NAME.cpp; apps/NAME.h included as "NAME.h").
declare -A uses=(
  [text]=""
  [host]="text"
  [machine]="host"
  [device]="machine printout"
  [graph]="device"
  [ui]="graph"
  [screens]="ui core"
  [shell]="screens"
  [core]="text"
  [mtfcalc]="core image bars"
  [image]="core"
  [bars]="core"
  [printout]=""
  [frontend]="machine"
  [frontend/live]="machine"
  [frontend/headless]="frontend/live"
  [frontend/sdl]="frontend/live"
  [frontend/web]="frontend/live printout"
  [apps/mtfsimul]="shell apps/platform_main"
  [apps/optiwav]="shell apps/platform_main"
  [apps/mtfsimul_web]="shell frontend/web"
  [apps/optiwav_web]="shell frontend/web"
  [apps/explorer_web]="core"
  [apps/explorer_measured_web]="core bars image"
  [apps/platform_main]="frontend frontend/headless shell apps/window_loader"
  [apps/window_loader]="machine host apps/program_module"
  [apps/window_module]="frontend/sdl apps/window_loader"
  [apps/mtfcalc]="mtfcalc"
  [apps/program_module]="text"
  [apps/image_codecs_loader]="image apps/image_codecs_module apps/program_module"
  [apps/image_codecs_module]="image"
  [apps/fit_module]="core"
  [apps/fit_module_loader]="core apps/fit_module apps/program_module"
  [apps/prnview]="printout host"
)

# seen[U] set for unit and every unit below it.
declare -A seen
below() {
  local unit="$1" next
  [ -n "${seen[$unit]:-}" ] && return
  seen[$unit]=1
  for next in ${uses[$unit]}; do below "$next"; done
}

status=0
declare -A reported
cd "$source_dir" || exit 1
while IFS= read -r file; do
  case "$file" in
    apps/*) unit="apps/$(basename "${file%.*}")" ;;
    *) unit="$(dirname "${file#src/}")" ;;
  esac
  if [ -z "${uses[$unit]+set}" ]; then
    if [ -z "${reported[$unit]:-}" ]; then
      echo "$file: $unit has no row in the table of tests/scripts/layer_includes.sh"
      reported[$unit]=1
      status=1
    fi
    continue
  fi
  seen=()
  below "$unit"
  allowed="$(printf '%s\n' "${!seen[@]}" | grep -vxF "$unit" | LC_ALL=C sort | paste -sd ' ')"
  while IFS=: read -r line header; do
    case "$header" in
      */*) target="$(dirname "$header")" ;;
      *) [[ "$file" == apps/* ]] && target="apps/${header%.*}" || target="$unit" ;;
    esac
    if [ -z "${seen[$target]:-}" ]; then
      echo "$file:$line: $unit may not include $header (it may use ${allowed:-no other layer})"
      status=1
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
             sed -E 's/^([0-9]+):[^"]*"([^"]+)".*/\1:\2/')
done < <(find src apps -type f \( -name '*.h' -o -name '*.cpp' \) | LC_ALL=C sort)

if out=$(grep -HnE '\bmachine::|namespace machine\b|\bMachine\b' src/host/*.h src/host/*.cpp); then
  echo "src/host names the emulated machine:"; echo "$out"; status=1
fi
[ "$status" -eq 0 ] && echo "layer includes: ok"
exit $status
