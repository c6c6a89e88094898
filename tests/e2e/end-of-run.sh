#!/usr/bin/env bash
# The printout survives the ways a run can end other than "fine gioco": the
# real program in its own X server with a window manager plays a forest game
# to the final screen through X input, presses "Stampa", and then its run ends
# by one of:
#   TERM, INT, HUP   that signal (a desktop logout, Ctrl+C, a closed terminal):
#                    the run ends as "fine gioco" ends it, with status 0;
#   windowkill       the X server cuts the program off (xdotool windowkill);
#   xserver          the X server itself goes away;
#                    with the display lost, Qt ends the program with status 1;
#   hung-server      the print server freezes after "Stampa", then "OK" and
#                    "fine gioco": the windows go at once and the program ends
#                    within its bound for the print system, with status 0.
# In every case but the last the printout reads the player's and the host's
# lines; with the frozen server nothing is printed, and nothing hangs.
#
#   tests/print/private-cups.sh run -- tests/e2e/end-of-run.sh ZUBBO_BINARY MODE
#
# Needs xvfb, openbox, xdotool, x11-utils and poppler-utils.
set -euo pipefail
shopt -s inherit_errexit

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
zubbo=${1:?usage: $0 ZUBBO_BINARY TERM|INT|HUP|windowkill|xserver|hung-server}
mode=${2:?usage: $0 ZUBBO_BINARY TERM|INT|HUP|windowkill|xserver|hung-server}
privateCups=$here/../print/private-cups.sh
# shellcheck source=desktop.sh
source "$here/desktop.sh"
[ -x "$zubbo" ] || { echo "end-of-run: no program at $zubbo" >&2; exit 2; }
[ -n "${PRIVATE_CUPS_DIR:-}" ] || { echo "end-of-run: run under private-cups.sh run" >&2; exit 2; }

readonly StartSeconds=15    # X server, window manager, the game's first window
readonly WindowSeconds=5    # a screen to follow a click or a key
readonly PrintSeconds=5     # the press to reach the print server, which answers in milliseconds
readonly GoneSeconds=1      # the windows to vanish at the end of the run
readonly EndBoundSeconds=5  # ScorePrinter::kEndTime
readonly ExitSeconds=$((EndBoundSeconds + 3))

startTime=$EPOCHREALTIME
xvfbPid='' wmPid='' gamePid=''
workDir=$(mktemp -d "${TMPDIR:-/tmp}/zubbo-end.XXXXXX")

cleanup() {
    [ "$mode" = hung-server ] && "$privateCups" resume "$PRIVATE_CUPS_DIR" 2>/dev/null
    stop_desktop
    rm -rf "$workDir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

die() {
    log "FAILED ($mode): $*"
    if [ -s "$workDir/game.log" ]; then
        log "the program's output:"
        sed 's/^/    /' "$workDir/game.log"
    fi
    exit 1
}

# Whole points to pixels at 96 per inch, rounded; half2 takes twice the points.
px() {
    echo $(((8 * $1 + 3) / 6))
}
px_half2() {
    echo $(((4 * $1 + 3) / 6))
}

active_window() {
    xdotool getactivewindow 2>/dev/null || true
}

# A click at a point of the window, in pixels.
click_at() {
    click_pause
    xdotool mousemove --window "$1" "$2" "$3" click 1
    input_sent
}

# Waits until a window other than the given ones is active and leaves it in
# window. Between two dialogs the title screen is active for a moment.
wait_next() {
    local i now skip
    for ((i = 0; i < WindowSeconds * 20; i++)); do
        now=$(active_window)
        for skip in "$@"; do
            [ "$now" = "$skip" ] && now=''
        done
        if [ -n "$now" ]; then
            seen
            window=$now
            log "  window $window \"$(xdotool getwindowname "$window" 2>/dev/null)\""
            return 0
        fi
        sleep 0.05
    done
    die "no new window within ${WindowSeconds}s (active: $(active_window))"
}

# Clicks the middle of a box given in points (left top width height) within
# the active window, once the window is old enough to take clicks; then waits
# for the window that follows.
click_through() {
    local left=$1 top=$2 width=$3 height=$4 was=$window
    click_at "$was" "$(px_half2 $((2 * left + width)))" "$(px_half2 $((2 * top + height)))"
    wait_next "$was" "${title:-}"
}

# Presses a key on the active window and waits for the window that follows.
key_through() {
    local was=$window
    xdotool key "$1"
    input_sent
    wait_next "$was" "$title"
}

visible_windows() {
    xdotool search --onlyvisible --class zubbo 2>/dev/null || true
}

start_desktop

env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR "$zubbo" >"$workDir/game.log" 2>&1 &
gamePid=$!
window='' title=''
for ((i = 0; i < StartSeconds * 20; i++)); do
    window=$(active_window)
    if [ -n "$window" ] && [[ $(xprop -id "$window" WM_CLASS 2>/dev/null) == *'"zubbo"'* ]]; then
        seen
        break
    fi
    kill -0 "$gamePid" 2>/dev/null || die "the program ended at start"
    window=''
    sleep 0.05
done
[ -n "$window" ] || die "no title screen within ${StartSeconds}s"
title=$window
log "title screen is up; playing the forest topic with the best answers"

click_through 12 18 174 162      # the picture: name screen
xdotool type --delay 40 Ada
input_sent
key_through Return               # invitation screen
key_through Return               # "Si": topic screen
click_through 18 168 126 30      # "Il bosco": question 38
# The best answers of entries 38 to 49, and the answers' places on the
# question screen (Frame1 at 0, 60).
for answer in 2 1 3 2 3 2 1 3 2 3 1 3; do
    click_through 6 $((60 + 12 + (answer - 1) * 42)) 444 24   # the right screen
    key_through Return                                       # OK: next question
done
[ "$(xdotool getwindowname "$window")" = "Fine gioco" ] ||
    die "expected the final screen, found \"$(xdotool getwindowname "$window")\""
final=$window
click_at "$final" "$(px 54)" "$(px 285)"   # "Stampa"
# The press has been taken once the program has asked the print server whether
# it would print the lines (Validate-Job, in the server's access log).
for ((i = 0; i < PrintSeconds * 20; i++)); do
    grep -q Validate-Job "$PRIVATE_CUPS_DIR/log/access_log" 2>/dev/null && break
    kill -0 "$gamePid" 2>/dev/null || die "the program ended after Stampa"
    sleep 0.05
done
grep -q Validate-Job "$PRIVATE_CUPS_DIR/log/access_log" 2>/dev/null ||
    die "the press did not reach the print server within ${PrintSeconds}s"
kill -0 "$gamePid" 2>/dev/null || die "the program ended after Stampa"
log "Stampa pressed; now: $mode"

expectedStatus=0
endTime=$EPOCHREALTIME
case $mode in
    TERM | INT | HUP) kill "-$mode" "$gamePid" ;;
    windowkill) xdotool windowkill "$final"; expectedStatus=1 ;;
    xserver) kill "$xvfbPid"; expectedStatus=1 ;;
    hung-server)
        "$privateCups" pause "$PRIVATE_CUPS_DIR"
        click_at "$final" "$(px 165)" "$(px 288)"   # OK
        for ((i = 0; i < WindowSeconds * 20; i++)); do
            [ "$(active_window)" = "$title" ] && break
            sleep 0.05
        done
        [ "$(active_window)" = "$title" ] || die "OK on the final screen did not go back to the title"
        seen
        click_at "$title" "$(px 366)" "$(px 240)"   # fine gioco
        for ((i = 0; i < GoneSeconds * 20; i++)); do
            [ -z "$(visible_windows)" ] && break
            sleep 0.05
        done
        [ -z "$(visible_windows)" ] || die "windows still showing ${GoneSeconds}s after the end"
        # The run has ended once its windows are gone: from then on the
        # program's own bound counts, however long a loaded machine took to
        # get the click to it.
        endTime=$EPOCHREALTIME
        kill -0 "$gamePid" 2>/dev/null || die "the program ended without waiting for the printer"
        log "the windows are gone; the program waits for the frozen print server"
        ;;
    *) die "unknown mode $mode" ;;
esac

for ((i = 0; i < ExitSeconds * 20; i++)); do
    kill -0 "$gamePid" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$gamePid" 2>/dev/null && die "the program still runs ${ExitSeconds}s after the end"
status=0
wait "$gamePid" || status=$?
gamePid=''
took=$(awk "BEGIN { printf \"%.2f\", $EPOCHREALTIME - $endTime }")
log "the program ended with status $status, ${took}s after the end of the run"
[ "$status" = "$expectedStatus" ] || die "status $status, expected $expectedStatus"

mapfile -t pdfs < <(find "$PRIVATE_CUPS_DIR/pdf" -name '*.pdf' -type f)
if [ "$mode" = hung-server ]; then
    "$privateCups" resume "$PRIVATE_CUPS_DIR"
    awk "BEGIN { exit !($took <= $EndBoundSeconds + 1.5) }" ||
        die "the end waited ${took}s for the print server; the bound is ${EndBoundSeconds}s"
    [ "${#pdfs[@]}" = 0 ] || die "a frozen server printed: ${pdfs[*]}"
    log "passed: nothing printed, nothing hung"
    exit 0
fi
read_printout
expected=$(printf '%s\n' "Ada punti: 120" "Zubbo lo gnomo punti:0")
printf '%s\n' "$printed" | sed 's/^/    | /'
[ "$printed" = "$expected" ] || die "the printout should read:"$'\n'"$expected"
log "passed: the printout is complete"
