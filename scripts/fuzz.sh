#!/usr/bin/env bash
# Runs one libFuzzer target for a given time: scripts/fuzz.sh TARGET SECONDS [LIBFUZZER-OPTION...]
#   TARGET: fuzz_read_drawing, fuzz_archive_primitives, fuzz_image_section, fuzz_read_filter_write
#   e.g. scripts/fuzz.sh fuzz_read_drawing 1800 -fork=2   (two processes for half an hour)
# Builds the fuzz build (clang, address and undefined-behaviour sanitizers) in build-fuzz/
# when needed, starts from the seeds (sample drawings of every version and the corpus drawings)
# and keeps what it learns in build-fuzz/fuzz-corpus/TARGET. A crash, leak, time-out or
# out-of-memory leaves its input in build-fuzz/fuzz-findings/ and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS [LIBFUZZER-OPTION...]" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
build=${KESTRIN_FUZZ_BUILD:-build-fuzz}
corpus_dir=${KESTRIN_CORPUS_DIR:-../shared/corpus}

if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKESTRIN_BUILD_FUZZERS=ON -DKESTRIN_SANITIZE=ON \
    -DKESTRIN_BUILD_TESTS=OFF -DKESTRIN_BUILD_APP=OFF -DKESTRIN_BUILD_BENCH=OFF >/dev/null
fi
jobs=$(nproc)
if [ "$jobs" -gt 4 ]; then jobs=4; fi
cmake --build "$build" --parallel "$jobs" --target "$target" kestrin-fuzz-seeds >/dev/null

seeds=$build/fuzz-seeds
if [ ! -d "$seeds/$target" ]; then
  "$build/bin/kestrin-fuzz-seeds" "$seeds"
  if [ -d "$corpus_dir" ]; then
    for folder in fuzz_read_drawing fuzz_read_filter_write; do
      find "$corpus_dir" -name '*.jww' -exec cp {} "$seeds/$folder/" \;
    done
  fi
fi
work=$build/fuzz-corpus/$target
findings=$build/fuzz-findings
mkdir -p "$work" "$findings"

# Whole drawings may be large; the primitives and the image section need no more than 64 KiB.
case $target in
  fuzz_read_drawing | fuzz_read_filter_write) max_len=400000 ;;
  *) max_len=65536 ;;
esac
# Leaks are checked at exit; a single input over 10 s or 2 GiB is a finding.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$build/bin/$target" "$work" "$seeds/$target" \
  -dict=fuzz/jww.dict -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
  -print_final_stats=1 -artifact_prefix="$findings/$target-" "$@"
