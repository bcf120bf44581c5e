# Cross-building Kestrin for 64-bit Windows with Debian's mingw-w64 (the posix thread model, for
# std::thread), linked statically so that each .exe runs on its own. scripts/ci-windows.sh builds
# GoogleTest with this file first and then the project:
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DKESTRIN_BUILD_APP=OFF -DKESTRIN_BUILD_BENCH=OFF \
#         -DGTest_DIR=$PWD/build-win/googletest/lib/cmake/GTest
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KESTRIN_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KESTRIN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KESTRIN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KESTRIN_MINGW_TRIPLE}-windres)

# Headers and libraries of the target only (zlib, a GoogleTest built with this file); programs
# of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${KESTRIN_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The header-only libraries of the build machine (CLI11, nlohmann-json) serve every target. Their
# CMake package files are taken through a prefix of links that holds only their headers, so that
# the targets they define point at those headers alone, never at the build machine's /usr/include.
set(KESTRIN_HOST_PACKAGES ${CMAKE_BINARY_DIR}/host-packages)
foreach(link include/CLI include/nlohmann share/cmake/CLI11 share/cmake/nlohmann_json)
  if(EXISTS /usr/${link} AND NOT EXISTS ${KESTRIN_HOST_PACKAGES}/${link})
    get_filename_component(parent ${KESTRIN_HOST_PACKAGES}/${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK /usr/${link} ${KESTRIN_HOST_PACKAGES}/${link} SYMBOLIC)
  endif()
endforeach()
set(CLI11_DIR ${KESTRIN_HOST_PACKAGES}/share/cmake/CLI11 CACHE PATH "CLI11's package files, the build machine's")
set(nlohmann_json_DIR ${KESTRIN_HOST_PACKAGES}/share/cmake/nlohmann_json CACHE PATH
    "nlohmann-json's package files, the build machine's")

set(ZLIB_USE_STATIC_LIBS ON)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Wine runs the programs where the build needs them to; test lists are taken when the tests run,
# not while building.
find_program(KESTRIN_WINE NAMES wine64 wine PATHS /usr/lib/wine /usr/lib64/wine NO_CMAKE_FIND_ROOT_PATH)
if(KESTRIN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KESTRIN_WINE})
endif()
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
