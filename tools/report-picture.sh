#!/usr/bin/env bash
# Builds a release build, solves the worked example of the minimum in the
# program's window, exports its report as a PDF and saves page 1 of it as
# docs/report-page1.png (pdftoppm, Debian poppler-utils).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target report_example
mkdir -p docs
pdf=$(mktemp --suffix=.pdf)
trap 'rm -f "$pdf"' EXIT
QT_QPA_PLATFORM=offscreen build/release/tools/report_example "$pdf"
pdftoppm -png -r 72 -f 1 -l 1 -singlefile "$pdf" docs/report-page1
echo "Saved docs/report-page1.png"
