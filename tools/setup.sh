#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running need, when any is missing.
# Quick when everything is there: it only asks dpkg.
set -euo pipefail

packages=(
    cmake ninja-build g++ make
    qt6-base-dev qt6-translations-l10n libgtest-dev libbenchmark-dev
    clang libclang-rt-14-dev
    fp-utils-3.2.2
    fonts-ipafont-gothic fonts-liberation2 fonts-terminus-otb
    xdg-utils shared-mime-info desktop-file-utils
    strace clang-format
    libacl1-dev
    dpkg-dev file man-db lintian
    xvfb xauth
    valgrind pkg-config
    poppler-utils
)
if [ "${1:-}" = "--run" ]; then
    packages+=(xchm)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
