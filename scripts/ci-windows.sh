#!/usr/bin/env bash
# Windows: cross-builds the engine, kestrin-cli, the window core (desk/), the native window
# kestrin.exe (win32/) and the tests with mingw-w64 as static .exe files, runs the tests under
# Wine on an Xvfb display of its own, packs Kestrin-VERSION-win64.zip and starts the
# window from the unpacked archive with drawings, leaving screenshots in build-win/screenshots/,
# then runs kestrin-cli.exe over the real drawings: `rewrite` gives every drawing back byte for
# byte, `delete` writes exactly the files the Linux build writes (Japanese names included), `info` shows the same text, a
# same-name run whose read-only drawings cannot be replaced leaves them untouched, and `render`
# writes the same SVG pictures and PNG pictures that look the same (kept in build-win/pictures/).
# Needs the Linux build's kestrin-cli (scripts/test.sh builds it) for the comparison.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-win
linux_cli=$root/build/bin/kestrin-cli
corpus=$root/../shared/corpus
jobs=${KESTRIN_JOBS:-$(nproc)}
version=$(sed -n 's/^project(Kestrin VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
started=$SECONDS

step() { echo "== windows: $* ($((SECONDS - started)) s)"; }

# -- Packages ---------------------------------------------------------------------------------
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
packages=(cmake make g++-mingw-w64-x86-64 libz-mingw-w64-dev googletest libcli11-dev nlohmann-json3-dev wine64
  xvfb x11-utils xdotool openbox imagemagick fonts-ipafont-gothic fonts-ipafont-mincho zip unzip)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  step "installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
[ -x "$wine" ] || wine=$(dpkg -L wine64 | grep -m1 '/wine64$')
[ -x "$wineserver" ] || wineserver=$(dpkg -L wine64 | grep -m1 '/wineserver64$')

# -- Cross-build --------------------------------------------------------------------------------
toolchain=$root/cmake/mingw-w64-x86_64.cmake
gtest_prefix=$build/googletest
if [ ! -f "$gtest_prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
  step "building GoogleTest for Windows"
  cmake -S /usr/src/googletest -B "$build/googletest-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$gtest_prefix" >/dev/null
  cmake --build "$build/googletest-build" -j"$jobs" >/dev/null
  cmake --install "$build/googletest-build" >/dev/null
fi
step "configuring"
# The "mingw" preset of CMakePresets.json: the toolchain, build-win/, no Qt window, no benchmarks.
cmake --preset mingw -DGTest_DIR="$gtest_prefix/lib/cmake/GTest" >/dev/null
# Every test program the project defines; Makefiles and Ninja list their targets differently.
# There is no Qt for Windows here, so the Qt window and its tests are left out, while the window
# core and test_desk, which drives it with fakes, are built: the core needs no toolkit.
mapfile -t test_targets < <(cmake --build "$build" --target help |
  sed -n 's/^\.\.\. \(test_[a-z0-9_]*\)$/\1/p; s/^\(test_[a-z0-9_]*\): phony$/\1/p' | sort -u)
[ ${#test_targets[@]} -gt 0 ] || { echo "windows: no test programs found"; exit 1; }
[[ " ${test_targets[*]} " == *" test_desk "* ]] || { echo "windows: the window core's tests are missing"; exit 1; }
[[ " ${test_targets[*]} " == *" test_win32 "* ]] || { echo "windows: the Windows window's tests are missing"; exit 1; }
step "building kestrin-cli kestrin ${test_targets[*]}"
cmake --build "$build" -j"$jobs" --target kestrin-cli kestrin "${test_targets[@]}" >"$build/build.log" 2>&1 ||
  { tail -50 "$build/build.log"; exit 1; }

# -- Wine: a fresh prefix, an Xvfb display, no debug output ---------------------------------------
work=$(mktemp -d "${TMPDIR:-/tmp}/kestrin-windows.XXXXXX")
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine turns the command line's UTF-8 into UTF-16 by the locale: Japanese names need a UTF-8 one.
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
xvfb_pid=""
finish() {
  "$wineserver" -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT
# A display of its own, an Xvfb on the first free number, from the prefix's start on: Wine's
# desktop takes its size from the display its first program finds (1024 x 768 without one),
# and the window at 200 % needs more.
step "starting Xvfb"
Xvfb -displayfd 3 -screen 0 2048x1100x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "windows: Xvfb did not start"; exit 1; }
display=:$(head -1 "$work/display")
export DISPLAY=$display
step "creating the Wine prefix"
# One server for the whole script, so that each program starts without starting it again.
mkdir -p "$WINEPREFIX"
"$wineserver" -p
"$wine" wineboot --init >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; exit 1; }
# Windows paths of the files under $work: Wine's drive Z: is the root folder.
[ "$(readlink -f "$WINEPREFIX/dosdevices/z:")" = / ] || { echo "Wine has no drive Z: for /"; exit 1; }
winpath() { local p; p=$(readlink -f "$1"); echo "Z:${p//\//\\}"; }
# Wine's interface face (Tahoma) has no Japanese: its characters are taken from the IPA Gothic
# face, as Japanese Windows takes them from its own, so message boxes show no empty boxes.
for face in Tahoma "Microsoft Sans Serif" "Segoe UI"; do
  "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v "$face" \
    /t REG_MULTI_SZ /d 'ipagp.ttf,IPAPGothic' /f >/dev/null 2>&1
done
# A Windows program under Wine, stopped if it hangs instead of holding up the whole CI run.
win() { timeout --kill-after=10 600 "$wine" "$@"; }

# -- Tests ----------------------------------------------------------------------------------------
failed=0
for target in "${test_targets[@]}"; do
  step "$target.exe"
  if ! win "$build/bin/$target.exe" --gtest_brief=1 >"$work/$target.log" 2>&1; then
    cat "$work/$target.log"
    failed=1
  fi
  grep -E '^\[  (PASSED  |SKIPPED |FAILED  )\]|tests? from .* ran' "$work/$target.log" | sed 's/^/   /' || true
done
[ "$failed" = 0 ] || { echo "windows: tests failed under Wine"; exit 1; }

# -- The release archive, and the window started from it ------------------------------------------
step "Kestrin-$version-win64.zip"
"$root/scripts/windows-release.sh" "$build"
# Unpacked where a user keeps a portable copy, in a folder of their own in the profile: such a
# copy writes beside itself (one elsewhere writes into Documents). Not Downloads or Desktop, which
# Wine links to the Linux home folder.
profile=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -1)
release_dir=$profile/Tools
rm -rf "$release_dir"
mkdir -p "$release_dir"
(cd "$release_dir" && unzip -q "$build/Kestrin-$version-win64.zip")
unpacked=$release_dir/Kestrin-$version-win64
for f in kestrin.exe kestrin-cli.exe README.txt LICENSE; do
  [ -f "$unpacked/$f" ] || { echo "windows: $f is missing from the archive"; exit 1; }
done
echo "   $(unzip -Z1 "$build/Kestrin-$version-win64.zip" | tr '\n' ' ')"
KESTRIN_XDND_DROP=$root/build/bin/kestrin-xdnd-drop \
  "$root/scripts/windows-screenshots.sh" "$unpacked" "$build/screenshots" "$wine" "$corpus"

# -- kestrin-cli.exe over the corpus ----------------------------------------------------------------
if [ ! -f "$corpus/MANIFEST.tsv" ]; then
  echo "windows: NOTE the drawing corpus is missing ($corpus): corpus checks skipped"
  exit 0
fi
[ -x "$linux_cli" ] || { echo "windows: $linux_cli is missing (scripts/test.sh builds it)"; exit 1; }
cli=$build/bin/kestrin-cli.exe
mapfile -t drawings < <(tail -n +2 "$corpus/MANIFEST.tsv" | cut -f1)
[ ${#drawings[@]} -gt 0 ] || { echo "windows: the corpus manifest lists no drawing"; exit 1; }
mkdir -p "$work/in"
for d in "${drawings[@]}"; do
  mkdir -p "$work/in/$(dirname "$d")"
  cp "$corpus/$d" "$work/in/$d"
  chmod u+w "$work/in/$d"
done
inputs_unix=() inputs_win=()
for d in "${drawings[@]}"; do
  inputs_unix+=("$work/in/$d")
  inputs_win+=("$(winpath "$work/in/$d")")
done

step "rewrite: ${#drawings[@]} drawings"
mkdir -p "$work/rewritten"
for d in "${drawings[@]}"; do
  out=$work/rewritten/$(basename "$d")
  win "$cli" rewrite "$(winpath "$work/in/$d")" "$(winpath "$out")" >/dev/null
  cmp -s "$work/in/$d" "$out" || { echo "windows: rewrite changed $d"; exit 1; }
done
echo "   ${#drawings[@]} drawings rewritten byte for byte ($(cat "${inputs_unix[@]}" | wc -c) bytes)"

step "info: the text of every drawing"
# A memo's own line breaks are CR LF in the drawing and stay so in the Linux text.
(cd "$work/in" && "$linux_cli" info "${drawings[@]}") | sed 's/\r$//' >"$work/info-linux.txt"
# Text written under Windows ends its lines in CR LF (a memo's own CR LF stays one). Redirected,
# it is in the console's code page unless UTF-8 is asked for; Wine's console takes its code page
# from the locale, 932 under a Japanese one, as Japanese Windows has it.
(cd "$work/in" && win "$cli" info --encoding utf-8 "${drawings[@]}") | sed 's/\r$//' >"$work/info-windows.txt"
cmp -s "$work/info-linux.txt" "$work/info-windows.txt" ||
  { diff "$work/info-linux.txt" "$work/info-windows.txt" | head -20; exit 1; }
echo "   $(wc -l <"$work/info-linux.txt") lines identical"
japanese_locale=$(locale -a 2>/dev/null | grep -i -m1 '^ja_JP\.utf-\?8$' || true)
if [ -n "$japanese_locale" ]; then
  (cd "$work/in" && LC_ALL=$japanese_locale win "$cli" info "${drawings[@]}") | iconv -f CP932 -t UTF-8 |
    sed 's/\r$//' >"$work/info-windows-932.txt"
  cmp -s "$work/info-linux.txt" "$work/info-windows-932.txt" ||
    { diff "$work/info-linux.txt" "$work/info-windows-932.txt" | head -20; exit 1; }
  echo "   the same in code page 932 under a Japanese locale"
else
  echo "   NOTE no Japanese locale here: the code page 932 output is not checked"
fi

# Each selection: the command line's options after `delete`.
selections=(
  "--layers 0:*"
  "--layers 0:0,0:1,1:*,f:f --exempt hidden,write"
  "--layers 0:2,2:*,8:0 --suffix _kept --exempt protected,protected-fixed"
  "--layer-names 寸法,通り芯,ﾊｯﾁ,*ｻｯｼ* --group-names 外構 --layers 0:1 --exempt write"
)
compared=0
for i in "${!selections[@]}"; do
  read -r -a options <<<"${selections[$i]}"
  step "delete ${selections[$i]}"
  mkdir -p "$work/delete-$i/linux" "$work/delete-$i/windows"
  "$linux_cli" delete "${options[@]}" --quiet --out "$work/delete-$i/linux" "${inputs_unix[@]}"
  win "$cli" delete "${options[@]}" --quiet --out "$(winpath "$work/delete-$i/windows")" "${inputs_win[@]}"
  diff -r "$work/delete-$i/linux" "$work/delete-$i/windows" ||
    { echo "windows: delete output differs from the Linux build's"; exit 1; }
  written=$(find "$work/delete-$i/windows" -type f | wc -l)
  [ "$written" = ${#drawings[@]} ] || { echo "windows: $written outputs for ${#drawings[@]} drawings"; exit 1; }
  compared=$((compared + written))
done
echo "   $compared outputs identical to the Linux build's, names included"

# Same name, over copies: every second drawing is read-only and must come through untouched; the
# others are replaced by exactly what the Linux build writes.
step "delete --same-name with every second drawing read-only"
mkdir -p "$work/same"
same_win=()
for j in "${!drawings[@]}"; do
  cp "$work/in/${drawings[$j]}" "$work/same/$(basename "${drawings[$j]}")"
  if [ $((j % 2)) = 1 ]; then chmod a-w "$work/same/$(basename "${drawings[$j]}")"; fi
  same_win+=("$(winpath "$work/same/$(basename "${drawings[$j]}")")")
done
status=0
win "$cli" delete --layers 0:* --same-name --quiet --out "$(winpath "$work/same")" "${same_win[@]}" \
  >"$work/same.log" 2>&1 || status=$?
[ "$status" = 1 ] || { cat "$work/same.log"; echo "windows: the same-name run ended with $status, not 1"; exit 1; }
kept=0 replaced=0
for j in "${!drawings[@]}"; do
  name=$(basename "${drawings[$j]}")
  if [ $((j % 2)) = 1 ]; then
    cmp -s "$work/in/${drawings[$j]}" "$work/same/$name" || { echo "windows: read-only $name was changed"; exit 1; }
    kept=$((kept + 1))
  else
    cmp -s "$work/delete-0/linux/new_$name" "$work/same/$name" || { echo "windows: $name differs"; exit 1; }
    replaced=$((replaced + 1))
  fi
done
left=$(find "$work/same" -type f | wc -l)
[ "$left" = ${#drawings[@]} ] || { ls -la "$work/same"; echo "windows: files left beside the drawings"; exit 1; }
echo "   $kept read-only drawings untouched, $replaced replaced as on Linux, nothing left behind"

# The picture of every drawing with layer group 0 marked, written by kestrin-cli.exe from the
# scene: the same SVG as the Linux build's but for the title (the drawing's path) and numbers
# that the two systems' sine and cosine round differently in their last decimal.
step "render: ${#drawings[@]} drawings to SVG"
mkdir -p "$work/svg/win" "$work/svg/linux"
same_svg=0 close_svg=0
for d in "${drawings[@]}"; do
  name=$(basename "$d" .jww).svg
  win "$cli" render "$(winpath "$work/in/$d")" -o "$(winpath "$work/svg/win")\\$name" --layers 0:* \
    >"$work/svg.log" 2>&1 || { cat "$work/svg.log"; echo "windows: render of $d failed"; exit 1; }
  "$linux_cli" render "$work/in/$d" -o "$work/svg/linux/$name" --layers 0:* >"$work/svg.log" 2>&1 ||
    { cat "$work/svg.log"; echo "windows: the Linux render of $d failed"; exit 1; }
  grep -v '^<title>' "$work/svg/win/$name" >"$work/svg/win.body"
  grep -v '^<title>' "$work/svg/linux/$name" >"$work/svg/linux.body"
  if cmp -s "$work/svg/win.body" "$work/svg/linux.body"; then
    same_svg=$((same_svg + 1))
    continue
  fi
  # Otherwise the same elements in the same order, each line's numbers within 0.001 pixel.
  if ! paste -d '\n' "$work/svg/win.body" "$work/svg/linux.body" | awk '
      NR % 2 == 1 { a = $0; next }
      { b = $0; ta = a; tb = b; gsub(/-?[0-9]+(\.[0-9]+)?/, "#", ta); gsub(/-?[0-9]+(\.[0-9]+)?/, "#", tb)
        if (ta != tb) exit 1
        na = split(a, xa, /[^-0-9.]+/); split(b, xb, /[^-0-9.]+/)
        for (i = 1; i <= na; i++) if (xa[i] != xb[i] && (xa[i] - xb[i] > 0.001 || xb[i] - xa[i] > 0.001)) exit 1 }' ||
     [ "$(wc -l <"$work/svg/win.body")" != "$(wc -l <"$work/svg/linux.body")" ]; then
    diff "$work/svg/win.body" "$work/svg/linux.body" | head -20
    echo "windows: the SVG of $d differs from the Linux build's"
    exit 1
  fi
  close_svg=$((close_svg + 1))
done
echo "   $same_svg pictures identical to the Linux build's, $close_svg within 0.001 pixel"

# The same drawings to PNG, painted by GDI+ in kestrin-cli.exe and by Qt in the Linux build, kept
# under build-win/pictures/ for looking at. Wine's GDI+ paints without antialiasing (two colours
# where Qt's picture has hundreds) and both pictures draw the texts from the IPA fonts, so
# pixel-for-pixel counts would measure antialiasing alone: each pair is compared blurred by a
# 2-pixel Gaussian, which spreads a line's antialiased edge and its aliased one alike, and the
# root mean square difference of the blurred pair must stay within 3 % of the full range. The
# pairs measured 0.2-2.3 %; one drawing moved by 3 pixels measures 3.3 %, one drawing marked
# on one layer against all marked 4.5 %, the picture "as written" against the marked one 6.7 %.
step "render: ${#drawings[@]} drawings to PNG"
pictures=$build/pictures
rm -rf "$pictures"
mkdir -p "$pictures/windows" "$pictures/linux"
tolerance=0.03
worst=0 worst_name=""
for d in "${drawings[@]}"; do
  name=$(echo "${d%.jww}" | tr '/' '_').png
  win "$cli" render "$(winpath "$work/in/$d")" -o "$(winpath "$pictures/windows")\\$name" --layers 0:* \
    >"$work/png.log" 2>&1 || { cat "$work/png.log"; echo "windows: the PNG render of $d failed"; exit 1; }
  "$linux_cli" render "$work/in/$d" -o "$pictures/linux/$name" --layers 0:* >"$work/png.log" 2>&1 ||
    { cat "$work/png.log"; echo "windows: the Linux PNG render of $d failed"; exit 1; }
  convert "$pictures/windows/$name" -blur 0x2 "$work/blurred-windows.png"
  convert "$pictures/linux/$name" -blur 0x2 "$work/blurred-linux.png"
  # `compare` prints "ABSOLUTE (NORMALISED)" and ends with 1 when the pictures differ at all.
  difference=$(compare -metric RMSE "$work/blurred-windows.png" "$work/blurred-linux.png" null: 2>&1 |
    sed -n 's/.*(\([0-9.e+-]*\)).*/\1/p') || true
  [ -n "$difference" ] || { echo "windows: the PNG pictures of $d cannot be compared"; exit 1; }
  printf '%s\t%s\n' "$name" "$difference" >>"$pictures/differences.tsv"
  if awk -v a="$difference" -v b="$worst" 'BEGIN { exit !(a > b) }'; then worst=$difference worst_name=$name; fi
  if awk -v a="$difference" -v t="$tolerance" 'BEGIN { exit !(a > t) }'; then
    echo "windows: the PNG of $d differs from the Linux build's by $difference (more than $tolerance)"
    exit 1
  fi
done
echo "   ${#drawings[@]} pictures within $tolerance of the Linux build's (at most $worst, $worst_name); build-win/pictures/"

# The time of the largest corpus drawing to a 1600 x 1200 PNG, program start included, by
# kestrin-cli.exe under Wine and by the Linux kestrin-cli: the best of five runs each.
largest=$(tail -n +2 "$corpus/MANIFEST.tsv" | sort -t$'\t' -k3,3n | tail -1 | cut -f1)
best_of_five() {
  local best="" t0 t1 ms
  for _ in 1 2 3 4 5; do
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s%N)
    ms=$(((t1 - t0) / 1000000))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}
windows_ms=$(best_of_five win "$cli" render "$(winpath "$work/in/$largest")" -o "$(winpath "$work")\\largest.png" --size 1600x1200)
linux_ms=$(best_of_five "$linux_cli" render "$work/in/$largest" -o "$work/largest.png" --size 1600x1200)
echo "   $largest to a 1600 x 1200 PNG: $windows_ms ms under Wine, $linux_ms ms on Linux (best of five, program start included)"

step "all passed"
