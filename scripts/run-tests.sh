#!/usr/bin/env bash
# Builds every test twice (plain, and with ASan + UBSan) and runs them all
# headless: windowed tests get a virtual X server from xvfb-run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh" test
bash "$root/scripts/check-format.sh"
jobs=$(nproc)

# The three builds take about 8 GiB; a full disk shows only as a linker's
# "No space left on device" minutes in, so say it first.
free_kib=$(df -Pk "$root" | awk 'NR == 2 {print $4}')
if [[ -n $free_kib && $free_kib -lt $((9 * 1024 * 1024)) ]]; then
  echo "warning: $((free_kib / 1024 / 1024)) GiB free beside $root; the builds need about 8 GiB" >&2
fi

# The Khronos glTF validator (npm, on node) checks every model the export
# tests write. The machine's node and npm serve; Debian's are installed
# only where there are none.
if ! command -v npm >/dev/null; then
  as_root=()
  [[ $(id -u) -eq 0 ]] || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq npm
fi
npm install --no-audit --no-fund --silent --prefix "$root/build/npm" gltf-validator@2.0.0-dev.3.10
export TR4_GLTF_VALIDATOR="$root/build/npm/node_modules"

# intercept_tls_get_addr=0: this GCC's sanitizer takes a dynamic TLS block
# whose address lies 16 bytes into a page for an old glibc's layout, reads
# a size from before it, and LeakSanitizer then crashes scanning it at
# exit. Mesa's LLVM gets such blocks on whatever heap layout a program
# happens to have; untracked, they are still reached through glibc's own
# (scanned) thread data, so no leak goes unseen.
export ASAN_OPTIONS="allocator_may_return_null=1:detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_suite() {
  local name=$1; shift
  local dir="$root/build/$name"
  echo "== $name build"
  cmake -S "$root" -B "$dir" "$@" >/dev/null
  cmake --build "$dir" --parallel "$jobs"
  echo "== $name tests"
  # -noreset: without it the server resets whenever its last client leaves,
  # and a test connecting at that moment is refused.
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
    ctest --test-dir "$dir" --output-on-failure --timeout 600 -j "$jobs"
}

# The viewer's command shares build/release; the benchmarks' tests are wanted here.
run_suite release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTR4_BUILD_BENCH=ON -DTR4_WARNINGS_AS_ERRORS=ON
run_suite sanitize -DCMAKE_BUILD_TYPE=Debug -DTR4_SANITIZE=ON -DTR4_BUILD_BENCH=OFF -DTR4_WARNINGS_AS_ERRORS=ON

echo "== fuzz: one minute of the load-path fuzzer (clang 14, build/fuzz)"
# The slowest inputs take about 0.4 s; a machine busier or slower than ours
# must not turn them into findings, so this short run allows 5 s.
TR4_FUZZ_TIMEOUT=5 bash "$root/tests/fuzz/fuzz-campaign.sh" 60
