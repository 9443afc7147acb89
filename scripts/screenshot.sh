#!/usr/bin/env bash
# Builds a release build, starts the program's windows under Xvfb (headless
# when Xvfb is missing) and saves a picture of the main window as it opens to
# docs/screenshot.png. A second argument also saves the About box there.
# docs/teaching.png: a «Покроково» run paused after one Крок, its pivots marked.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target formmain_grab teaching_grab fractions_grab
mkdir -p docs
out=docs/screenshot.png
grab=(build/release/tests/ui/formmain_grab "$out" "$@")
if command -v xvfb-run >/dev/null; then
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" "${grab[@]}"
else
  QT_QPA_PLATFORM=offscreen "${grab[@]}"
fi
echo "Saved $out"
teach=(build/release/tests/ui/teaching_grab docs/teaching.png)
if command -v xvfb-run >/dev/null; then
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" "${teach[@]}"
else
  QT_QPA_PLATFORM=offscreen "${teach[@]}"
fi
echo "Saved docs/teaching.png"
# The log in fractions, a marked cell's tooltip open: docs/fractions.png.
fractions=(build/release/tests/ui/fractions_grab docs/fractions.png)
if command -v xvfb-run >/dev/null; then
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" "${fractions[@]}"
else
  QT_QPA_PLATFORM=offscreen "${fractions[@]}"
fi
echo "Saved docs/fractions.png"
