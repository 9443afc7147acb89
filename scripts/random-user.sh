#!/usr/bin/env bash
# A long run of the random user against the main window, on a release build:
#   scripts/random-user.sh [seed] [events]
# (default: a seed from the clock, 200000 events). The test prints its seed and,
# on a failure, the index of the failing event and the events before it; the
# same seed and count replay the same events. PRESET=asan runs it on the
# sanitizer build instead (more slowly).
set -euo pipefail
cd "$(dirname "$0")/.."
seed="${1:-$(date +%s)}"
events="${2:-200000}"
preset="${PRESET:-release}"
scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target test_random_user
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
RANDOM_USER_SEED="$seed" RANDOM_USER_EVENTS="$events" exec "build/$preset/tests/ui/test_random_user"
