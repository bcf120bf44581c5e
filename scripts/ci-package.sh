#!/usr/bin/env bash
# CI: builds the Debian package, installs it with apt-get (which pulls its dependencies), checks
# the installed programs, manual pages, desktop entry, AppStream description, file type and the
# window started from its installed path, runs lintian over the package, then removes the package
# with whatever its installation pulled in and checks that nothing of it stays.
# Needs root (or sudo) and ../shared/corpus beside the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive

corpus=$(realpath -m ../shared/corpus)
drawing="$corpus/jwcad/Test2.jww"
japanese="$corpus/jwcad/木造平面例.jww"
if [ ! -f "$drawing" ] || [ ! -f "$japanese" ]; then
  echo "ci-package: the corpus drawings are missing in $corpus" >&2
  exit 1
fi

step() { echo "== $*"; }
fail() {
  echo "ci-package: FAILED: $*" >&2
  exit 1
}

step "package"
scripts/package-deb.sh
version=$(sed -n 's/^project(Kestrin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb="build-package/kestrin_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb"

step "checking tools"
tools=(lintian desktop-file-utils appstream shared-mime-info xdg-utils libfile-mimeinfo-perl man-db)
scripts/install-packages.sh "${tools[@]}"

work=$(mktemp -d)
first_pid=""
cleanup() {
  if [ -n "$first_pid" ]; then kill "$first_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

step "lintian"
# As root lintian says it would rather not run so; the package is only read.
status=0
report=$(lintian --fail-on error,warning --display-info "$deb" 2>&1) || status=$?
printf '%s\n' "$report" | grep -v "^running with root privileges" || true
[ "$status" = 0 ] || fail "lintian found errors or warnings"

step "install"
if dpkg-query -W -f='${Status}' kestrin 2>/dev/null | grep -q "ok installed"; then
  fail "kestrin is installed already; remove it first (apt-get purge kestrin)"
fi
dpkg-query -W -f='${Package}\n' | sort >"$work/packages-before"
# Which of the package's paths are there before it comes: after its removal exactly these are.
dpkg-deb -c "$deb" | awk '{print $6}' | sed -e 's#^\./#/#' -e 's#/$##' | grep -v '^$' | sort >"$work/paths"
while IFS= read -r path; do
  if [ -e "$path" ]; then echo "$path"; fi
done <"$work/paths" >"$work/paths-before"
# Minimal images may keep manual pages out of /usr/share/man; Kestrin's own are let in.
$SUDO apt-get install -y -qq -o DPkg::Options::=--path-include='/usr/share/man/man1/kestrin*' "./$deb" >/dev/null
dpkg-query -W -f='${Package}\n' | sort >"$work/packages-after"
comm -13 "$work/packages-before" "$work/packages-after" | grep -vx kestrin >"$work/pulled-in" || true
echo "pulled in with it: $(wc -l <"$work/pulled-in") packages"
dpkg -L kestrin | sort >"$work/installed"
[ "$(dpkg-query -W -f='${Version}' kestrin)" = "$version" ] || fail "installed version"

step "kestrin-cli from /usr/bin"
[ "$(command -v kestrin-cli)" = /usr/bin/kestrin-cli ] || fail "kestrin-cli is not /usr/bin/kestrin-cli"
[ "$(kestrin-cli --version)" = "kestrin-cli $version" ] || fail "kestrin-cli --version"
kestrin-cli info "$drawing" "$japanese" >"$work/info.txt" || fail "kestrin-cli info"
grep -q "version      600" "$work/info.txt" || fail "kestrin-cli info shows no version"
kestrin-cli delete --quiet --layers 0:2 --out "$work" "$japanese" || fail "kestrin-cli delete"
kestrin-cli info "$work/new_木造平面例.jww" >/dev/null || fail "the written drawing does not read"
# `render` draws from its module among the package's private libraries.
kestrin-cli render "$drawing" -o "$work/plan.png" || fail "kestrin-cli render"
[ "$(head -c 8 "$work/plan.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "kestrin-cli render wrote no PNG"
head -3 "$work/info.txt"

step "manual pages"
for page in kestrin-cli kestrin; do
  path=$(man -w "$page") || fail "man -w $page"
  echo "$path"
  [ "$path" = "/usr/share/man/man1/$page.1.gz" ] || fail "man -w $page: $path"
  MANWIDTH=80 man --warnings "$page" 2>&1 >/dev/null | grep . && fail "man $page warns"
done

step "desktop entry"
desktop=/usr/share/applications/kestrin.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'MimeType=application/x-jww;application/x-kestrin-preset;' "$desktop" ||
  fail "the desktop entry names no JWW or preset type"
grep -qx 'Exec=kestrin %F' "$desktop" || fail "the desktop entry does not hand over its files"

step "AppStream description"
metainfo=$(grep '^/usr/share/metainfo/.*\.metainfo\.xml$' "$work/installed")
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
grep -q '<release version="'"$version"'"' "$metainfo" || fail "the metainfo lacks the release $version"

step "file type"
cp "$drawing" "$work/PLAN.JWW"   # the glob whatever the case
cp "$drawing" "$work/plan.dat"   # the magic bytes alone
for file in "$drawing" "$japanese" "$work/PLAN.JWW" "$work/plan.dat"; do
  type=$(xdg-mime query filetype "$file")
  echo "$type  $file"
  [ "$type" = application/x-jww ] || fail "xdg-mime query filetype $file: $type"
done
[ "$(xdg-mime query default application/x-jww)" = kestrin.desktop ] || fail "the JWW type does not open in Kestrin"
printf '{"format": "kestrin-preset", "version": 1, "layers": ["0:5"]}\n' >"$work/週次.KESTRIN"
type=$(xdg-mime query filetype "$work/週次.KESTRIN")
echo "$type  $work/週次.KESTRIN"
[ "$type" = application/x-kestrin-preset ] || fail "xdg-mime query filetype 週次.KESTRIN: $type"
[ "$(xdg-mime query default application/x-kestrin-preset)" = kestrin.desktop ] ||
  fail "a preset does not open in Kestrin"

step "the window from /usr/bin"
runtime="$work/runtime"
mkdir -m 700 "$runtime"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime"
# Started as the desktop entry starts it for two drawings from the file manager.
command=$(sed -n 's/^Exec=//p' "$desktop")
command=${command/ %F/}
[ "$(command -v "$command")" = /usr/bin/kestrin ] || fail "the desktop entry starts $(command -v "$command")"
picture=build-package/installed-window.png
listed=$(KESTRIN_SNAPSHOT="$PWD/$picture" timeout 60 "$command" "$japanese" "$drawing") || fail "the window"
printf '%s\n' "$listed"
[ "$listed" = "$(printf '%s\n%s' "$drawing" "$japanese")" ] || fail "the target list does not show the drawings"
file "$picture" | grep -q "PNG image data" || fail "no picture of the window"
echo "picture of the window: $picture"
# A second start while one runs ends at once.
"$command" "$drawing" >/dev/null 2>&1 &
first_pid=$!
for _ in $(seq 200); do
  [ -s "$runtime/kestrin.lock" ] && break
  sleep 0.05
done
[ -s "$runtime/kestrin.lock" ] || fail "the first window takes no lock"
timeout 20 "$command" "$drawing" || fail "a second window did not end at once"
kill -0 "$first_pid" || fail "the first window ended"
kill "$first_pid"
wait "$first_pid" 2>/dev/null || true
first_pid=""
unset QT_QPA_PLATFORM XDG_RUNTIME_DIR

step "remove"
$SUDO apt-get purge -y -qq kestrin >/dev/null
if [ -s "$work/pulled-in" ]; then
  # shellcheck disable=SC2046
  $SUDO apt-get purge -y -qq $(cat "$work/pulled-in") >/dev/null
fi
if dpkg-query -W -f='${Status}' kestrin 2>/dev/null | grep -q "installed"; then fail "kestrin is still installed"; fi
left=0
while IFS= read -r path; do
  if [ -e "$path" ] || [ -L "$path" ]; then echo "$path"; fi
done <"$work/paths" >"$work/paths-after"
if ! cmp -s "$work/paths-before" "$work/paths-after"; then
  echo "left behind:"
  comm -13 "$work/paths-before" "$work/paths-after"
  left=1
fi
[ -e /usr/share/mime/application/x-jww.xml ] && { echo "left behind: the JWW type in the MIME database"; left=1; }
[ -e /usr/share/mime/application/x-kestrin-preset.xml ] &&
  { echo "left behind: the preset type in the MIME database"; left=1; }
grep -q 'application/x-jww' /usr/share/applications/mimeinfo.cache 2>/dev/null &&
  { echo "left behind: the JWW type in mimeinfo.cache"; left=1; }
[ "$(xdg-mime query filetype "$work/plan.dat")" != application/x-jww ] ||
  { echo "left behind: the JWW type answers xdg-mime"; left=1; }
dpkg-query -W -f='${Package}\n' | sort >"$work/packages-end"
cmp -s "$work/packages-before" "$work/packages-end" || {
  echo "packages differ from before the installation:"
  diff "$work/packages-before" "$work/packages-end" || true
  left=1
}
[ "$left" = 0 ] || fail "the removal left something behind"
echo "removed: $(comm -23 "$work/paths" "$work/paths-before" | wc -l) paths of the package gone, no package left over"
echo "ci-package: all checks passed"
