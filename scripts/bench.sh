#!/usr/bin/env bash
# Builds the benchmark program in the Release build and runs it headless.
# Not part of the tests: it measures, and prints each figure against its target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target simplex-bench
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" exec build/release/bench/simplex-bench "$@"
