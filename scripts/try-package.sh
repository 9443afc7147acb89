#!/usr/bin/env bash
# Tries the package as a user of a fresh Debian 12 would: makes a minimal
# Debian 12 root with debootstrap, installs the package there with apt-get
# (which must pull everything it needs), runs `simplex-tableau --version`,
# starts the menu entry's command under Xvfb, then purges the package and
# checks that nothing of it is left. Takes minutes and the Debian archive, so
# ./test does not run it. Run as root.
# Usage: scripts/try-package.sh [PACKAGE.deb]   (default: make it with scripts/package.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "Run as root: debootstrap and chroot need it" >&2; exit 1; }
WITH_PACKAGE=1 scripts/setup.sh
deb=$(realpath "${1:-$(scripts/package.sh | tail -1)}")
name=$(dpkg-deb --field "$deb" Package)

# The archive this machine's apt uses.
mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list)
root=$(mktemp -d /tmp/debian12-root.XXXXXX)
cleanup() {
  umount "$root/dev/pts" "$root/proc" 2>/dev/null || true
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT

echo "debootstrap bookworm into $root ..." >&2
debootstrap --variant=minbase bookworm "$root" "$mirror" >/dev/null
mount -t proc proc "$root/proc"
mount -t devpts devpts "$root/dev/pts"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }
cp "$deb" "$root/tmp/"
in_root apt-get update -qq
before=$(in_root dpkg-query -W -f='${Package}\n' | sort)
in_root apt-get install -y -qq "/tmp/$(basename "$deb")" >/dev/null
pulled=$(comm -13 <(echo "$before") <(in_root dpkg-query -W -f='${Package}\n' | sort) | wc -l)
echo "installed $name with $((pulled - 1)) packages it pulled" >&2

fail=0
say() { echo "FAIL: $*" >&2; fail=1; }

version=$(in_root timeout 20 simplex-tableau --version) || say "simplex-tableau --version failed"
expected=$(dpkg-deb --field "$deb" Version)
grep -qF "$expected" <<<"$version" || say "--version printed '$version', not $expected"

# The menu entry's command as a menu starts it: no file, so %f drops out.
desktop=$(in_root dpkg -L "$name" | grep '^/usr/share/applications/.*\.desktop$')
command=$(sed -n 's/^Exec=//p' "$root$desktop" | sed 's/ *%f//')
# Xvfb stands in for the desktop's display, xwininfo for its eye; both are the
# root's, not the package's.
in_root apt-get install -y -qq --no-install-recommends xvfb xauth x11-utils >/dev/null
cat >"$root/tmp/menu-start" <<SCRIPT
$command 2>/tmp/stderr & pid=\$!
sleep 8
xwininfo -root -tree >/tmp/windows
kill \$pid && wait \$pid
SCRIPT
in_root xvfb-run -a -s "-screen 0 1024x768x24" sh /tmp/menu-start || true
caption="Розв'язок виробничої задачі за допомогою лінійного програмування"
if grep -F "\"$caption\": (\"simplex-tableau\"" "$root/tmp/windows" >&2; then
  echo "'$command' from $desktop showed the main window" >&2
else
  say "'$command' showed no main window"
  cat "$root/tmp/stderr" >&2
fi

files=$(in_root dpkg -L "$name")
in_root apt-get purge -y -qq "$name" >/dev/null
while read -r f; do
  [ -d "$root$f" ] && continue
  [ -e "$root$f" ] && say "$f is left after purge"
done <<<"$files"
# Nor a trace in the caches the triggers rebuilt.
left=$(grep -rlsF -e simplex-tableau -e "$(basename "$desktop" .desktop)" \
  "$root/usr/share/mime" "$root/usr/share/applications" "$root/usr/share/icons" "$root/var/lib/dpkg/info" || true)
[ -z "$left" ] || say "left behind: $left"
[ $fail -eq 0 ] && echo "OK: installed, --version, the window from the menu entry, purged clean" >&2
exit $fail
