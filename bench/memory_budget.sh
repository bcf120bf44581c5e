#!/usr/bin/env bash
# Peak memory of `kestrin-cli delete` with JOBS jobs (one per core) over COUNT drawings whose kept
# image inflates to MIB MiB each (the bound on what one drawing's images inflate to is 1024 MiB),
# against the run's memory budget (the larger of three times that bound and a quarter of the
# machine's memory); and the outputs against those of a run with one job.
# Needs /usr/bin/time. Usage: bench/memory_budget.sh [COUNT] [MIB] [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-32}
mib=${2:-1000}
jobs=${3:-$(nproc)}
cli=${KESTRIN_CLI:-$PWD/build/bin/kestrin-cli}
make_drawings=$PWD/build/bin/kestrin-bench-image-drawings
work=$(mktemp -d "${KESTRIN_BENCH_DIR:-${TMPDIR:-/tmp}}/kestrin-memory.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in" "$work/one" "$work/many"
"$make_drawings" "$work/in" "$count" "$mib"
run() {
  local jobs=$1 out=$2
  /usr/bin/time -f '%e %M' -o "$work/time" "$cli" delete --quiet --jobs "$jobs" --layers 0:1 --out "$out" "$work"/in/*.jww
  cat "$work/time"
}
read -r many_s many_kib < <(run "$jobs" "$work/many")
read -r one_s one_kib < <(run 1 "$work/one")
cmp -s <(cd "$work/one" && cat $(ls)) <(cd "$work/many" && cat $(ls)) || { echo "outputs differ between job counts"; exit 1; }
memory_kib=$(awk '/^MemTotal:/ {print $2}' /proc/meminfo)
budget_mib=$(( memory_kib / 4 / 1024 > 3 * 1024 ? memory_kib / 4 / 1024 : 3 * 1024 ))
printf 'drawings %d, image %d MiB each, memory %d MiB, budget %d MiB\n' "$count" "$mib" $((memory_kib / 1024)) "$budget_mib"
printf 'delete --jobs %-3d  %7.1f s  peak %6d MiB\n' "$jobs" "$many_s" $((many_kib / 1024))
printf 'delete --jobs 1    %7.1f s  peak %6d MiB\n' "$one_s" $((one_kib / 1024))
echo "outputs of both runs identical"
