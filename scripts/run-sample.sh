#!/usr/bin/env bash
# Set-up, build, and the main job on a sample drawing the project makes itself: the drawing is
# shown, then the objects of layer 0-2 and of group 1 are deleted into build/sample-out/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-build-deps.sh
scripts/build.sh
mkdir -p build/sample build/sample-out
build/bin/kestrin-make-sample build/sample/plan.jww 600
build/bin/kestrin-make-sample build/sample/elevation.jww 700
build/bin/kestrin-cli info build/sample/plan.jww
build/bin/kestrin-cli delete --layers 0:2,1:* --out build/sample-out build/sample/plan.jww build/sample/elevation.jww
build/bin/kestrin-cli info build/sample-out/new_plan.jww
