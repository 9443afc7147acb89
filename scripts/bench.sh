#!/usr/bin/env bash
# Builds the benchmark program in the Release build and runs it headless.
# Not part of the tests: it measures, and prints each figure against its target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target simplex-bench -j2
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" exec build/release/bench/simplex-bench "$@"
