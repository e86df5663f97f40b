#!/usr/bin/env bash
# Builds the benchmarks (release) and runs them: opening a level to ready
# and drawing a frame, each against its floor, and the peak memory an
# opening adds. Prints the figures beside their targets at the end.
# Extra arguments go to Google Benchmark (e.g. --benchmark_repetitions=9).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh" run
dir="$root/build/bench"
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DTR4_BUILD_BENCH=ON >/dev/null
cmake --build "$dir" --parallel "$(nproc)" --target tr4_bench
exec "$dir/tr4_bench" "$@"
