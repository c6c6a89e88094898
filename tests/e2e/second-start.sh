#!/usr/bin/env bash
# A second start of the game on the same desktop: the real program under X with
# a window manager, started again as a child double-clicking the menu entry
# would. The running game must come to the front and the new start end at once
# with status 0; other users and other desktops still get games of their own.
#
#   tests/e2e/second-start.sh BUILD_DIR|ZUBBO_BINARY
#
#   1. with the name screen open and another program's window in front, a
#      second start: it ends at once with status 0, and the name screen is
#      active and on top;
#   2. with the title screen minimised, a second start brings it back, active;
#   3. another user (a runtime folder of its own) and another desktop (a second
#      X server) each get a game of their own; a runtime folder that others may
#      write to gets no socket, and each start there is a game;
#   4. the game killed, its socket file left behind: the next start is a game;
#   5. two starts at the same moment: one game, and the other start ends with 0.
# Needs xvfb, openbox, xdotool, wmctrl and x11-utils.
set -euo pipefail
shopt -s inherit_errexit

# shellcheck source=e2e.sh
E2E_FUNCTIONS_ONLY=1 source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/e2e.sh" "$@"

# A second start connects to the running game and goes: well under a second,
# however busy the machine; this bound only decides how long a fault takes.
readonly SecondStartSeconds=5
otherPids=()

stop_others() {
    local pid
    for pid in "${otherPids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${otherPids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    otherPids=()
    # The speech servers that the other users' games started.
    local folder
    for folder in "$workDir/other-user" "$workDir/shared"; do
        [ ! -d "$folder" ] || end_session "$folder" >/dev/null
    done
    [ -z "${otherXPid:-}" ] || { kill "$otherXPid" 2>/dev/null; wait "$otherXPid" 2>/dev/null; } || true
    otherXPid=''
}
trap 'stop_others; cleanup' EXIT

# The window on top of all others, as the window manager stacks them.
topmost_window() {
    xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/.*, //' | xargs printf '%d\n'
}

# Starts the program again and waits for it to end; fails unless it ends within
# the bound with status 0.
second_start() {
    local pid rc=0 i begin=$EPOCHREALTIME
    env -u QT_QPA_PLATFORM "$zubbo" >>"$workDir/second.log" 2>&1 &
    pid=$!
    for ((i = 0; i < SecondStartSeconds * 100; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.01
    done
    if kill -0 "$pid" 2>/dev/null; then
        otherPids+=("$pid")
        die "the second start still runs after ${SecondStartSeconds}s"
    fi
    wait "$pid" || rc=$?
    [ "$rc" = 0 ] || die "the second start ended with status $rc"
    log "  the second start ended with status 0 after" \
        "$(awk "BEGIN { printf \"%.2f\", $EPOCHREALTIME - $begin }")s"
}

# Starts a game that must keep running: in the environment given, on the
# display given (DISPLAY=... among them); waits for its title screen there.
# Leaves its pid in otherPid and its window in otherWindow.
start_other_game() {
    local i display=$DISPLAY arg
    for arg in "$@"; do
        [[ $arg == DISPLAY=* ]] && display=${arg#DISPLAY=}
    done
    env -u QT_QPA_PLATFORM "$@" "$zubbo" >>"$workDir/other.log" 2>&1 &
    otherPid=$!
    otherPids+=("$otherPid")
    for ((i = 0; i < StartSeconds * 20; i++)); do
        kill -0 "$otherPid" 2>/dev/null || die "the other game ended at start"
        otherWindow=$(DISPLAY=$display xdotool search --onlyvisible --pid "$otherPid" 2>/dev/null |
            head -1 || true)
        [ -n "$otherWindow" ] && return 0
        sleep 0.05
    done
    die "the other game showed no window within ${StartSeconds}s"
}

# Waits until the given window is active and on top of all others.
wait_in_front() {
    local win=$1 what=$2 i
    for ((i = 0; i < WindowSeconds * 20; i++)); do
        [ "$(active_window)" = "$win" ] && [ "$(topmost_window)" = "$win" ] && {
            log "  $what is active and on top"
            return 0
        }
        sleep 0.05
    done
    check_failed "$what (window $win) not in front: active $(active_window)" \
        "(\"$(window_title "$(active_window)")\"), on top $(topmost_window)"
}

# Another program's window, which takes the focus from the game.
cover_game() {
    xmessage -geometry 700x500+100+100 "un altro programma" >/dev/null 2>&1 &
    otherPids+=($!)
    local i win
    for ((i = 0; i < WindowSeconds * 20; i++)); do
        win=$(active_window)
        [ -n "$win" ] && [[ $(xprop -id "$win" WM_CLASS 2>/dev/null) == *Xmessage* ]] && {
            settle "$win"
            return 0
        }
        sleep 0.05
    done
    die "xmessage did not become active"
}

games_on_display() {
    { xdotool search --onlyvisible --class zubbo 2>/dev/null || true; } | wc -l
}

step="start the desktop"
start_desktop

step="1: a second start over the name screen and another program"
log "$step"
start_game
socket=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'io.github.zubbo.Zubbo-*')
[[ $socket == "$XDG_RUNTIME_DIR"/* && $socket != *$'\n'* ]] ||
    die "expected one socket of the game's in $XDG_RUNTIME_DIR, found: ${socket:-none}"
click "$title" title.picture
expect_dialog name "" "$title" "$title"
name=$dialog
cover_game
second_start
wait_in_front "$name" "the name screen"
expect_alive
close_box "$name"
wait_active "$title"
stop_others

step="2: a second start with the title screen minimised"
log "$step"
xdotool windowminimize "$title"
for ((i = 0; i < WindowSeconds * 20; i++)); do
    [ -z "$(client_geometry "$title")" ] && break
    sleep 0.05
done
[ -z "$(client_geometry "$title")" ] || die "the title screen was not minimised"
second_start
wait_in_front "$title" "the title screen"

step="3: another user, another desktop"
log "$step"
mkdir -m 700 "$workDir/other-user"
start_other_game XDG_RUNTIME_DIR="$workDir/other-user"
log "  another user's game runs (window $otherWindow)"
[ "$(games_on_display)" = 2 ] || check_failed "$(games_on_display) game windows, expected 2"
stop_others
: >"$workDir/other-x.display"
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>>"$workDir/other-x.display" \
    >"$workDir/other-x.log" 2>&1 &
otherXPid=$!
for ((i = 0; i < StartSeconds * 20; i++)); do
    [ -s "$workDir/other-x.display" ] && break
    sleep 0.05
done
[ -s "$workDir/other-x.display" ] || die "the second X server did not start"
start_other_game DISPLAY=":$(cat "$workDir/other-x.display")"
log "  a game runs on the second desktop :$(cat "$workDir/other-x.display")"
stop_others
mkdir -m 777 "$workDir/shared"
start_other_game XDG_RUNTIME_DIR="$workDir/shared"
start_other_game XDG_RUNTIME_DIR="$workDir/shared"
log "  in a runtime folder open to others, two starts are two games"
made=$(find "$workDir/shared" -name 'io.github.zubbo.Zubbo*')
[ -z "$made" ] || check_failed "the game made files in a folder open to others: $made"
stop_others

step="4: a socket file left by a game that was killed"
log "$step"
mode=$(stat -c %a "$socket")
[[ $mode == [0-7]00 ]] || check_failed "socket $socket open to others: mode $mode"
kill -KILL "$gamePid"
wait "$gamePid" 2>/dev/null || true
gamePid=''
[ -S "$socket" ] || die "the killed game left no socket file behind, nothing to test"
start_game
log "  a new game runs beside the old socket file"

step="5: two starts at once"
log "$step"
close_box "$title"
expect_exit
env -u QT_QPA_PLATFORM "$zubbo" >>"$workDir/game.log" 2>&1 &
first=$!
env -u QT_QPA_PLATFORM "$zubbo" >>"$workDir/game.log" 2>&1 &
second=$!
otherPids+=("$first" "$second")
for ((i = 0; i < StartSeconds * 20; i++)); do
    running=0
    kill -0 "$first" 2>/dev/null && running=$((running + 1))
    kill -0 "$second" 2>/dev/null && running=$((running + 1))
    [ "$running" = 1 ] && [ "$(games_on_display)" = 1 ] && break
    sleep 0.05
done
[ "$running" = 1 ] || die "$running of two starts at once still run"
for pid in "$first" "$second"; do
    if ! kill -0 "$pid" 2>/dev/null; then
        rc=0
        wait "$pid" || rc=$?
        [ "$rc" = 0 ] || check_failed "the start that gave way ended with status $rc"
    fi
done
sleep "$QuietSeconds"
[ "$(games_on_display)" = 1 ] || check_failed "$(games_on_display) game windows, expected 1"
log "  one game runs"
stop_others

if ((failures > 0)); then
    log "$failures check(s) failed"
    exit 1
fi
log "all checks passed"
