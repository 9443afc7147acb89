#!/usr/bin/env bash
# Installs what building, running and testing the program needs, and nothing
# when it is all there already (one quick dpkg query).
set -euo pipefail

packages=(g++ cmake ninja-build qt6-base-dev libgmp-dev libglpk-dev libltdl-dev fonts-dejavu-core xvfb xauth desktop-file-utils appstream librsvg2-bin shared-mime-info qt6-translations-l10n glpk-utils qsopt-ex poppler-utils clang-format qt6-svg-dev texlive-latex-recommended texlive-lang-cyrillic locales)
[ "${WITH_FUZZ:-0}" = 1 ] && packages+=(clang libclang-rt-14-dev)
[ "${WITH_PACKAGE:-0}" = 1 ] && packages+=(dpkg-dev file lintian debootstrap)

# A locale whose decimal separator is the comma, so that the test of the
# number texts "whatever the locale" has one to switch to.
comma_locale=uk_UA.UTF-8
has_comma_locale() { locale -a 2>/dev/null | grep -qix 'uk_UA\.utf-\?8'; }

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ] && has_comma_locale; then exit 0; fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Run as root or install sudo to install: ${missing[*]} $comma_locale" >&2; exit 1; }
  sudo=(sudo)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if ! has_comma_locale; then
  echo "Generating the locale $comma_locale" >&2
  "${sudo[@]}" sed -i "s/^# *\($comma_locale UTF-8\)/\1/" /etc/locale.gen
  grep -qx "$comma_locale UTF-8" /etc/locale.gen || echo "$comma_locale UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo[@]}" locale-gen >/dev/null
fi
