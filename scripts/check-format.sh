#!/usr/bin/env bash
# Fails when a C++ file of the repository is not as .clang-format says,
# naming each file that drifted.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
formatter=$(command -v clang-format-14 || command -v clang-format)
drifted=()
while IFS= read -r -d '' file; do
  if ! "$formatter" --dry-run --Werror "$file" >/dev/null 2>&1; then
    drifted+=("$file")
  fi
done < <(git ls-files -z '*.cpp' '*.h')
if [[ ${#drifted[@]} -gt 0 ]]; then
  echo "Not formatted as .clang-format says (run clang-format -i on them):" >&2
  printf '  %s\n' "${drifted[@]}" >&2
  exit 1
fi
echo "formatting: every C++ file as .clang-format says"
