#!/usr/bin/env bash
# Builds tr4scope and opens the bundled sample level in the viewer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh" run
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTR4_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build/release" --parallel "$(nproc)" --target tr4scope sample_level
exec "$root/build/release/tr4scope" "$root/build/release/sample.tr4" "$@"
