#!/usr/bin/env bash
# Builds a release build, starts the program's windows under Xvfb (headless
# when Xvfb is missing) and saves a picture of the main window as it opens to
# docs/screenshot.png. A second argument also saves the About box there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target formmain_grab
mkdir -p docs
out=docs/screenshot.png
grab=(build/release/tests/ui/formmain_grab "$out" "$@")
if command -v xvfb-run >/dev/null; then
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" "${grab[@]}"
else
  QT_QPA_PLATFORM=offscreen "${grab[@]}"
fi
echo "Saved $out"
