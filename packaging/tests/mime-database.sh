#!/usr/bin/env bash
# Builds a MIME database from the installed MIME package alone, the way the
# system's update-mime-database does after an install, and checks what a file
# manager will read from it.
# Usage: mime-database.sh DESTDIR APP_ID WORKDIR
set -euo pipefail
root=$1 id=$2 work=$3
rm -rf "$work"
mkdir -p "$work/mime/packages"
cp "$root/usr/share/mime/packages/$id.xml" "$work/mime/packages/"
# It warns on stderr about unknown elements and XML errors it skips over.
err=$(XDG_DATA_DIRS=$work update-mime-database "$work/mime" 2>&1 >/dev/null)
[ -z "$err" ] || { echo "update-mime-database: $err"; exit 1; }
fail=0
type=application/x-simplex-tableau
grep -qx "$type:\*\.simplex" "$work/mime/globs" || { echo "no *.simplex glob for $type"; fail=1; }
grep -qx "$type text/plain" "$work/mime/subclasses" || { echo "$type is not a sub-class of text/plain"; fail=1; }
grep -qx "$type:$id" "$work/mime/icons" || { echo "$type has not the program's icon"; fail=1; }
[ -f "$work/mime/$type.xml" ] || { echo "no $type.xml"; fail=1; }
exit $fail
