#!/usr/bin/env bash
# The window's run against the command line's, and the window program's end:
#   - a run over the corpus replicated to COUNT files (layer 0-0 deleted) in the real window over
#     the window core with its Qt dispatcher, from "実　行" to the completion question, against
#     `kestrin-cli delete` with the same number of jobs (whole process, start to exit);
#   - the time from "終　了" to the end of the process while the insight reads a drawing that
#     takes seconds to read, and from the answer No after a run.
# Usage: bench/window_throughput.sh [COUNT] [JOBS] [RUNS]. The window needs a Qt platform: a
# display (DISPLAY, e.g. Xvfb with a window manager) or QT_QPA_PLATFORM=offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-2000}
jobs=${2:-$(nproc)}
runs=${3:-3}
cli=build/bin/kestrin-cli
window=build/bin/kestrin-bench-window
corpus=${KESTRIN_CORPUS:-../shared/corpus}
[ -x "$window" ] || { echo "$window is missing (it is built with the window)"; exit 1; }
if [ -z "${DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then export QT_QPA_PLATFORM=offscreen; fi
work=$(mktemp -d)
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
sync
now() { date +%s.%N; }
echo "files $count, jobs $jobs, platform ${QT_QPA_PLATFORM:-xcb on $DISPLAY}"
for r in $(seq 1 "$runs"); do
  rm -rf "$work/cli" "$work/window" && mkdir -p "$work/cli" "$work/window"
  s=$(now)
  "$cli" delete --quiet --jobs "$jobs" --layers 0:0 --out "$work/cli" "$work"/in/*.jww
  e=$(now)
  cli_time=$(echo "$e - $s" | bc)
  line=$("$window" run "$jobs" "$work/window" "$work"/in/*.jww 2>/dev/null | grep '^window run')
  window_time=$(echo "$line" | sed 's/.*jobs, \([0-9.]*\) s;.*/\1/')
  cmp -s <(cd "$work/cli" && cat $(ls)) <(cd "$work/window" && cat $(ls)) || { echo "the outputs differ"; exit 1; }
  printf 'run %d: kestrin-cli delete %.3f s; %s (%.2f x the command line)\n' "$r" "$cli_time" "$line" \
    "$(echo "$window_time / $cli_time" | bc -l)"
done
"$window" make-slow "$work/slow.jww"
for r in $(seq 1 "$runs"); do
  clicked=$("$window" end "$work/slow.jww" 2>/dev/null | sed -n 's/^end clicked //p')
  gone=$(now)
  printf 'end %d: "終　了" while the slow drawing is read: the process gone %.3f s after the click\n' "$r" \
    "$(echo "$gone - $clicked" | bc)"
  rm -rf "$work/window" && mkdir -p "$work/window"
  answered=$("$window" no "$jobs" "$work/window" "$work"/in/*.jww 2>/dev/null | sed -n 's/^answered no //p')
  gone=$(now)
  printf 'end %d: No to the completion question after the run: the process gone %.3f s after the answer\n' "$r" \
    "$(echo "$gone - $answered" | bc)"
done
