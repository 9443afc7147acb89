#!/usr/bin/env bash
# Checks that data flows one way between the layers of src/: every folder
# below ui/ includes no Qt header and only the folders it stands on (the
# README's layout). Names each include out of place and exits non-zero.
# CTest runs it under the label "style".
#
#   scripts/layers.sh [ROOT]   the tree at ROOT (default: this checkout)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# A folder (or, in exact/, the numbers' files) and the folders its files may
# include besides their own.
declare -A allowed=(
  [state]=""
  [solver]="state"
  [editor]="state"
  [files]="state"
  [exact-numbers]="state"
  [exact]="solver state"
  [model]="exact reader state"
  [analysis]="exact model solver state"
  [plane]="exact model solver state"
  [integer]="exact solver state"
  [report]=""
  [reader]=""
)
numbers='^src/exact/(Rational|BasisInverse|IntegerInverse)\.'

bad=0
while IFS= read -r -d '' file; do
  folder=${file#src/}
  folder=${folder%%/*}
  layer=$folder
  [[ $file =~ $numbers ]] && layer=exact-numbers
  [[ -v allowed[$layer] ]] || continue
  while IFS= read -r line; do
    if [[ $line =~ ^#include\ \<Q ]]; then
      echo "$file: $line (this layer knows nothing of Qt)" >&2
      bad=1
    elif [[ $line =~ ^#include\ \"([a-z]+)/ ]]; then
      target=${BASH_REMATCH[1]}
      [ "$target" = "$folder" ] && [ "$layer" != exact-numbers ] && continue
      # The numbers stand on no replay: within exact/, only on each other.
      if [ "$layer" = exact-numbers ] && [ "$target" = exact ]; then
        [[ $line =~ \"exact/(Rational|BasisInverse|IntegerInverse)\.h\" ]] && continue
        echo "$file: $line (the numbers stand on no replay)" >&2
        bad=1
        continue
      fi
      if [[ " ${allowed[$layer]} " != *" $target "* ]]; then
        echo "$file: $line (${layer} stands on: ${allowed[$layer]:-nothing else})" >&2
        bad=1
      fi
    fi
  done < <(grep -E '^#include' "$file")
done < <(find src -name '*.cpp' -print0 -o -name '*.h' -print0)

if [ "$bad" = 0 ]; then echo "every layer below ui includes only the layers it stands on"; fi
exit "$bad"
