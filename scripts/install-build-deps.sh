#!/usr/bin/env bash
# Installs what Kestrin needs to build and test on Debian 12 (as root, or through sudo).
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  zlib1g-dev libcli11-dev nlohmann-json3-dev libicu-dev libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev libgl-dev libx11-dev
  qt6-translations-l10n
  fonts-ipafont-gothic fonts-ipafont-mincho
)
"$(dirname "$0")/install-packages.sh" "${packages[@]}"
