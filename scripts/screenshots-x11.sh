#!/usr/bin/env bash
# Pictures of the window as users see it: a real X server (Xvfb, 1600 x 1000) with a window
# manager (Openbox), under LANG=C.UTF-8 and under LANG=ja_JP.UTF-8, the main window centred. The
# main window with a corpus drawing highlighted (three-figure counts on the grid), the file dialog,
# the completion question, the window after the run with its counts, a typed folder that does not
# exist, the list with a long and a short entry, the preview of a drawing deep in folders beside
# the window, a read failure, and the error report in front of the main window after a message
# box, and the window after a second copy has handed it a drawing. The pictures go to build/screenshots-x11/NAME-c.png and NAME-ja.png.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build/screenshots-x11
corpus=$root/../shared/corpus

SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
scripts/install-packages.sh xvfb openbox x11-utils imagemagick locales
if ! locale -a | grep -qi '^ja_JP\.utf-\?8$'; then
  $SUDO sed -i 's/^# *ja_JP.UTF-8/ja_JP.UTF-8/' /etc/locale.gen
  $SUDO locale-gen >/dev/null
fi

"$root/scripts/install-build-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j4 --target screenshots_x11 kestrin >/dev/null

work=$(mktemp -d)
xvfb="" wm=""
cleanup() {
  if [ -n "$wm" ]; then kill "$wm" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The drawings: one from the corpus, the same deep in folders (a path of about 500 characters),
# and a damaged one.
drawing=$corpus/jwcad/Ａマンション平面例.jww
[ -f "$drawing" ] || { echo "screenshots-x11: $drawing is missing"; exit 1; }
deep=$work/drawings
for n in 1 2 3 4 5 6 7 8 9 10 11; do
  deep=$deep/${n}_東京都世田谷区_集合住宅_実施設計_2024年度_構造・設備・意匠_最終確認済み
done
mkdir -p "$deep" "$work/out"
long=$deep/Ａマンション25d.jww
cp "$corpus/jwcad/Ａマンション25d.jww" "$long"
broken=$work/drawings/壊れた図面.jww
printf 'JwwData. and nothing after it' >"$broken"

# A display of its own, whichever number is free.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$(cat "$work/display")
. "$root/scripts/window-manager.sh"
start_window_manager "$work/openbox.log" screenshots-x11

mkdir -p "$out"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work
for run in c:C.UTF-8 ja:ja_JP.UTF-8; do
  tag=${run%%:*} lang=${run#*:}
  echo "== screenshots under LANG=$lang"
  LANG=$lang LC_ALL=$lang "$root/build/bin/screenshots_x11" "$out" "$tag" "$drawing" "$long" "$broken" "$work/out"
done
echo "pictures in $out"
