#!/usr/bin/env bash
# CI after scripts/test.sh: the whole test suite under the address and undefined-behaviour
# sanitizers (build-asan/), the parallel batch tests under the thread sanitizer (build-tsan/),
# and every fuzz target for 15 seconds from its seeds (build-fuzz/). Any sanitizer report, failed
# test or fuzz finding fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
if [ "$jobs" -gt 4 ]; then jobs=4; fi
fuzz_seconds=${KESTRIN_CI_FUZZ_SECONDS:-15}

step() { echo "== $1 ($(date -u +%H:%M:%S))"; }

step "clang and its sanitizer and libFuzzer runtimes"
scripts/install-build-deps.sh
scripts/install-packages.sh clang libclang-rt-14-dev
export CC=clang CXX=clang++

# Every sanitizer report ends the process with a failure, leaks included.
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
# The window's tests need no display.
export QT_QPA_PLATFORM=offscreen

step "address and undefined-behaviour sanitizers: build"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRIN_SANITIZE=ON -DKESTRIN_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan --parallel "$jobs"
step "address and undefined-behaviour sanitizers: the whole test suite"
ctest --test-dir build-asan --output-on-failure --parallel "$jobs"

step "thread sanitizer: build of the batch, command-line, window core and robustness tests"
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRIN_TSAN=ON \
  -DKESTRIN_BUILD_BENCH=OFF -DKESTRIN_BUILD_APP=OFF >/dev/null
cmake --build build-tsan --parallel "$jobs" --target test_batch test_cli test_desk test_robustness kestrin-cli
step "thread sanitizer: runs on several threads"
build-tsan/bin/test_batch
build-tsan/bin/test_desk
build-tsan/bin/test_cli --gtest_filter='DeleteCommand.*'
build-tsan/bin/test_robustness --gtest_filter='WriteFaults.*:Faults/*:InterruptedRun.*'

export KESTRIN_FUZZ_BUILD=${KESTRIN_FUZZ_BUILD:-build-fuzz}
for target in fuzz_read_drawing fuzz_archive_primitives fuzz_image_section fuzz_read_filter_write; do
  step "fuzz target $target for $fuzz_seconds s from its seeds"
  # Each run starts from the seeds alone, so that CI results do not depend on earlier runs.
  rm -rf "$KESTRIN_FUZZ_BUILD/fuzz-corpus/$target"
  mkdir -p "$KESTRIN_FUZZ_BUILD"
  log=$KESTRIN_FUZZ_BUILD/ci-$target.log
  # The fuzz runs use sanitizer options of their own (scripts/fuzz.sh).
  if ! env -u ASAN_OPTIONS -u UBSAN_OPTIONS scripts/fuzz.sh "$target" "$fuzz_seconds" >"$log" 2>&1; then
    tail -n 80 "$log" >&2
    echo "fuzz target $target found a fault; its input is in $KESTRIN_FUZZ_BUILD/fuzz-findings/" >&2
    exit 1
  fi
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
done
step "robustness checks passed"
