#!/usr/bin/env bash
# The Linux side and the emulated machine stay apart: src/host includes only its own headers,
# text/ and system headers, and names nothing of the machine; src/machine includes nothing of the
# layers above it.
set -uo pipefail
src="$(cd "$(dirname "$0")/../../src" && pwd)"
status=0

# Project headers a folder's files include that are outside the folders allowed to it.
foreign_includes() {
  local dir="$1" allowed="$2"
  grep -HnE '^#include "' "$src/$dir"/*.h "$src/$dir"/*.cpp | grep -vE "#include \"($allowed)/"
}

if out=$(foreign_includes host 'host|text'); then
  echo "src/host includes headers of other layers:"; echo "$out"; status=1
fi
if out=$(grep -HnE '\bmachine::|namespace machine\b|\bMachine\b' "$src"/host/*.h "$src"/host/*.cpp); then
  echo "src/host names the emulated machine:"; echo "$out"; status=1
fi
if out=$(foreign_includes machine 'machine|host|text'); then
  echo "src/machine includes headers of layers above it:"; echo "$out"; status=1
fi
exit $status
