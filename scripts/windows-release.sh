#!/usr/bin/env bash
# Packs the Windows release archive from a cross-build folder (scripts/ci-windows.sh makes it):
# BUILD/Kestrin-VERSION-win64.zip (VERSION from project() in CMakeLists.txt) with kestrin.exe, kestrin-cli.exe (both stripped), README.txt
# (Japanese and English) and LICENSE, the texts with Windows line ends. Refuses programs that
# need any DLL beyond Windows' own. A maintainer with a code-signing certificate signs both
# programs with osslsigncode: KESTRIN_SIGN_CERT (PEM or SPC file), KESTRIN_SIGN_KEY (its key),
# KESTRIN_SIGN_PASS (the key's password, if any) and KESTRIN_SIGN_TIMESTAMP (a time-stamping
# server, default http://timestamp.digicert.com). Unsigned, SmartScreen warns on a download.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:?usage: windows-release.sh BUILD-FOLDER}
version=$(sed -n 's/^project(Kestrin VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
name=Kestrin-$version-win64
objdump=x86_64-w64-mingw32-objdump
strip=x86_64-w64-mingw32-strip

# The DLLs every Windows 10 and 11 has (gdiplus.dll, the system's painter, in System32 since
# Windows XP; normaliz.dll, the Unicode normalization of layer names, and bcrypt.dll, its
# cryptography (SHA-256 of reports), since Vista; imm32.dll, the input methods'); nothing else may
# be needed.
system_dlls=" kernel32.dll user32.dll gdi32.dll comctl32.dll comdlg32.dll shell32.dll ole32.dll msvcrt.dll advapi32.dll gdiplus.dll normaliz.dll bcrypt.dll imm32.dll "
for program in kestrin kestrin-cli; do
  [ -f "$build/bin/$program.exe" ] || { echo "release: $build/bin/$program.exe is missing"; exit 1; }
  while read -r dll; do
    [[ "$system_dlls" == *" ${dll,,} "* ]] || { echo "release: $program.exe needs $dll"; exit 1; }
  done < <("$objdump" -p "$build/bin/$program.exe" | sed -n 's/^\s*DLL Name: //p')
done
echo "   kestrin.exe needs only: $("$objdump" -p "$build/bin/kestrin.exe" | sed -n 's/^\s*DLL Name: //p' | tr '\n' ' ')"

stage=$build/$name
rm -rf "$stage" "$build/$name.zip"
mkdir -p "$stage"
for program in kestrin kestrin-cli; do "$strip" -o "$stage/$program.exe" "$build/bin/$program.exe"; done
if [ -n "${KESTRIN_SIGN_CERT:-}" ]; then
  command -v osslsigncode >/dev/null || { echo "release: osslsigncode is needed to sign"; exit 1; }
  for program in kestrin kestrin-cli; do
    signing=(-certs "$KESTRIN_SIGN_CERT" -key "${KESTRIN_SIGN_KEY:?KESTRIN_SIGN_KEY is needed with KESTRIN_SIGN_CERT}"
      -n Kestrin -h sha256 -t "${KESTRIN_SIGN_TIMESTAMP:-http://timestamp.digicert.com}")
    [ -n "${KESTRIN_SIGN_PASS:-}" ] && signing+=(-pass "$KESTRIN_SIGN_PASS")
    osslsigncode sign "${signing[@]}" -in "$stage/$program.exe" -out "$stage/$program.signed.exe" >/dev/null
    mv "$stage/$program.signed.exe" "$stage/$program.exe"
  done
  echo "   signed with $KESTRIN_SIGN_CERT"
fi
# Notepad reads UTF-8 with or without its mark; older versions only with it.
printf '\xef\xbb\xbf' >"$stage/README.txt"
sed "s/@PROJECT_VERSION@/$version/g; s/\$/\r/" "$root/win32/README.txt.in" >>"$stage/README.txt"
sed 's/$/\r/' "$root/LICENSE" >"$stage/LICENSE"
# Fixed times, so that the same build packs the same archive.
touch -d "@$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 0)" "$stage" "$stage"/*
(cd "$build" && zip -q -X -r "$name.zip" "$name")
echo "   $build/$name.zip: $(du -k "$build/$name.zip" | cut -f1) KiB"
