#!/usr/bin/env bash
# `kestrin-cli delete -r` over a tree of COUNT drawings (100 folders of 10 subfolders, the
# drawings spread evenly), against `find … -exec cp` copying the same tree into a mirrored one;
# with the peak memory of each run (/usr/bin/time -v). The tree is made in ROOT (a tmpfs by
# default, so that the figures are those of the program and not of a disk) and removed at the end.
# Usage: bench/tree_throughput.sh [COUNT] [ROOT]
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-100000}
root=${2:-/dev/shm}
cli=$PWD/build/bin/kestrin-cli
corpus=${KESTRIN_CORPUS:-../shared/corpus}
work=$(mktemp -d "$root/kestrin-tree-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The three smallest corpus drawings, in turn: the tree is about count × 16 kB.
mapfile -t sources < <(find "$corpus" -name '*.jww' -printf '%s %p\n' | sort -n | head -3 | cut -d' ' -f2-)
folders=1000
per_folder=$(( (count + folders - 1) / folders ))
mkdir -p "$work/one"
for ((i = 0; i < per_folder; i++)); do cp "${sources[i % ${#sources[@]}]}" "$work/one/plan$i.jww"; done
made=0
for ((a = 0; a < 100 && made < count; a++)); do
  for ((b = 0; b < 10 && made < count; b++)); do
    mkdir -p "$work/in/棟$a/階$b"
    if (( count - made >= per_folder )); then
      cp "$work"/one/*.jww "$work/in/棟$a/階$b/"
      made=$((made + per_folder))
    else
      for ((i = 0; made < count; i++, made++)); do cp "$work/one/plan$i.jww" "$work/in/棟$a/階$b/"; done
    fi
  done
done
rm -r "$work/one"
bytes=$(du -sb "$work/in" | cut -f1)
sync

# Wall time in seconds and peak resident memory in MB of one command.
measure() {
  local log=$work/time.log
  /usr/bin/time -v -o "$log" "$@" > /dev/null
  local wall rss
  wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$log" | awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')
  rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$log")
  echo "$wall $((rss / 1024))"
}

mkdir "$work/copy"
copy=$(cd "$work/in" && measure sh -c 'find . -name "*.jww" -exec cp --parents -t ../copy {} +' )
many=$(measure "$cli" delete --quiet --layers 0:0 -r --out "$work/outN" "$work/in")
one=$(measure "$cli" delete --quiet --jobs 1 --layers 0:0 -r --out "$work/out1" "$work/in")
reported=$(measure "$cli" delete --quiet --layers 0:0 -r --out "$work/outR" --report "$work/r.json" "$work/in")
found=$(find "$work/outN" -name '*.jww' | wc -l)
[ "$found" -eq "$count" ] || { echo "expected $count outputs, found $found"; exit 1; }
diff -rq "$work/out1" "$work/outN" > /dev/null || { echo "outputs differ between job counts"; exit 1; }

read -r copy_s copy_mb <<< "$copy"
read -r many_s many_mb <<< "$many"
read -r one_s one_mb <<< "$one"
read -r rep_s rep_mb <<< "$reported"
printf 'drawings %d in %d folders, %.0f MB, cores %d, in %s\n' "$count" "$folders" "$(echo "$bytes / 1000000" | bc -l)" "$(nproc)" "$root"
printf 'find -exec cp (mirrored)     %7.2f s  peak %5d MB\n' "$copy_s" "$copy_mb"
printf 'delete -r (one job a core)   %7.2f s  peak %5d MB  (%.2f x the copy)\n' "$many_s" "$many_mb" "$(echo "$many_s / $copy_s" | bc -l)"
printf 'delete -r --jobs 1           %7.2f s  peak %5d MB  (%.2f x the copy)\n' "$one_s" "$one_mb" "$(echo "$one_s / $copy_s" | bc -l)"
printf 'delete -r --report r.json    %7.2f s  peak %5d MB  (%.2f x the copy)\n' "$rep_s" "$rep_mb" "$(echo "$rep_s / $copy_s" | bc -l)"
