#!/usr/bin/env bash
# Fuzzes one of the readers with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer.
#
#   scripts/fuzz.sh [NAME] [seconds]      (default: number_text, 600 s)
#
#   number_text   number <-> text
#   problem_file  the .simplex problem file reader (and its writer)
#   paste         the clipboard's separated text and HTML table
#   problem_text  the problem editor's text and its conversion to the grid's form
#   foreign_file  LP and MPS texts through GLPK, its plain format and the conversion
#
# Installs clang and its fuzzer runtime when missing, builds NAME_fuzz into
# build/fuzz, keeps the corpus in fuzz/corpus/NAME (not versioned) and starts
# from fuzz/seeds/NAME with the dictionary fuzz/NAME.dict. A crash, a
# sanitizer report or a broken invariant stops the run; its input is saved as
# fuzz/crash-* and the script exits non-zero. At the end it prints the
# executions, the time and the coverage reached.
set -uo pipefail

names=(number_text problem_file paste problem_text foreign_file)
usage() { echo "usage: $0 [${names[*]// /|}] [seconds]" >&2; exit 2; }

name=number_text
if [ $# -gt 0 ] && [[ $1 != *[0-9]* || $1 == *[!0-9]* ]]; then
  name=$1
  shift
fi
seconds=${1:-600}
case $seconds in
  '' | *[!0-9]*) usage ;;
esac
[[ " ${names[*]} " == *" $name "* ]] || usage

root=$(cd "$(dirname "$0")/.." && pwd)
WITH_FUZZ=1 "$root/scripts/setup.sh" || exit 1

out=$root/build/fuzz
corpus=$root/fuzz/corpus/$name
mkdir -p "$corpus"

echo "Building $out/fuzz/${name}_fuzz" >&2
(cd "$root" && cmake --preset fuzz >/dev/null && cmake --build --preset fuzz --target "${name}_fuzz") || exit 1

log=$out/$name.log
echo "Fuzzing $name for $seconds s (full log: $log)" >&2
# Qt's font configuration keeps its caches for the life of the process. The
# time limit of one input is wall time: on a machine busy with builds a
# niced run can wait seconds for the processor, which is no hang.
LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp QT_QPA_PLATFORM=offscreen \
  "$out/fuzz/${name}_fuzz" \
  -max_total_time="$seconds" -timeout=60 -print_final_stats=1 \
  -dict="$root/fuzz/$name.dict" \
  -artifact_prefix="$root/fuzz/" \
  "$corpus" "$root/fuzz/seeds/$name" >"$log" 2>&1
status=$?

if [ $status -ne 0 ]; then
  echo "FAILED (exit $status):" >&2
  grep -A30 -E 'invariant broken|ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error|ERROR: libFuzzer|deadly signal' "$log" | head -60 >&2
  ls -1 "$root"/fuzz/crash-* "$root"/fuzz/leak-* "$root"/fuzz/timeout-* "$root"/fuzz/oom-* 2>/dev/null >&2
  exit $status
fi

done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1)
executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
per_second=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$done_line")
ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$done_line")
corp=$(sed -n 's/.* corp: \([^ ]*\).*/\1/p' <<<"$done_line")
echo "No finding in $name."
echo "Time: $seconds s"
echo "Executions: ${executions:-?} (${per_second:-?}/s)"
echo "Coverage: ${cov:-?} edges, ${ft:-?} features, corpus ${corp:-?} (units/bytes)"
