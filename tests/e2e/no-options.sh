#!/usr/bin/env bash
# Zubbo takes no command-line arguments, not even Qt's own options: started
# with any of them, its title screen must come up on this X display exactly as
# it does without them (same title, same size, same place).
#
#   tests/e2e/no-options.sh BUILD_DIR|ZUBBO_BINARY
#
# Runs the real program in an X server of its own, without a window manager, so
# that nothing but the program places its window. Needs xvfb, xdotool and
# x11-utils.
set -euo pipefail
shopt -s inherit_errexit

target=${1:?usage: $0 BUILD_DIR|ZUBBO_BINARY}
zubbo=$target
[ -d "$target" ] && zubbo=$target/app/zubbo
[ -x "$zubbo" ] || { echo "no-options: no program at $zubbo" >&2; exit 2; }

# Options that Qt would act on, each in a way that shows from outside: another
# title, another place, no window on this display, or no start at all.
optionSets=(
    "-qwindowtitle HELLO"
    "--qwindowtitle HELLO"
    "-qwindowgeometry 200x100+5+5"
    "-platform offscreen"
    "-display :4321"
)
readonly StartSeconds=15

xvfbPid='' gamePid=''
workDir=$(mktemp -d "${TMPDIR:-/tmp}/zubbo-no-options.XXXXXX")
# Ends a process of ours, forcibly if it has not gone within two seconds.
stop() {
    local i
    kill "$1" 2>/dev/null || return 0
    for ((i = 0; i < 40; i++)); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.05
    done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
cleanup() {
    local pid
    for pid in $gamePid $xvfbPid; do
        stop "$pid"
    done
    rm -rf "$workDir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# No reset when the last client goes (each game here is one, and no window
# manager stays): the next start would otherwise find the server resetting.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$workDir/display" \
    2>"$workDir/xvfb.log" &
xvfbPid=$!
for ((i = 0; i < StartSeconds * 20; i++)); do
    [ -s "$workDir/display" ] && break
    sleep 0.05
done
[ -s "$workDir/display" ] || { echo "no-options: Xvfb did not start" >&2; exit 2; }
export DISPLAY=:$(cat "$workDir/display")
# The X platform, whatever the test's surroundings would choose.
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

# A window's "title|width|height|left|top".
window_reading() {
    printf '%s|' "$(xdotool getwindowname "$1" 2>/dev/null)"
    xwininfo -id "$1" 2>/dev/null | awk '
        /^  Width:/ { w = $2 } /^  Height:/ { h = $2 }
        /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
        END { print w "|" h "|" x "|" y }'
}

# Starts the program with the given arguments and prints its title screen as
# "title|width|height|left|top", or nothing if no window came up in time.
title_screen() {
    local win='' i
    "$zubbo" "$@" >"$workDir/game.log" 2>&1 &
    gamePid=$!
    for ((i = 0; i < StartSeconds * 20; i++)); do
        kill -0 "$gamePid" 2>/dev/null || break
        win=$(xdotool search --onlyvisible --pid "$gamePid" 2>/dev/null | head -n 1) || true
        [ -z "$win" ] || break
        sleep 0.05
    done
    if [ -n "$win" ]; then
        # The window has finished placing itself once two readings in a row agree.
        local last='' now=''
        for ((i = 0; i < StartSeconds * 20; i++)); do
            now=$(window_reading "$win")
            [ -n "$now" ] && [ "$now" = "$last" ] && break
            last=$now
            sleep 0.05
        done
        echo "$now"
    fi
    stop "$gamePid"
    gamePid=''
}

expected=$(title_screen)
[ -n "$expected" ] || { echo "no-options: the game shows no window even without options" >&2; exit 1; }
echo "without options: $expected"

failures=0
for options in "${optionSets[@]}"; do
    read -ra words <<<"$options"
    got=$(title_screen "${words[@]}")
    if [ "$got" = "$expected" ]; then
        echo "ok   zubbo $options: $got"
    else
        failures=$((failures + 1))
        echo "FAIL zubbo $options: ${got:-no window}, expected $expected"
        sed 's/^/    /' "$workDir/game.log"
    fi
done
echo "$failures of ${#optionSets[@]} option sets changed the game"
((failures == 0))
