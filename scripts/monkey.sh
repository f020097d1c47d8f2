#!/usr/bin/env bash
# Random-input check of the whole program: starts Corvane on an X server of
# its own and sends it random clicks, drags and keys (menu access keys, Enter,
# Escape, Ctrl+V, F3, Page Up/Down, typing), restarting it whenever it quits,
# and reports every crash (a signal or a sanitizer report) with a backtrace
# from its core file. Corvane runs as the unprivileged user nobody, with HOME
# and its current folder in a throwaway folder: random keys in a file dialog
# can delete or overwrite files, and the clock tool sets the system time.
# Needs root (to switch to nobody). xdotool, gdb and openbox (a window
# manager, see monkey-openbox.xml) are installed here, for this script only.
# Usage: scripts/monkey.sh [actions (10000)] [seed (1)] [binary (build/src/corvane)]
set -euo pipefail
cd "$(dirname "$0")/.."
actions=${1:-10000}
seed=${2:-1}
binary=$(realpath "${3:-build/src/corvane}")

if [ "$(id -u)" -ne 0 ]; then
    echo "monkey.sh needs root to run Corvane as nobody" >&2
    exit 1
fi
missing=()
for tool in xdotool gdb python3 Xvfb setpriv openbox; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -ne 0 ]; then
    pkgs=()
    for tool in "${missing[@]}"; do
        case $tool in Xvfb) pkgs+=(xvfb) ;; setpriv) pkgs+=(util-linux) ;; *) pkgs+=("$tool") ;; esac
    done
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${pkgs[@]}" >/dev/null
fi
[ -x "$binary" ] || { echo "no program at $binary: run scripts/build.sh first" >&2; exit 1; }

# The program only reaches the throwaway folder and what nobody may touch;
# the binary must be readable by nobody.
work=$(mktemp -d /tmp/corvane-monkey.XXXXXX)
logs=$(mktemp -d /tmp/corvane-monkey-logs.XXXXXX)
# The sample card file gives the open dialog something to open.
cp docs/sample/* "$work/"
mkdir -m 700 "$work/.runtime"
chown -R 65534:65534 "$work"
chmod 700 "$work"
if ! setpriv --reuid=65534 --regid=65534 --clear-groups test -x "$binary"; then
    echo "nobody cannot run $binary; copying it into the throwaway folder"
    cp "$binary" "$work/corvane"
    chown 65534:65534 "$work/corvane"
    binary=$work/corvane
fi

n=$((100 + RANDOM % 100))
while [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -ac -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wm=
trap 'kill $wm $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.1
done
# A window manager, as on a desktop: focus follows the windows shown, and
# the main window is maximised. It runs as nobody too.
cp scripts/monkey-openbox.xml "$work/.openbox.xml"
chown 65534:65534 "$work/.openbox.xml"
setpriv --reuid=65534 --regid=65534 --clear-groups env -i DISPLAY=":$n" HOME="$work" \
    PATH=/usr/bin:/bin openbox --config-file "$work/.openbox.xml" >/dev/null 2>&1 &
wm=$!
sleep 1

echo "Corvane under random input: $actions actions, seed $seed, display :$n"
echo "throwaway folder $work, logs and cores in $logs"
status=0
python3 scripts/monkey.py --binary "$binary" --display ":$n" --workdir "$work" \
    --logdir "$logs" --actions "$actions" --seed "$seed" || status=$?
rm -rf "$work"
exit $status
