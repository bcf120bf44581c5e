#!/usr/bin/env bash
# A project archive dropped on the Qt window: COUNT drawings (empty files: the walk reads no
# drawing) in folders of 100 below one folder on /dev/shm, dropped on the list in the real window
# over the window core; prints the time from the drop to the drawings listed and the event loop's
# longest pause meanwhile (the walk runs off the window's thread; the listing runs on it).
# Usage: bench/folder_drop.sh [COUNT] [RUNS]. Needs build/bin/kestrin-bench-window and a Qt
# platform (DISPLAY, or QT_QPA_PLATFORM=offscreen, the default here).
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-10000}
runs=${2:-3}
window=build/bin/kestrin-bench-window
[ -x "$window" ] || { echo "$window is missing (it is built with the window)"; exit 1; }
if [ -z "${DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then export QT_QPA_PLATFORM=offscreen; fi
base=/dev/shm
[ -d "$base" ] || base=${TMPDIR:-/tmp}
work=$(mktemp -d "$base/kestrin-drop.XXXXXX")
trap 'rm -rf "$work"' EXIT
for ((folder = 0; folder * 100 < count; folder++)); do
  mkdir -p "$work/図面/$folder/sub"
  for ((d = folder * 100; d < count && d < folder * 100 + 100; d++)); do : >"$work/図面/$folder/sub/$d.jww"; done
done
echo "drawings $count, platform ${QT_QPA_PLATFORM:-xcb on $DISPLAY}"
for r in $(seq 1 "$runs"); do
  printf 'run %d: %s\n' "$r" "$("$window" drop "$work/図面" 2>/dev/null | grep '^window drop')"
done
