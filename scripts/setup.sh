#!/usr/bin/env bash
# Installs what building, running and testing the program needs, and nothing
# when it is all there already (one quick dpkg query).
set -euo pipefail

packages=(g++ cmake ninja-build qt6-base-dev libgmp-dev libglpk-dev fonts-dejavu-core xvfb xauth desktop-file-utils appstream librsvg2-bin shared-mime-info qt6-translations-l10n glpk-utils qsopt-ex poppler-utils clang-format qt6-svg-dev texlive-latex-recommended texlive-lang-cyrillic)
[ "${WITH_FUZZ:-0}" = 1 ] && packages+=(clang libclang-rt-14-dev)
[ "${WITH_PACKAGE:-0}" = 1 ] && packages+=(dpkg-dev file lintian debootstrap)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Run as root or install sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
