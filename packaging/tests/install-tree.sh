#!/usr/bin/env bash
# Installs the build into an empty DESTDIR with the prefix a package uses and
# checks that exactly the expected files land, each in its place.
# Usage: install-tree.sh BUILD_DIR DESTDIR APP_ID VERSION
set -euo pipefail
build=$1 root=$2 id=$3 version=$4

rm -rf "$root"
mkdir -p "$root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null

expected=$(sort <<LIST
usr/bin/simplex-tableau
usr/lib/simplex-tableau/simplex-tableau-reader
usr/share/applications/$id.desktop
usr/share/doc/simplex-tableau/changelog.gz
usr/share/doc/simplex-tableau/copyright
usr/share/doc/simplex-tableau/fractions.png
usr/share/doc/simplex-tableau/graph.png
usr/share/doc/simplex-tableau/guide-en.html
usr/share/doc/simplex-tableau/guide-uk.html
usr/share/doc/simplex-tableau/report-page1.png
usr/share/doc/simplex-tableau/screenshot.png
usr/share/doc/simplex-tableau/teaching.png
usr/share/icons/hicolor/128x128/apps/$id.png
usr/share/icons/hicolor/16x16/apps/$id.png
usr/share/icons/hicolor/256x256/apps/$id.png
usr/share/icons/hicolor/32x32/apps/$id.png
usr/share/icons/hicolor/48x48/apps/$id.png
usr/share/icons/hicolor/64x64/apps/$id.png
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/man/man1/simplex-tableau.1.gz
usr/share/metainfo/$id.metainfo.xml
usr/share/mime/packages/$id.xml
LIST
)
actual=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort)
if [ "$actual" != "$expected" ]; then
  echo "Installed files differ from the expected ones (< expected, > installed):"
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi

fail=0
for program in usr/bin/simplex-tableau usr/lib/simplex-tableau/simplex-tableau-reader; do
  [ -x "$root/$program" ] || { echo "$program is not executable"; fail=1; }
done
# Everything else is data: readable by all, executable by none.
while read -r f; do
  mode=$(stat -c %a "$root/$f")
  [ "$mode" = 644 ] || { echo "$f: mode $mode, expected 644"; fail=1; }
done < <(grep -v -e '^usr/bin/' -e '^usr/lib/simplex-tableau/' <<<"$expected")

# The installed program finds the installed reader from its own path: a copy
# of the tree outside the build reads an LP file through it.
away=$(mktemp -d)
trap 'rm -rf "$away"' EXIT
cp -a "$root/usr" "$away/"
printf 'Maximize\n z: x\nSubject To\n c: x <= 1\nEnd\n' >"$away/p.lp"
if ! said=$(QT_QPA_PLATFORM=offscreen "$away/usr/bin/simplex-tableau" --solve "$away/p.lp" 2>&1); then
  echo "the installed program did not read an LP file through its installed reader: $said"
  fail=1
fi
for gz in doc/simplex-tableau/changelog.gz man/man1/simplex-tableau.1.gz; do
  gzip -t "$root/usr/share/$gz" || { echo "$gz is not gzip"; fail=1; }
done

# An icon's folder names its size: read the width and height from the PNG header.
for dir in "$root"/usr/share/icons/hicolor/*x*/; do
  size=$(basename "$dir")
  read -r w h < <(od -An -tu1 -j16 -N8 "$dir/apps/$id.png" |
    awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
  [ "${w}x${h}" = "$size" ] || { echo "$size/apps/$id.png is ${w}x${h}"; fail=1; }
done
# The guides: whole pages with their headings, every picture they show
# installed beside them, and the version of the build in the last section.
for lang in uk en; do
  page="$root/usr/share/doc/simplex-tableau/guide-$lang.html"
  grep -q '</html>' "$page" || { echo "guide-$lang.html is not a whole page"; fail=1; }
  [ "$(grep -c '<h2' "$page")" -ge 15 ] || { echo "guide-$lang.html has too few sections"; fail=1; }
  grep -q "$version" "$page" || { echo "guide-$lang.html does not give the version $version"; fail=1; }
  grep -q '@APP_VERSION@' "$page" && { echo "guide-$lang.html keeps the version's placeholder"; fail=1; }
  while read -r picture; do
    [ -f "$root/usr/share/doc/simplex-tableau/$picture" ] || { echo "guide-$lang.html shows $picture, not installed"; fail=1; }
  done < <(grep -o '<img src="[^"]*"' "$page" | sed 's/<img src="//; s/"$//')
  [ "$(grep -c '<img src=' "$page")" -ge 5 ] || { echo "guide-$lang.html shows too few pictures"; fail=1; }
done
exit $fail
