#!/bin/sh
# Strips a program for the package as Debian's dh_strip does: every symbol, and the .comment and
# .note sections. scripts/package-deb.sh hands it to CMake as CMAKE_STRIP.
exec strip --remove-section=.comment --remove-section=.note "$@"
