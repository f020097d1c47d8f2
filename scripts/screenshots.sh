#!/usr/bin/env bash
# Refreshes the README's screenshots in docs/: Corvane's real windows on a
# 1024 x 768 Xvfb screen under the openbox window manager, so they carry
# their frames and the main window is maximised as on a desktop. openbox is
# installed here, for this script only; Corvane does not need it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
if ! command -v openbox >/dev/null; then
    echo "Installing openbox (for the screenshots only)"
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq openbox >/dev/null
fi
scripts/build.sh >/dev/null

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $wm $xvfb 2>/dev/null || true' EXIT
wm=
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done
DISPLAY=$display openbox >/dev/null 2>&1 &
wm=$!
sleep 1

DISPLAY=$display LANG=fr_FR.UTF-8 QT_QPA_PLATFORM=xcb \
    build/tests/take_screenshots docs packaging/icons/io.github.corvane.Corvane-64.png
ls -l docs/*.png
