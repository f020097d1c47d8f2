#!/usr/bin/env bash
# Installs from Debian's archive whatever Corvane needs to build, run and test
# that this machine lacks. Quiet and quick when everything is there.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config clang-format
    clang libclang-rt-14-dev
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-qpa-plugins libgl-dev
    libxcb1-dev                   # asking the window manager for a window's frame
    fonts-liberation fonts-dejavu-core
    libuemf-dev
    libbenchmark-dev sqlite3
    cups cups-client cups-bsd poppler-utils
    xvfb xauth
    at-spi2-core dbus-daemon python3-pyatspi  # the card page benchmark with the accessibility bridge on
    desktop-file-utils appstream  # the packaging test's validators
    dpkg-dev                      # dpkg-shlibdeps, for cpack -G DEB
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
