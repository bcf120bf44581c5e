#!/usr/bin/env bash
# Whole-process throughput of `kestrin-cli delete` over the corpus replicated to COUNT files,
# against `cp` copying the same files. Usage: bench/delete_throughput.sh [COUNT] [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-2000}
jobs=${2:-$(nproc)}
cli=build/bin/kestrin-cli
corpus=${KESTRIN_CORPUS:-../shared/corpus}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in" "$work/copy" "$work/copyN" "$work/out1" "$work/outN"
mapfile -t sources < <(find "$corpus" -name '*.jww' | sort)
n=0
while [ "$n" -lt "$count" ]; do
  for f in "${sources[@]}"; do
    [ "$n" -lt "$count" ] || break
    cp "$f" "$work/in/$n-$(basename "$f")"
    n=$((n + 1))
  done
done
bytes=$(du -sb "$work/in" | cut -f1)
sync
seconds() { local s e; s=$(date +%s.%N); "$@" > /dev/null; e=$(date +%s.%N); echo "$e - $s" | bc; }
cp_time=$(seconds cp "$work"/in/*.jww "$work/copy/")
# The same copy by JOBS processes at once: what the file system allows many writers in one folder.
per_job=$(( (count + jobs - 1) / jobs ))
cp_many=$(seconds sh -c 'ls "$1"/in/*.jww | xargs -P "$2" -n "$3" cp -t "$1/copyN/"' sh "$work" "$jobs" "$per_job")
one=$(seconds "$cli" delete --quiet --jobs 1 --layers 0:0 --out "$work/out1" "$work"/in/*.jww)
many=$(seconds "$cli" delete --quiet --jobs "$jobs" --layers 0:0 --out "$work/outN" "$work"/in/*.jww)
cmp -s <(cd "$work/out1" && cat $(ls)) <(cd "$work/outN" && cat $(ls)) || { echo "outputs differ between job counts"; exit 1; }
printf 'files %d, %.1f MB, cores %d\n' "$count" "$(echo "$bytes / 1000000" | bc -l)" "$(nproc)"
printf 'cp                      %6.3f s\n' "$cp_time"
printf 'cp, %-3d at once         %6.3f s\n' "$jobs" "$cp_many"
printf 'delete --jobs 1         %6.3f s  (%.2f x cp)\n' "$one" "$(echo "$one / $cp_time" | bc -l)"
printf 'delete --jobs %-3d       %6.3f s  (%.2f x faster than --jobs 1)\n' "$jobs" "$many" "$(echo "$one / $many" | bc -l)"
