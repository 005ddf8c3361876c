#!/usr/bin/env bash
# Every C++ source of the tree is in the house style of .clang-format, so that a reformatting
# never hides in a change. Skipped (77) where clang-format is not installed.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
command -v clang-format >/dev/null 2>&1 || { echo "clang-format not installed"; exit 77; }
cd "$root" || exit 1
mapfile -t sources < <(find apps bench data python src tests web -type f \( -name '*.cpp' -o -name '*.h' \) \
                         -not -path '*/node_modules/*' | sort)
[ ${#sources[@]} -gt 0 ] || { echo "no C++ sources found under $root"; exit 1; }
if ! out=$(clang-format --dry-run -Werror "${sources[@]}" 2>&1); then
  echo "not formatted (run clang-format -i on these files):"
  grep -oE '^[^:]+:[0-9]+' <<<"$out" | sort -u
  exit 1
fi
echo "source format: ok (${#sources[@]} files)"
