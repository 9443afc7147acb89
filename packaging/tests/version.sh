#!/usr/bin/env bash
# The installed program answers --version without a window: it prints
# "simplex-tableau VERSION" (the version the About box shows) and its licence
# on standard output, and exits 0 at once. One that opens its window instead
# is ended by the time limit and fails.
# Usage: version.sh DESTDIR VERSION
set -uo pipefail
root=$1 version=$2
err=$(mktemp)
trap 'rm -f "$err"' EXIT
out=$(QT_QPA_PLATFORM=offscreen timeout 8 "$root/usr/bin/simplex-tableau" --version 2>"$err")
status=$?
fail() { echo "simplex-tableau --version: $*"; echo "stdout: $out"; echo "stderr: $(cat "$err")"; exit 1; }
[ $status -ne 124 ] || fail "still running after 8 s (a window opened instead?)"
[ $status -eq 0 ] || fail "exited with $status"
first=$(head -n 1 <<<"$out")
[ "$first" = "simplex-tableau $version" ] || fail "first line '$first', not 'simplex-tableau $version'"
grep -qF "GPL-3.0-or-later" <<<"$out" || fail "no licence (GPL-3.0-or-later) in what it printed"
echo "simplex-tableau --version: $first"
