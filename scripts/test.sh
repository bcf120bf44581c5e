#!/usr/bin/env bash
# Set-up, build, and the whole test suite (the real drawings of ../shared/corpus included).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-build-deps.sh
scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
