#!/usr/bin/env bash
# The installed menu entry and metainfo pass their validators, and every name
# in them points at something the same install holds.
# Usage: desktop-entry.sh DESTDIR APP_ID VERSION
set -euo pipefail
root=$1 id=$2 version=$3
share=$root/usr/share
desktop=$share/applications/$id.desktop
metainfo=$share/metainfo/$id.metainfo.xml
fail=0
say() { echo "$*"; fail=1; }

# desktop-file-validate exits 0 on warnings: fail on them too.
out=$(desktop-file-validate "$desktop" 2>&1) || say "desktop-file-validate failed"
if grep -E '(error|warning):' <<<"$out"; then fail=1; fi
# No network here: --no-net; --strict fails on warnings and infos as well.
appstreamcli validate --no-net --strict "$metainfo" || say "appstreamcli validate failed"

key() { sed -n "s/^$1=//p" "$desktop"; }
exec_line=$(key Exec)
program=${exec_line%% *}
[ -x "$root/usr/bin/$program" ] || say "Exec runs '$program', which the install does not hold in usr/bin"
[ "$exec_line" = "$program %f" ] || say "Exec '$exec_line' does not pass the opened file as %f"
[ "$(key TryExec)" = "$program" ] || say "TryExec differs from Exec's program"
icon=$(key Icon)
[ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || say "Icon '$icon' has no scalable icon"
[ -f "$share/icons/hicolor/48x48/apps/$icon.png" ] || say "Icon '$icon' has no 48x48 icon"
[ "$(key Name)" = "Симплекс-таблиця" ] || say "Name is '$(key Name)'"
key 'Name\[en\]' | grep -q . || say "no English Name[en]"
key Categories | grep -q '^Education;Math;' || say "Categories '$(key Categories)'"

mime=$(key MimeType)
mime=${mime%;}
grep -q "<mime-type type=\"$mime\">" "$share/mime/packages/$id.xml" ||
  say "MimeType '$mime' is not the type the MIME package defines"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  say "the metainfo does not launch $id.desktop"
grep -q "<mediatype>$mime</mediatype>" "$metainfo" || say "the metainfo does not provide $mime"
grep -q "<release version=\"$version\"" "$metainfo" || say "the metainfo's release is not $version"
grep -q '<screenshot type="default">' "$metainfo" || say "the metainfo has no screenshot"
exit $fail
