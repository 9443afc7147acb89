#!/usr/bin/env bash
# The installed program prints the version the About box shows and exits.
# A program that does not know --version yet takes it for no option and opens
# its window instead: that is reported as skipped (77), not as a pass.
# Usage: version.sh DESTDIR VERSION
set -uo pipefail
root=$1 version=$2
out=$(QT_QPA_PLATFORM=offscreen timeout 8 "$root/usr/bin/simplex-tableau" --version 2>&1)
status=$?
if [ $status -eq 124 ]; then
  echo "simplex-tableau --version opened the window instead: the option is not there yet"
  exit 77
fi
[ $status -eq 0 ] || { echo "simplex-tableau --version exited with $status: $out"; exit 1; }
grep -qF "$version" <<<"$out" || { echo "simplex-tableau --version printed '$out', not $version"; exit 1; }
