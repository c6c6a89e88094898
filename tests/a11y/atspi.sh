#!/usr/bin/env bash
# Plays Zubbo through assistive technology alone: the real program in its own
# X server with a window manager and an accessibility bus that says a screen
# reader is on, driven by an AT-SPI client (tests/a11y/play_by_atspi.py) that
# only reads the accessibility tree and uses its actions.
#
#   tests/a11y/atspi.sh ZUBBO_BINARY
#
# Needs xvfb, openbox, dbus, at-spi2-core and python3-pyatspi.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
zubbo=${1:?usage: $0 ZUBBO_BINARY}
[ -x "$zubbo" ] || { echo "atspi: no program at $zubbo" >&2; exit 2; }

# A session bus of our own, so that nothing of the desktop's (or of an earlier
# run) is in the way; everything started below ends with it.
if [ -z "${ZUBBO_ATSPI_INNER:-}" ]; then
    export ZUBBO_ATSPI_INNER=1
    exec dbus-run-session -- "$0" "$@"
fi

workDir=$(mktemp -d "${TMPDIR:-/tmp}/zubbo-atspi.XXXXXX")
export HOME=$workDir XDG_RUNTIME_DIR=$workDir XDG_CONFIG_HOME=$workDir/config
chmod 700 "$workDir"
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    # The game's voice starts a speech server of its own in our folders, which
    # would otherwise linger there after the game; without a sound server it
    # may not heed SIGTERM, so what is left after a moment is killed.
    local i
    for ((i = 0; i < 30; i++)); do
        pkill -f -- "--socket-path $workDir/" 2>/dev/null || break
        sleep 0.1
    done
    pkill -9 -f -- "--socket-path $workDir/" 2>/dev/null || true
    rm -rf "$workDir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A free display number, and an X server on it.
display=''
for n in $(seq 120 160); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
        display=:$n
        break
    fi
done
[ -n "$display" ] || { echo "atspi: no free X display" >&2; exit 2; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$workDir/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done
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

status=0
/usr/bin/python3 "$here/play_by_atspi.py" "$zubbo" || status=$?
exit $status
