#!/usr/bin/env bash
# Checks the layers over every file of the tree, the headers that no source includes among them:
# a folder includes only its own headers and those of the layers below it, and every .cpp is named
# in the CMakeLists.txt of its folder or of a folder above it (the lists are written out, so a new
# file that is not named would quietly be left out of the build). The build enforces the same
# order where it compiles (cmake/Layers.cmake); this check also sees what it does not compile.
# Run by the test suite (ctest's "layers") and by CI; exits 1 on the first kind of fault found.
set -euo pipefail
cd "$(dirname "$0")/.."

# What each folder may include besides itself; "kestrin/" (the generated version header) is
# open to every folder. Folders not named here (tests, bench, fuzz) are programs, not layers.
declare -A below=(
  [platform]=""
  [model]="platform"
  [jww]="model platform"
  [batch]="jww model platform"
  [preset]="batch jww model platform"
  [messages]="preset batch jww model platform"
  [scene]="model platform"
  [render_svg]="scene model platform"
  [render]="render_svg scene model platform"
  [render_gdiplus]="scene model platform"
  [desk]="messages preset batch jww scene model platform"
  [tools]="jww model platform"
  [cli]="messages preset batch jww render render_gdiplus render_svg scene model platform"
  [app]="desk render render_svg messages preset batch jww scene model platform"
  [win32]="desk render_gdiplus messages preset batch jww scene model platform"
)

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | sort -u)
else
  mapfile -t files < <(find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | sort)
fi

faults=0
for file in "${files[@]}"; do
  [ -f "$file" ] || continue
  folder=${file%%/*}
  [ -n "${below[$folder]+set}" ] || continue
  allowed=" $folder ${below[$folder]} kestrin "
  while IFS=: read -r line included; do
    layer=${included%%/*}
    [ "$layer" != "$included" ] || continue
    [ -n "${below[$layer]+set}" ] || continue
    if [[ "$allowed" != *" $layer "* ]]; then
      echo "$file:$line: $folder/ includes \"$included\", from a layer that is not below it (allowed: ${below[$folder]:-none})"
      faults=1
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
           sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/')
done

# Every source is named, relative to the folder of some CMakeLists.txt above it.
for file in "${files[@]}"; do
  [[ "$file" == *.cpp ]] || continue
  [ -f "$file" ] || continue
  dir=$(dirname "$file")
  named=0
  while :; do
    list=$dir/CMakeLists.txt
    [ "$dir" = . ] && list=CMakeLists.txt
    if [ -f "$list" ]; then
      relative=${file#"$dir"/}
      [ "$dir" = . ] && relative=$file
      if grep -Eq "(^|[[:space:]/(\"])${relative//./\\.}([[:space:])\"]|$)" "$list"; then
        named=1
        break
      fi
    fi
    [ "$dir" = . ] && break
    dir=$(dirname "$dir")
  done
  if [ "$named" = 0 ]; then
    echo "$file: named in no CMakeLists.txt of its folder or above, so it is not built"
    faults=1
  fi
done

if [ "$faults" = 0 ]; then echo "layers: every include points down, every source is built"; fi
exit "$faults"
