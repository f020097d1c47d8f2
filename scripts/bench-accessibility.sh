#!/usr/bin/env bash
# Runs the card page benchmark (build/bench/bench_cardpage) three ways: with
# Qt's accessibility bridge off (offscreen), with it on, and with it on while
# a listener takes every object, window and focus event as a screen reader
# does. The bridge runs on a private session bus with at-spi2-core's
# accessibility bus and registry, on an Xvfb display of its own; nothing of
# the desktop's is used. Arguments go to the benchmark program, for instance
# --benchmark_filter=Open or --open-large.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = --inside-bus ]; then
    # Started by this script inside dbus-run-session and xvfb-run.
    shift
    listen=$1
    shift
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
    pids=()
    trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
    /usr/libexec/at-spi-bus-launcher --launch-immediately 2>/dev/null &
    pids+=($!)
    sleep 1
    /usr/libexec/at-spi2-registryd >/dev/null 2>&1 &
    pids+=($!)
    sleep 0.5
    if [ "$listen" = 1 ]; then
        /usr/bin/python3 -c '
import pyatspi
pyatspi.Registry.registerEventListener(lambda event: None, "object:", "window:", "focus:")
pyatspi.Registry.start()
' 2>/dev/null &
        pids+=($!)
        sleep 1.5
    fi
    "$@"
    exit
fi

scripts/install-deps.sh
[ -x build/bench/bench_cardpage ] || scripts/build.sh >/dev/null
bench=$PWD/build/bench/bench_cardpage
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

echo "== accessibility bridge off"
QT_QPA_PLATFORM=offscreen "$bench" "$@" 2>&1 | { grep -v propagateSizeHints || true; }
for listen in 0 1; do
    if [ "$listen" = 1 ]; then
        echo "== accessibility bridge on, a listener of every event"
    else
        echo "== accessibility bridge on"
    fi
    # dbus-daemon warns that it may not raise its file limit: harmless.
    dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" \
        "$0" --inside-bus "$listen" "$bench" "$@" 2>&1 | { grep -v -e 'fd limit' -e propagateSizeHints || true; }
done
