#!/usr/bin/env bash
# Renders the application icon packaging/icons/kestrin.svg into the PNG sizes installed beside it
# (packaging/icons/kestrin-SIZE.png). Run it after changing the SVG and commit the PNGs.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v rsvg-convert >/dev/null; then
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq librsvg2-bin
fi
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" packaging/icons/kestrin.svg -o "packaging/icons/kestrin-$size.png"
done
