#!/usr/bin/env bash
# Builds the load-path fuzzer with clang 14 (ASan, UBSan, LeakSanitizer) and
# fuzzes for the given number of seconds with one worker. New inputs go to
# the build folder's corpus; a failing input is written to its artifacts
# folder and the script fails.
# Usage: fuzz-campaign.sh SECONDS   (build folder: $TR4_FUZZ_BUILD or build/fuzz;
# an input running longer than $TR4_FUZZ_TIMEOUT seconds, default 1, is a finding;
# with $TR4_FUZZ_RUNS set, the campaign also stops after that many executions)
set -euo pipefail
seconds=${1:?usage: $0 SECONDS}
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${TR4_FUZZ_BUILD:-$root/build/fuzz}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DTR4_FUZZ=ON -DTR4_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target tr4_load_path_fuzzer --parallel "${TR4_FUZZ_JOBS:-2}"

corpus=$build/fuzz-corpus
artifacts=$build/fuzz-artifacts
mkdir -p "$corpus" "$artifacts"

# Claims of gigabytes are allocated lazily and are no fault by themselves:
# the bound is on resident memory (rss_limit_mb), not on one allocation.
export ASAN_OPTIONS="allocator_may_return_null=1:detect_leaks=1:quarantine_size_mb=64:malloc_context_size=20"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Each input draws one frame of the level view on Mesa: the leaks inside
# the system's Mesa, LLVM and X11 libraries are theirs, not ours.
export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0"
"$build/tests/fuzz/tr4_load_path_fuzzer" \
  -max_total_time="$seconds" -timeout="${TR4_FUZZ_TIMEOUT:-1}" -rss_limit_mb=1024 -malloc_limit_mb=1048576 \
  -max_len=65536 -dict="$root/tests/fuzz/tr4.dict" -print_final_stats=1 ${TR4_FUZZ_RUNS:+-runs="$TR4_FUZZ_RUNS"} \
  -artifact_prefix="$artifacts/" \
  "$corpus" "$build/tests/fuzz/seed_corpus"
