#!/usr/bin/env bash
# A long run of the random user against the main window, on a release build:
#   scripts/random-user.sh [seed] [events]
# (default: a seed from the clock, 200000 events). The test prints its seed and,
# on a failure, the index of the failing event and the events before it; the
# same seed and count replay the same events. BUILD_DIR picks another build
# directory; ASan builds (-DSANITIZE=ON) work too, more slowly.
set -euo pipefail
cd "$(dirname "$0")/.."
seed="${1:-$(date +%s)}"
events="${2:-200000}"
build="${BUILD_DIR:-build/release}"
scripts/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target test_random_user -j2
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
RANDOM_USER_SEED="$seed" RANDOM_USER_EVENTS="$events" exec "$build/tests/ui/test_random_user"
