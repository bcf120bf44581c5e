#!/usr/bin/env bash
# The Debian package in one command: installs what the build and the packing need, builds a
# Release build without tests and benchmarks in build-package/ with Debian's hardening flags, and
# packs it with CPack into build-package/kestrin_VERSION_ARCH.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-build-deps.sh
# dpkg-shlibdeps finds the dependencies; CPack asks `file` what is a program
scripts/install-packages.sh dpkg-dev file

jobs=$(nproc)
if [ "$jobs" -gt 8 ]; then jobs=8; fi
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
cxxflags=${cxxflags//-g /}  # the binaries are stripped: no debugging information to build
ldflags=$(dpkg-buildflags --get LDFLAGS)

rm -f build-package/kestrin_*.deb
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release \
  -DKESTRIN_BUILD_TESTS=OFF -DKESTRIN_BUILD_BENCH=OFF -DKESTRIN_BUILD_FUZZERS=OFF \
  -DKESTRIN_SANITIZE=OFF -DKESTRIN_TSAN=OFF \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_STRIP="$PWD/packaging/strip-program.sh"
cmake --build build-package -j"$jobs"
(cd build-package && cpack -G DEB)
ls build-package/kestrin_*.deb
