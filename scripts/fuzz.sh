#!/usr/bin/env bash
# Fuzzes the number <-> text conversions with libFuzzer under AddressSanitizer
# and UndefinedBehaviorSanitizer.
#
#   scripts/fuzz.sh [seconds]      (default 600)
#
# Installs clang and its fuzzer runtime when missing, builds into build/fuzz,
# keeps the corpus in fuzz/corpus (not versioned) and starts from fuzz/seeds.
# A crash, a sanitizer report or a broken invariant stops the run; its input
# is saved as fuzz/crash-* and the script exits non-zero. At the end it prints
# the executions and the coverage reached.
set -uo pipefail

seconds=${1:-600}
case $seconds in
  '' | *[!0-9]*) echo "usage: $0 [seconds]" >&2; exit 2 ;;
esac

root=$(cd "$(dirname "$0")/.." && pwd)
WITH_FUZZ=1 "$root/scripts/setup.sh" || exit 1

out=$root/build/fuzz
mkdir -p "$root/fuzz/corpus"

echo "Building $out/fuzz/number_text_fuzz" >&2
(cd "$root" && cmake --preset fuzz >/dev/null && cmake --build --preset fuzz) || exit 1

log=$out/fuzz.log
echo "Fuzzing for $seconds s (full log: $log)" >&2
"$out/fuzz/number_text_fuzz" \
  -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -dict="$root/fuzz/number_text.dict" \
  -artifact_prefix="$root/fuzz/" \
  "$root/fuzz/corpus" "$root/fuzz/seeds" >"$log" 2>&1
status=$?

if [ $status -ne 0 ]; then
  echo "FAILED (exit $status):" >&2
  grep -A30 -E 'invariant broken|ERROR: AddressSanitizer|runtime error|ERROR: libFuzzer|deadly signal' "$log" | head -60 >&2
  ls -1 "$root"/fuzz/crash-* "$root"/fuzz/timeout-* "$root"/fuzz/oom-* 2>/dev/null >&2
  exit $status
fi

done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1)
executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
per_second=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$done_line")
ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$done_line")
corp=$(sed -n 's/.* corp: \([^ ]*\).*/\1/p' <<<"$done_line")
echo "No finding."
echo "Executions: ${executions:-?} (${per_second:-?}/s)"
echo "Coverage: ${cov:-?} edges, ${ft:-?} features, corpus ${corp:-?} (units/bytes)"
