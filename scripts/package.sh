#!/usr/bin/env bash
# Builds the Debian package: a Release build of the program and its desktop
# files, CPack with the dependencies dpkg-shlibdeps finds, then lintian, which
# must report no error. Prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/.."
WITH_PACKAGE=1 scripts/setup.sh
build=build/package
# Debian's hardening flags (stack protector, fortified functions, read-only
# relocations bound at start); CMake reads no CPPFLAGS, so they join CXXFLAGS.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
# Install (and so CPack) builds only what it installs, not every test.
cmake --preset package -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" --target simplex-tableau simplex-tableau-reader desktop-files
rm -rf "$build/package"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/package/*.deb)
dpkg-deb --field "$deb" Package Version Depends >&2
lintian --fail-on error --display-level '>=warning' "$deb" >&2
echo "$deb"
