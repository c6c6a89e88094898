#!/usr/bin/env bash
# Start-up time of the game against a bare Qt Widgets program (one label): whole runs, from exec
# to exit, of both programs told to end at their first paint, and on xcb also the time from exec
# until each program's window is mapped.
#
#   bench/startup.sh BUILD_DIR [RUNS] [PLATFORM]
#
# PLATFORM is xcb (default), on an Xvfb of its own on a free display, or offscreen.
set -euo pipefail

# A desktop session has a session bus. Without one, every Qt program starts dbus-launch as it
# opens (some 15 ms here, with its main thread waiting), which no desktop does: the runs share a
# bus of their own.
if [[ -z ${ZUBBO_BENCH_OWN_BUS:-} ]]; then
    export ZUBBO_BENCH_OWN_BUS=1
    # (The bus cannot raise its file limit in a container, and says so every time.)
    exec dbus-run-session -- "$0" "$@" 2> >(grep -v --line-buffered 'Failed to set fd limit' >&2)
fi

build=${1:?usage: startup.sh BUILD_DIR [RUNS] [PLATFORM]}
runs=${2:-15}
platform=${3:-xcb}

# shellcheck source=own-xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/own-xvfb.sh"

work=$(mktemp -d)
cleanup() {
    stop_own_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

export QT_QPA_PLATFORM=$platform ZUBBO_BENCH_EXIT_ON_FIRST_PAINT=1 XDG_RUNTIME_DIR=$work
if [[ $platform == xcb ]]; then
    start_own_xvfb "$work" startup.sh
fi

mapped=()
if [[ $platform == xcb ]]; then
    mapped=(--mapped)  # no window manager here: every window maps as soon as it is shown
    echo "start-up to the window mapped and to the first paint, platform $platform"
else
    echo "start-up to the first paint, platform $platform"
fi
"$build/bench/bench_startup_timer" "${mapped[@]}" "$runs" "$build/bench/first-paint/zubbo" \
    "$build/bench/bench_minimal_label"
# The same label in a window as large as the title screen (492.75 x 372.75 points): a large
# window costs any program memory to fill and pixels to send, and this run shows what the game
# takes beyond that.
echo "against the label in a window of the title's size"
ZUBBO_BENCH_LABEL_SIZE=657x497 "$build/bench/bench_startup_timer" "${mapped[@]}" "$runs" \
    "$build/bench/first-paint/zubbo" "$build/bench/bench_minimal_label"
