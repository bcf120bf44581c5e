#!/usr/bin/env bash
# Runs the benchmark of the Windows preview (kestrin-win32-preview-follow.exe, built by the
# cross-build into build-win/bin/) under Wine on an Xvfb display of its own, in a fresh Wine prefix,
# over the given drawings, RUNS times each (default 3), CLICKS clicks a run (default 20).
#   scripts/windows-preview-follow.sh [-r RUNS] [-c CLICKS] [-b BENCH.exe] DRAWING...
set -euo pipefail
cd "$(dirname "$0")/.."
runs=3 clicks=20 bench=$PWD/build-win/bin/kestrin-win32-preview-follow.exe
while getopts r:c:b: option; do
  case $option in
  r) runs=$OPTARG ;;
  c) clicks=$OPTARG ;;
  b) bench=$(readlink -f "$OPTARG") ;;
  *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || { echo "usage: $0 [-r RUNS] [-c CLICKS] [-b BENCH.exe] DRAWING..." >&2; exit 2; }
[ -f "$bench" ] || { echo "$bench is missing (scripts/ci-windows.sh builds it)" >&2; exit 1; }
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
work=$(mktemp -d "${TMPDIR:-/tmp}/kestrin-preview-follow.XXXXXX")
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY
xvfb_pid=""
finish() {
  "$wineserver" -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT
Xvfb -displayfd 3 -screen 0 2048x1100x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -1 "$work/display")
mkdir -p "$WINEPREFIX"
"$wineserver" -p
"$wine" wineboot --init >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; exit 1; }
for drawing in "$@"; do
  path=$(readlink -f "$drawing")
  for run in $(seq "$runs"); do
    echo "== $drawing, run $run"
    timeout 300 "$wine" "$bench" "Z:${path//\//\\}" "$clicks"
  done
done
