#!/usr/bin/env bash
# `kestrin-cli delete` against the floor of a safe batch copy (bench/safe_copy_floor.cpp: open,
# read, close, open, write, close, rename per file), over the corpus replicated to COUNT files,
# with one job and with JOBS jobs, side by side in each round:
#   empty     a run into an empty folder
#   existing  the same run again, over the outputs of the first
#   same      a same-name run over copies restored before each run
# Each time is the median of ROUNDS rounds; `sync` runs before every timed run, so that no run
# pays for the dirty pages of the one before. System calls per drawing come from `strace -f -c`
# (a run over COUNT files less a run over one, divided by COUNT - 1).
# Needs strace. Usage: bench/delete_floor.sh [COUNT] [JOBS] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-2200}
jobs=${2:-$(nproc)}
rounds=${3:-3}
cli=${KESTRIN_CLI:-$PWD/build/bin/kestrin-cli}
floor=${KESTRIN_FLOOR:-$PWD/build/bin/kestrin-safe-copy-floor}
corpus=${KESTRIN_CORPUS:-../shared/corpus}
for tool in "$cli" "$floor"; do [ -x "$tool" ] || { echo "build $tool first"; exit 2; }; done
command -v strace > /dev/null || { echo "strace is needed (apt-get install strace)"; exit 2; }
work=$(mktemp -d "${KESTRIN_BENCH_DIR:-${TMPDIR:-/tmp}}/kestrin-floor.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in"
mapfile -t sources < <(find "$corpus" -name '*.jww' | sort)
n=0
while [ "$n" -lt "$count" ]; do
  for f in "${sources[@]}"; do
    [ "$n" -lt "$count" ] || break
    cp "$f" "$work/in/$n-$(basename "$f")"
    n=$((n + 1))
  done
done
# Copies of read-only drawings would be read-only, and a same-name run refuses to replace those.
chmod u+w "$work"/in/*.jww
inputs=("$work"/in/*.jww)

# The command of a tool into folder $2 (for same-name runs, over the files in $2).
command_of() {
  local tool=$1 folder=$2 mode=$3
  local files=("${inputs[@]}")
  [ "$mode" = same ] && files=("$folder"/*.jww)
  case $tool in
    floor) if [ "$mode" = same ]; then echo "$floor" "$folder" "''" "${files[@]}"; else echo "$floor" "$folder" new_ "${files[@]}"; fi ;;
    one|many)
      local j=1; [ "$tool" = many ] && j=$jobs
      local naming=(--prefix new_); [ "$mode" = same ] && naming=(--same-name)
      echo "$cli" delete --quiet --jobs "$j" --layers 0:1 "${naming[@]}" --out "$folder" "${files[@]}" ;;
  esac
}
seconds() { local s e; sync; s=$(date +%s.%N); eval "$@" > /dev/null; e=$(date +%s.%N); echo "$e - $s" | bc; }
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

declare -A times
for round in $(seq "$rounds"); do
  for tool in floor one many; do
    out=$work/out-$tool
    rm -rf "$out" && mkdir -p "$out"
    times[$tool,empty]+="$(seconds "$(command_of $tool "$out" empty)") "
    times[$tool,existing]+="$(seconds "$(command_of $tool "$out" existing)") "
    same=$work/same-$tool
    rm -rf "$same" && cp -r "$work/in" "$same"
    times[$tool,same]+="$(seconds "$(command_of $tool "$same" same)") "
  done
done
# Outputs are the same whatever the job count, in a first run and over existing outputs.
cmp -s <(cd "$work/out-one" && cat $(ls)) <(cd "$work/out-many" && cat $(ls)) || { echo "outputs differ between job counts"; exit 1; }
cmp -s <(cd "$work/same-one" && cat $(ls)) <(cd "$work/same-many" && cat $(ls)) || { echo "same-name outputs differ between job counts"; exit 1; }

# System calls of a tool over COUNT files less those over one file: what each drawing costs.
calls() {
  local tool=$1 mode=$2 files=$3 out=$work/strace-out
  rm -rf "$out" && mkdir -p "$out"
  if [ "$mode" = same ]; then cp "${inputs[@]:0:$files}" "$out/"; fi
  local saved=("${inputs[@]}")
  inputs=("${inputs[@]:0:$files}")
  eval strace -f -c -o "$work/strace.txt" "$(command_of "$tool" "$out" "$mode")" > /dev/null
  [ "$mode" = existing ] && eval strace -f -c -o "$work/strace.txt" "$(command_of "$tool" "$out" "$mode")" > /dev/null
  inputs=("${saved[@]}")
  awk '$NF == "total" {print $4}' "$work/strace.txt"
}
per_drawing() {
  local all one
  all=$(calls "$1" "$2" "$count")
  cp "$work/strace.txt" "$work/strace-$1-$2.txt"
  one=$(calls "$1" "$2" 1)
  cp "$work/strace.txt" "$work/strace-$1-$2-one.txt"
  echo "($all - $one) / ($count - 1)" | bc -l
}

printf 'files %d (%.1f MB), jobs %d, cores %d, median of %d rounds\n' "$count" \
  "$(echo "$(du -sb "$work/in" | cut -f1) / 1000000" | bc -l)" "$jobs" "$(nproc)" "$rounds"
printf '%-10s %-16s %9s %9s %12s %14s\n' run tool seconds "x floor" "x empty run" "calls/drawing"
for mode in empty existing same; do
  f=$(median ${times[floor,$mode]})
  for tool in floor one many; do
    t=$(median ${times[$tool,$mode]})
    e=$(median ${times[$tool,empty]})
    label=floor; [ "$tool" = one ] && label="delete --jobs 1"; [ "$tool" = many ] && label="delete --jobs $jobs"
    printf '%-10s %-16s %9.3f %9.2f %12.2f %14.2f\n' "$mode" "$label" "$t" "$(echo "$t / $f" | bc -l)" \
      "$(echo "$t / $e" | bc -l)" "$(per_drawing "$tool" "$mode")"
  done
done
# Where the system calls of one job go: each call's count over COUNT files less that over one.
for mode in empty existing; do
  echo
  echo "system calls of delete --jobs 1, $mode, per drawing:"
  awk -v n="$count" '$1 ~ /^[0-9.]+$/ && $NF != "total" {
      if (FILENAME ~ /-one.txt$/) one[$NF] = $4; else all[$NF] = $4 }
    END { for (c in all) { d = (all[c] - one[c]) / (n - 1); if (d >= 0.005) printf "  %-16s %8.2f\n", c, d } }' \
    "$work/strace-one-$mode.txt" "$work/strace-one-$mode-one.txt" | sort -k2 -g -r
done
