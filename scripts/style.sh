#!/usr/bin/env bash
# Checks that every C++ file of the repository is in the style of
# .clang-format, as Debian 12's clang-format 14 lays it out (another version
# lays some constructs out differently); names each file out of style and
# exits non-zero. CTest runs it under the label "style".
#
#   scripts/style.sh          check
#   scripts/style.sh --fix    format those files in place
set -euo pipefail
cd "$(dirname "$0")/.."

format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
  echo "clang-format 14 is missing: scripts/setup.sh installs it" >&2
  exit 1
fi
version=$("$format" --version | sed -n 's/.*version \([0-9]*\)\..*/\1/p')
if [ "$version" != 14 ]; then
  echo "$format is version $version; the style is clang-format 14's" >&2
  exit 1
fi

# The files git keeps (or, outside a checkout, those of the source folders).
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
else
  mapfile -d '' files < <(find src tests bench fuzz tools -name '*.cpp' -print0 -o -name '*.h' -print0)
fi

if [ "${1:-}" = --fix ]; then
  "$format" -i "${files[@]}"
  exit 0
fi

report=$("$format" --dry-run --Werror "${files[@]}" 2>&1) && {
  echo "${#files[@]} files in style"
  exit 0
}
echo "Out of style (scripts/style.sh --fix formats them):" >&2
sed -n 's/^\([^ :]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/  \1/p' <<<"$report" | sort -u >&2
echo >&2
head -30 <<<"$report" >&2
exit 1
