#!/usr/bin/env bash
# Starts kestrin.exe from an unpacked release archive under Wine on the X display $DISPLAY, with
# corpus drawings and one file that is no drawing on its command line, and drives it as a user
# would (xdotool): marks layer group 0, highlights a drawing and shows a layer box's tooltip,
# presses "実　行", answers
# the reader's message box, opens the menu bar's first menu. Saves screenshots (ImageMagick's import) of the main window, the
# message box, the error report window, the list after a second copy has handed a drawing over
# and the preview window beside the main window (marked, and as written), at 100 %; the main
# window centred with a long and a short entry, three-figure counts, the preview beside it and
# the run's counts after a run; the main window at 200 % with a drawing highlighted, and checks
# that the drawings were written into the program's own folder; then a run with "バックアップ", its
# menu "実行結果", its report saved, its output folder opened and the run undone; a project folder
# dropped on the list (with the Linux build's kestrin-xdnd-drop, named by KESTRIN_XDND_DROP). Prints the time from the start
# to the window on the screen. scripts/ci-windows.sh runs it with its Wine prefix. A window
# manager (Openbox) frames the windows, so that the message boxes have their title bars; every
# picture is taken once two captures in a row agree, so that the windows have finished painting.
set -euo pipefail
unpacked=${1:?usage: windows-screenshots.sh UNPACKED-FOLDER SCREENSHOT-FOLDER WINE CORPUS}
shots=${2:?}
wine=${3:?}
corpus=${4:?}
: "${WINEPREFIX:?}" "${DISPLAY:?}"

mkdir -p "$shots"
rm -f "$shots"/*.png
if [ ! -d "$corpus/jwcad" ]; then
  echo "   NOTE the drawing corpus is missing: screenshots skipped"
  exit 0
fi
input=$(mktemp -d "${TMPDIR:-/tmp}/kestrin-shots.XXXXXX")
wm=""
finish() {
  if [ -n "$wm" ]; then kill "$wm" 2>/dev/null || true; fi
  rm -rf "$input"
}
trap finish EXIT
. "$(dirname "$0")/window-manager.sh"
start_window_manager "$input/openbox.log" windows
names=()
for d in Test1 Test2 Test3; do
  cp "$corpus/jwcad/$d.jww" "$input/$d.jww"
  names+=("$d.jww")
done
printf 'not a drawing' >"$input/broken.jww"
names+=(broken.jww)
winpath() { local p; p=$(readlink -f "$1"); echo "Z:${p//\//\\}"; }
arguments=()
for n in "${names[@]}"; do arguments+=("$(winpath "$input/$n")"); done

# The X window of the program's newest window on the screen other than those in $1.
newest_window() {
  local id
  for id in $(xdotool search --onlyvisible --classname kestrin.exe 2>/dev/null | sort -n -r); do
    [[ " $1 " == *" $id "* ]] || { echo "$id"; return 0; }
  done
  return 1
}
wait_window() {
  local found=""
  for _ in $(seq 300); do found=$(newest_window "$1") && break; sleep 0.1; done
  [ -n "$found" ] || { echo "windows: no window appeared" >&2; return 1; }
  echo "$found"
}
# The screen saved as $1 once two captures in a row agree (at most 20 tries, 0.5 s apart):
# nothing is taken while a window still paints.
capture() {
  local previous="$input/capture-previous.png" next="$input/capture-next.png"
  import -window root "$previous"
  for _ in $(seq 20); do
    sleep 0.5
    import -window root "$next"
    if [ "$(compare -metric AE "$previous" "$next" null: 2>&1 || true)" = 0 ]; then break; fi
    mv "$next" "$previous"
  done
  if [ -f "$next" ]; then mv "$next" "$1"; else mv "$previous" "$1"; fi
  rm -f "$previous"
}
# Where the main window's client area begins in its X window: below the menu bar, which Wine
# draws inside the window the window manager frames. $1: the client area's height at this dpi.
client_top=0
find_client_top() {
  local WIDTH HEIGHT X Y SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$main")"
  client_top=$((HEIGHT - $1))
}
# Clicks at a place of the main window's client area.
click() { xdotool mousemove --window "$main" "$1" $(($2 + client_top)) click 1; sleep 0.8; }
stop_program() {
  "$wine" taskkill /IM kestrin.exe /F >/dev/null 2>&1 || true
  for _ in $(seq 50); do kill -0 "$program" 2>/dev/null || return 0; sleep 0.1; done
  kill "$program" 2>/dev/null || true
}

rm -f "$unpacked"/new_*.jww
started=$(date +%s%N)
timeout --kill-after=5 120 "$wine" "$unpacked/kestrin.exe" "${arguments[@]}" &
program=$!
main=$(wait_window "")
find_client_top 447
echo "   the window is on the screen $((($(date +%s%N) - started) / 1000000)) ms after the start (Wine's own start included)"
# Time for the program to take input on a busy machine.
sleep 3
click 416 32    # CheckG0_0, "0 Group"
click 60 48     # the second entry of List1, a drawing: read for the layer insight
xdotool mousemove --window "$main" 548 32   # over CheckL0_2: its tooltip
sleep 2
capture "$shots/main-window.png"
click 243 423   # Command6, "実　行"
box=$(wait_window "$main")
sleep 1.5
capture "$shots/message-box.png"
eval "$(xdotool getwindowgeometry --shell "$box")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) key Return
report=$(wait_window "$main $box")
sleep 1
capture "$shots/error-report.png"
for n in Test1 Test2 Test3; do
  [ -f "$unpacked/new_$n.jww" ] || { echo "windows: new_$n.jww was not written beside kestrin.exe"; exit 1; }
done
[ ! -e "$unpacked/new_broken.jww" ] || { echo "windows: the file that is no drawing was written"; exit 1; }
echo "   3 drawings written beside kestrin.exe from the unpacked archive, the other one reported"
# A second copy hands its drawing over to the running window and ends at once, showing nothing.
cp "$input/Test1.jww" "$input/second.jww"
second_started=$(date +%s%N)
timeout --kill-after=5 30 "$wine" "$unpacked/kestrin.exe" "$(winpath "$input/second.jww")" ||
  { echo "windows: the second copy did not end by itself"; exit 1; }
echo "   a second copy handed its drawing over and ended after $((($(date +%s%N) - second_started) / 1000000)) ms"
if other=$(newest_window "$main $box $report"); then echo "windows: the second copy showed a window ($other)"; exit 1; fi
sleep 0.5
capture "$shots/handed-over.png"
# The preview beside the main window: the error report closed, layer group 0 cleared, one
# drawing highlighted and its layer 0-1 marked, then the drawing as it will be written. The
# time from a box's click to the repainted pane is kestrin-win32-preview-follow.exe's to tell.
xdotool mousemove --window "$report" 156 235 click 1   # "閉じる"
sleep 0.8
# After the run: the run's last entry (Test3) highlighted, the grid counting its layers.
xdotool mousemove --window "$main" 10 10
sleep 1
capture "$shots/after-run.png"
# The menu bar's first menu open, its "前回の設定" enabled by the run: a click on its title.
xdotool mousemove --window "$main" 24 $((client_top / 2)) click 1
sleep 1
capture "$shots/menu-open.png"
xdotool key --window "$main" Escape
sleep 0.3
# The "名前で指定" view, opened from the menu "レイヤ" (its one item): the layer names of the
# listed drawings, right of the main window. Closed again before the pictures go on.
xdotool key --window "$main" alt+y
sleep 0.5
xdotool key --window "$main" Return
names=""
for _ in $(seq 50); do
  names=$(xdotool search --onlyvisible --name "名前で指定" 2>/dev/null | head -1) && [ -n "$names" ] && break
  sleep 0.2
done
if [ -n "$names" ]; then
  sleep 2
  capture "$shots/name-view.png"
  xdotool windowclose "$names" 2>/dev/null || xdotool key --window "$names" alt+F4 || true
  sleep 0.5
else
  echo "   the name view did not open from the menu under Wine: no picture of it"
fi
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool mousemove --window "$main" 10 $((client_top + 10)) click 1
sleep 0.5
click 416 32    # CheckG0_0: the group's boxes cleared
click 60 48     # a drawing of the list
click 521 32    # CheckL0_1
click 340 133   # CommandPreview, "プレビュー"
preview=""
for _ in $(seq 300); do
  preview=$(xdotool search --onlyvisible --name "プレビュー" 2>/dev/null | head -1) && [ -n "$preview" ] && break
  sleep 0.1
done
[ -n "$preview" ] || { echo "windows: the preview window did not appear"; exit 1; }
sleep 2
capture "$shots/preview-marked.png"
eval "$(xdotool getwindowgeometry --shell "$preview")"
# "書き込まれる図面を表示", left of "全体表示" at the top right of the preview's client area.
xdotool mousemove --window "$preview" $((WIDTH - 6 - 90 - 4 - 190 + 10)) 18 click 1
sleep 1.5
capture "$shots/preview-as-written.png"
stop_program
rm -f "$unpacked"/new_*.jww

# The main window centred on the screen, as window managers place it: a drawing deep in folders
# beside a short entry (every row shows its file name), the deep one highlighted with counts of
# three figures on the grid, the preview beside the window, and the window after a run with the
# run's counts on its progress bar.
deep=$input/deep
for n in 1 2 3 4 5 6; do deep=$deep/${n}_東京都世田谷区_集合住宅_実施設計_最終確認済み; done
mkdir -p "$deep"
cp "$corpus/jwcad/Test6.jww" "$deep/Test6.jww"
cp "$corpus/jwcad/Test2.jww" "$input/b.jww"
timeout --kill-after=5 120 "$wine" "$unpacked/kestrin.exe" "$(winpath "$deep/Test6.jww")" "$(winpath "$input/b.jww")" &
program=$!
main=$(wait_window "")
find_client_top 447
sleep 3
eval "$(xdotool getwindowgeometry --shell "$main")"
screen_width=$(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*\)x.*/\1/p')
xdotool windowmove "$main" $(((screen_width - WIDTH) / 2)) 120
sleep 1
click 60 48     # the second entry of List1, the deep one
click 521 32    # CheckL0_1
xdotool mousemove --window "$main" 10 10
sleep 1.5
capture "$shots/list-and-counts.png"
click 340 133   # CommandPreview, "プレビュー"
preview=""
for _ in $(seq 300); do
  preview=$(xdotool search --onlyvisible --name "プレビュー" 2>/dev/null | head -1) && [ -n "$preview" ] && break
  sleep 0.1
done
[ -n "$preview" ] || { echo "windows: the preview window did not appear"; exit 1; }
sleep 2
capture "$shots/preview-beside-centred.png"
xdotool windowactivate --sync "$main" 2>/dev/null || true
click 243 423   # Command6, "実　行"
question=$(wait_window "$main $preview")
sleep 1
eval "$(xdotool getwindowgeometry --shell "$question")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) key Return   # "はい": the window stays
sleep 1.5
capture "$shots/after-run.png"
stop_program
rm -f "$unpacked"/new_*.jww

# A project folder dropped on List1 as a file manager drops it (XDND, which Wine hands to the
# window as Explorer's drops): its drawings walked, listed with their subfolders, and counted on
# the progress bar.
xdnd=${KESTRIN_XDND_DROP:-}
if [ -n "$xdnd" ] && [ -x "$xdnd" ]; then
  project=$input/図面
  mkdir -p "$project/1F" "$project/2F"
  cp "$corpus/jwcad/Test1.jww" "$project/1F/平面図.jww"
  cp "$corpus/jwcad/Test2.jww" "$project/2F/平面図.jww"
  cp "$corpus/jwcad/Test3.jww" "$project/2F/立面図.JWW"
  timeout --kill-after=5 120 "$wine" "$unpacked/kestrin.exe" &
  program=$!
  main=$(wait_window "")
  sleep 3
  eval "$(xdotool getwindowgeometry --shell "$main")"
  "$xdnd" "$main" $((X + 60)) $((Y + 60)) "$project" || { echo "windows: the folder drop was not taken"; exit 1; }
  xdotool mousemove --window "$main" 10 10
  sleep 1.5
  capture "$shots/folder-dropped.png"
  stop_program
  echo "   a project folder dropped on the list"
else
  echo "   NOTE no kestrin-xdnd-drop (the Linux build's): the folder drop's picture skipped"
fi

# 200 %: the system's dpi of the Wine prefix, for one start.
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1
"$wine" reg add 'HKCU\Control Panel\Desktop' /v Win8DpiScaling /t REG_DWORD /d 1 /f >/dev/null 2>&1
# Test6 has named groups and counts wider than a box.
cp "$corpus/jwcad/Test6.jww" "$input/Test6.jww"
timeout --kill-after=5 120 "$wine" "$unpacked/kestrin.exe" "$(winpath "$input/Test1.jww")" "$(winpath "$input/Test2.jww")" \
  "$(winpath "$input/Test6.jww")" &
program=$!
main=$(wait_window "")
find_client_top 894
sleep 3
click 120 116   # the third entry of List1 at 192 dpi, Test6: the grid shows its layers' counts
xdotool mousemove --window "$main" 10 10
sleep 1.5
capture "$shots/main-window-200.png"
stop_program
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
# The last run: "上書保存" with "バックアップ" over copies of two drawings in a folder of their own,
# the completion question answered Yes, then the menu "実行結果" open, the report saved through
# the save dialog, the output folder opened in Explorer (the report and the backup folder beside
# the drawings), and the run undone with its summary; every drawing is checked to be back byte
# for byte.
# Pictures, not a test: the window's own test (test_win32) proves the same; a step the desktop
# does not take under Wine is noted and the pictures go on without it.
last_run_pictures() {
  last=$input/last-run
  mkdir -p "$last"
  cp "$corpus/jwcad/Test1.jww" "$corpus/jwcad/Test2.jww" "$last/"
  chmod u+w "$last"/*.jww   # the corpus's own files are read-only, which 上書保存 keeps as they are
  timeout --kill-after=5 120 "$wine" "$unpacked/kestrin.exe" "$(winpath "$last/Test1.jww")" "$(winpath "$last/Test2.jww")" &
  program=$!
  main=$(wait_window "")
  sleep 3
  find_client_top 447
  click 200 213   # Dir1Path: the drawings' own folder becomes the output folder
  xdotool key ctrl+a
  xdotool type --delay 20 "$(winpath "$last")"
  xdotool key Return
  sleep 1
  click 300 358   # Check4, "上書保存"
  click 300 380   # CheckBackup, "バックアップ"
  click 521 32    # CheckL0_1
  xdotool mousemove --window "$main" 10 $((client_top + 10))
  sleep 1
  capture "$shots/save-settings-backup.png"
  click 243 423   # Command6, "実　行"
  question=$(wait_window "$main")
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$question")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) key Return   # "はい": the window stays
  sleep 1.5
  [ -d "$last/Kestrin-backup" ] || { echo "windows: the run kept no backup"; return 1; }
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  xdotool key alt+l
  sleep 1
  capture "$shots/last-run-menu.png"
  xdotool key r   # "レポートの保存…"
  dialog=$(wait_window "$main")
  sleep 1.5
  xdotool type --delay 20 "$(winpath "$last")\\report.csv"
  sleep 0.5
  capture "$shots/report-save-dialog.png"
  xdotool key Return
  for _ in $(seq 50); do [ -f "$last/report.csv" ] && break; sleep 0.1; done
  [ -f "$last/report.csv" ] || { echo "windows: the report was not saved"; return 1; }
  grep -q "Kestrin-backup" "$last/report.csv" || { echo "windows: the saved report names no backup"; return 1; }
  echo "   the last run's report saved through the save dialog: $(wc -l <"$last/report.csv") lines"
  sleep 1
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  xdotool key alt+l o   # "出力フォルダを開く"
  explorer=""
  for _ in $(seq 100); do
    explorer=$(xdotool search --onlyvisible --name "last-run" 2>/dev/null | head -1) && [ -n "$explorer" ] && break
    sleep 0.1
  done
  if [ -n "$explorer" ]; then
    sleep 2
    capture "$shots/output-folder-opened.png"
    xdotool windowclose "$explorer" 2>/dev/null || xdotool key --window "$explorer" alt+F4
    echo "   the output folder opened in Explorer"
  else
    capture "$shots/output-folder-opened.png"
    echo "   NOTE no Explorer window for the output folder appeared"
  fi
  sleep 1
  printf 'edited after the run' >"$last/Test2.jww"
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  xdotool key alt+l u   # "前回の実行を元に戻す…"
  question=$(wait_window "$main")
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$question")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) key Return   # "はい"
  summary=$(wait_window "$main")
  sleep 1.5
  capture "$shots/undo-summary.png"
  cmp -s "$last/Test1.jww" "$corpus/jwcad/Test1.jww" || { echo "windows: undo did not put Test1.jww back"; return 1; }
  [ "$(cat "$last/Test2.jww")" = "edited after the run" ] || { echo "windows: undo took the edited drawing back"; return 1; }
  echo "   undo put the drawing back byte for byte and left the edited one alone"
  eval "$(xdotool getwindowgeometry --shell "$summary")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) key Return
  stop_program
}
last_run_pictures || { echo "   NOTE the last run's pictures stopped early"; stop_program; }
echo "   screenshots: $(cd "$shots" && ls *.png | tr '\n' ' ')"
