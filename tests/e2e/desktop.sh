# The desktop that the end-to-end tests run the game on: an X server of its
# own with an Italian keyboard and a window manager. Sourced; the caller
# provides die, startTime, workDir, StartSeconds and privateCups, and calls
# stop_desktop when it ends. With nestedScreen set (WIDTHxHEIGHT), the desktop
# is a nested X server (Xephyr) of that size inside the first, whose screen
# xrandr can resize and divide into monitors, as Xvfb's cannot.

# shellcheck source=../support/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/session.sh"

log() {
    local elapsed=$((($(micros) - 10#${startTime//[.,]/}) / 10000))
    printf '[%3d.%02ds] %s\n' $((elapsed / 100)) $((elapsed % 100)) "$*"
}

# The pace of input. The program takes no mouse press within the desktop's
# double-click interval (Qt's 0.4 s here) after the input that made a screen
# appear, as that is the second click of a double click. That input has been
# handled once its effect is seen (a window that appeared, or became active
# again), however late the X server and the program got to it; so a press
# waits until the interval, and a little more for rounding, has passed since
# the later of the last input (input_sent) and the last effect seen (seen).
# Keys wait for nothing: the program judges them by their repeats, not by time.
readonly ClickPauseMicros=450000
lastInput=0
lastSeen=0

# The time now, in microseconds.
micros() {
    local now=$EPOCHREALTIME
    echo $((10#${now//[.,]/}))
}

input_sent() {
    lastInput=$(micros)
}

seen() {
    lastSeen=$(micros)
}

# Waits until a mouse press can be taken (see above).
click_pause() {
    local since=$((lastInput > lastSeen ? lastInput : lastSeen)) wait
    wait=$((since + ClickPauseMicros - $(micros)))
    if ((wait > 0)); then
        sleep "$((wait / 1000000)).$(printf '%06d' $((wait % 1000000)))"
    fi
}

# Ends the game (gamePid), the window manager and the X server, whichever run.
stop_desktop() {
    local pid
    for pid in ${gamePid:-} ${wmPid:-} ${nestedPid:-} ${xvfbPid:-}; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in ${gamePid:-} ${wmPid:-} ${nestedPid:-} ${xvfbPid:-}; do
        wait "$pid" 2>/dev/null || true
    done
    if [ -n "${desktopRuntime:-}" ]; then
        end_session "$desktopRuntime" >/dev/null
    fi
}

# wait_display NAME PID: waits for the X server to write its display number to
# NAME.display, which it does once it accepts connections, and makes it the
# DISPLAY.
wait_display() {
    local name=$1 pid=$2 i n=''
    for ((i = 0; ; i++)); do
        n=$(cat "$workDir/$name.display")
        [ -n "$n" ] && break
        kill -0 "$pid" 2>/dev/null || die "$name stopped: $(cat "$workDir/$name.log")"
        ((i < StartSeconds * 20)) || die "$name did not start within ${StartSeconds}s"
        sleep 0.05
    done
    export DISPLAY=":$n"
}

start_desktop() {
    # Unless a private sound server gave the test folders of its own, the
    # program gets a runtime folder of the test's, and whatever might run
    # there goes with the desktop.
    if [ -z "${PULSE_SERVER:-}" ]; then
        desktopRuntime=$workDir/runtime
        mkdir -m 700 -p "$desktopRuntime"
        export XDG_RUNTIME_DIR=$desktopRuntime
    fi
    # The server picks a free display itself, under its own lock, so that a
    # server started at the same moment by another test cannot take ours; it
    # writes the number once it accepts connections. Without -noreset it would
    # forget the keyboard below whenever no program happens to be connected.
    : >"$workDir/xvfb.display"
    Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -dpi 96 -nolisten tcp \
        3>>"$workDir/xvfb.display" >"$workDir/xvfb.log" 2>&1 &
    xvfbPid=$!
    wait_display xvfb "$xvfbPid"
    if [ -n "${nestedScreen:-}" ]; then
        : >"$workDir/xephyr.display"
        Xephyr -displayfd 3 -noreset -resizeable -screen "$nestedScreen" -dpi 96 -nolisten tcp \
            3>>"$workDir/xephyr.display" >"$workDir/xephyr.log" 2>&1 &
        nestedPid=$!
        wait_display xephyr "$nestedPid"
    fi
    local i
    # An Italian keyboard has a key of its own for "ò". Without one, xdotool
    # lends a spare key the letter for one press only, and a program that looks
    # the key up a moment too late reads nothing from it.
    setxkbmap -layout it || die "setxkbmap failed"
    log "X server on $DISPLAY, Italian keyboard"

    # The system's own settings, whatever a user's openbox configuration says:
    # every window decorated, with a close button.
    local config=()
    [ -f /etc/xdg/openbox/rc.xml ] && config=(--config-file /etc/xdg/openbox/rc.xml)
    openbox "${config[@]}" >"$workDir/openbox.log" 2>&1 &
    wmPid=$!
    for ((i = 0; ; i++)); do
        [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]] && break
        kill -0 "$wmPid" 2>/dev/null || die "openbox stopped: $(cat "$workDir/openbox.log")"
        ((i < StartSeconds * 10)) || die "openbox did not start within ${StartSeconds}s"
        sleep 0.1
    done
    log "openbox runs"
}

# The run's one print job, once the print server has made it a PDF: its
# non-empty lines, trimmed, in $printed.
read_printout() {
    [ -n "${PRIVATE_CUPS_DIR:-}" ] ||
        die "no private print server (run under tests/print/private-cups.sh run -- ...)"
    "$privateCups" wait "$PRIVATE_CUPS_DIR" || die "the print job did not leave the queue"
    local pdfs
    mapfile -t pdfs < <(find "$PRIVATE_CUPS_DIR/pdf" -name '*.pdf' -type f)
    [ "${#pdfs[@]}" = 1 ] || die "expected one PDF, found ${#pdfs[@]}: ${pdfs[*]}"
    printed=$(pdftotext -layout "${pdfs[0]}" - | sed 's/^[[:space:]]*//; s/[[:space:]]*$//' |
        grep -v '^$' || true)
}
