#!/usr/bin/env bash
# Builds a release build, starts the program's windows under Xvfb (headless
# when Xvfb is missing) and saves pictures of them into docs/:
#   screenshot.png  the main window as it opens (a second argument also
#                   saves the About box there)
#   teaching.png    a «Покроково» run paused after one Крок, its pivots marked
#   fractions.png   a log of every step in fractions, its pivots marked, a
#                   marked cell's tooltip open
#   graph.png       the worked example's picture with the path of its run
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target formmain_grab teaching_grab fractions_grab graph_grab
mkdir -p docs

# grab PROGRAM PICTURE [ARGUMENTS...]
grab() {
  local program=build/release/tools/$1 picture=$2
  shift 2
  if command -v xvfb-run >/dev/null; then
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" "$program" "$picture" "$@"
  else
    QT_QPA_PLATFORM=offscreen "$program" "$picture" "$@"
  fi
  echo "Saved $picture"
}

grab formmain_grab docs/screenshot.png "$@"
grab teaching_grab docs/teaching.png
grab fractions_grab docs/fractions.png
grab graph_grab docs/graph.png
