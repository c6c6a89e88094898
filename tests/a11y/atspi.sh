#!/usr/bin/env bash
# Plays Zubbo through assistive technology alone: the real program in its own
# X server with a window manager and an accessibility bus that says a screen
# reader is on, driven by an AT-SPI client (tests/a11y/play_by_atspi.py) that
# only reads the accessibility tree and uses its actions.
#
#   tests/a11y/atspi.sh [--orca] ZUBBO_BINARY
#
# With --orca, the Orca screen reader runs beside the game (tests/a11y/run_orca.py),
# and the player checks what Orca says of each screen, from Orca's debug output.
#
# Needs xvfb, openbox, dbus, at-spi2-core and python3-pyatspi; orca for --orca.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
orca=''
if [ "${1:-}" = --orca ]; then
    orca=1
    shift
fi
zubbo=${1:?usage: $0 [--orca] ZUBBO_BINARY}
[ -x "$zubbo" ] || { echo "atspi: no program at $zubbo" >&2; exit 2; }

# A session bus of our own, so that nothing of the desktop's (or of an earlier
# run) is in the way; everything started below ends with it.
if [ -z "${ZUBBO_ATSPI_INNER:-}" ]; then
    export ZUBBO_ATSPI_INNER=1
    exec dbus-run-session -- "$0" ${orca:+--orca} "$@"
fi

workDir=$(mktemp -d "${TMPDIR:-/tmp}/zubbo-atspi.XXXXXX")
export HOME=$workDir XDG_RUNTIME_DIR=$workDir XDG_CONFIG_HOME=$workDir/config
chmod 700 "$workDir"
pids=()
any_alive() {
    local pid
    for pid in "${pids[@]}"; do
        kill -0 "$pid" 2>/dev/null && return 0
    done
    return 1
}
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    # What has not ended a few seconds after SIGTERM is killed.
    local i
    for ((i = 0; i < 50; i++)); do
        any_alive || break
        sleep 0.1
    done
    for pid in "${pids[@]}"; do
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    # The game's voice starts a speech server of its own in our folders, which
    # would otherwise linger there after the game; without a sound server it
    # may not heed SIGTERM, so what is left after a moment is killed.
    for ((i = 0; i < 30; i++)); do
        pkill -f -- "--socket-path $workDir/" 2>/dev/null || break
        sleep 0.1
    done
    pkill -9 -f -- "--socket-path $workDir/" 2>/dev/null || true
    rm -rf "$workDir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# An X server on a display number that it picks free itself.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$workDir/display" \
    >"$workDir/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 300); do
    [ -s "$workDir/display" ] && break
    sleep 0.1
done
[ -s "$workDir/display" ] || { echo "atspi: the X server did not start" >&2; exit 2; }
display=:$(head -n 1 "$workDir/display")
export DISPLAY=$display
openbox >"$workDir/openbox.log" 2>&1 &
pids+=($!)

# The accessibility bus, and the desktop's word that a screen reader is on,
# which is what makes a Qt program publish its windows there.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$workDir/bus.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
        variant:boolean:true >/dev/null 2>&1; then
        break
    fi
    sleep 0.1
done
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled \
    variant:boolean:true >/dev/null

if [ -n "$orca" ]; then
    # Orca on the accessibility bus, ready once it has registered for its events: a window that
    # opened before that would not be read.
    export ZUBBO_ORCA_LOG=$workDir/orca.log
    mkdir "$workDir/orca"
    /usr/bin/python3 "$here/run_orca.py" "$workDir/orca" "$ZUBBO_ORCA_LOG" \
        >"$workDir/orca.out" 2>&1 &
    pids+=($!)
    for _ in $(seq 300); do
        grep -q 'ORCA: ATSPI registry initialized' "$ZUBBO_ORCA_LOG" 2>/dev/null && break
        kill -0 "${pids[-1]}" 2>/dev/null || break
        sleep 0.1
    done
    if ! grep -q 'ORCA: ATSPI registry initialized' "$ZUBBO_ORCA_LOG" 2>/dev/null; then
        echo "atspi: Orca did not start" >&2
        cat "$workDir/orca.out" >&2
        tail -n 40 "$ZUBBO_ORCA_LOG" >&2 2>/dev/null || true
        exit 1
    fi
fi

status=0
/usr/bin/python3 "$here/play_by_atspi.py" "$zubbo" || status=$?
if [ -n "$orca" ] && [ -n "${ZUBBO_ORCA_KEEP_LOG:-}" ]; then
    cp "$ZUBBO_ORCA_LOG" "$ZUBBO_ORCA_KEEP_LOG"
fi
exit $status
