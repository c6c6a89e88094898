#!/usr/bin/env bash
# A few steps of the real program with its voice, under X as in tests/e2e/e2e.sh (whose functions
# this uses): the title screen heard as it opens, the name screen heard as it opens, and the
# pointer resting on the name screen's question heard; then both screens closed by their close
# boxes, and the program must end at once with status 0.
#
#   tests/speech/speech-run.sh BUILD_DIR|ZUBBO_BINARY [stop|kill]
#
# stop or kill: once the title has been heard, the sound server is stopped (it takes connections
# and answers nothing) or killed, mid-sentence; the rest goes on silent, every screen following
# its click as always, and the program's end must not wait on the server.
# Run it on a sound server of its own, or none:
#   tests/speech/private-sound.sh [--no-sound|--no-device] -- tests/speech/speech-run.sh BUILD_DIR
set -euo pipefail
shopt -s inherit_errexit

E2E_FUNCTIONS_ONLY=1 source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../e2e/e2e.sh" "$1"
breakage=${2:-}

# The program lets its speech thread go within half a second; a wait on the server would last.
readonly EndSeconds=3
control+=([name.question]="12 48 186 18")

trap 'stop_listening; cleanup' EXIT

step="start the desktop"
start_desktop

step="title screen"
log "$step"
mark=$(speech_mark)
start_game
expect_speech "the title screen opens" "$mark"
case $breakage in
    stop | kill)
        [ -n "${ZUBBO_SOUND_PID:-}" ] || die "no sound server to $breakage"
        if [ "$breakage" = stop ]; then
            kill -STOP "$ZUBBO_SOUND_PID"
        else
            kill -9 "$ZUBBO_SOUND_PID"
        fi
        log "  the sound server is ${breakage/%p/pp}ed"
        stop_listening
        unset ZUBBO_SINK_MONITOR  # nothing more to be heard
        ;;
    '') ;;
    *) die "unknown breakage $breakage" ;;
esac

step="name screen"
log "$step"
mark=$(speech_mark)
click "$title" title.picture
expect_dialog name "" "$title" "$title"
expect_speech "the name screen opens" "$mark"
wait_silence
mark=$(speech_mark)
# A hand moves the pointer onto the question and it rests there: the voice takes a warp that
# stops where it lands for a window crossing, not for a move.
act mousemove --window "$dialog" "$(px 95)" "$(px 55)"
act mousemove --window "$dialog" "$(px 105)" "$(px 57)"
expect_speech "the pointer rests on the question" "$mark"
wait_silence

step="the end"
log "$step"
close_box "$dialog"
wait_active "$title"
close_box "$title"
closed=$EPOCHREALTIME
expect_exit
ended=$(awk "BEGIN { print $EPOCHREALTIME - $closed }")
log "  ended ${ended}s after its last window was closed"
awk -v t="$ended" -v b="$EndSeconds" 'BEGIN { exit !(t <= b) }' ||
    check_failed "the program took ${ended}s to end, over ${EndSeconds}s"

if ((failures > 0)); then
    log "$failures check(s) failed"
    exit 1
fi
log "all checks passed"
