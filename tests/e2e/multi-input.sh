#!/usr/bin/env bash
# Double clicks and held keys on the real program under X, as children give
# them: every screen opens centred where the last one was, so the second click
# of a double click lands on whatever the new screen has there, and a held
# Enter repeats into whatever the next screen has in focus. Each must act once,
# on the screen it was meant for.
#
#   tests/e2e/multi-input.sh BUILD_DIR|ZUBBO_BINARY
#
# Two runs of the program, in the X server, window manager and print server
# set up as for tests/e2e/e2e.sh (whose functions this uses):
#   3. double and triple clicks: "Si" at its top, "Gli gnomi", an answer, OK,
#      and "No" at its right edge, each of which used to reach through to the
#      next screen (a skipped topic screen, an answer given unseen, the program
#      ended by "fine gioco");
#   4. held keys with the X server's key repeat on: Enter held on the name
#      screen, on "Si", on the topic screen, on every outcome screen's OK and
#      on "Stampa", and a letter held in the name box; the printout must hold
#      the one press of "Stampa" and the held letter typed many times.
# Run it as tests/print/private-cups.sh run -- tests/e2e/multi-input.sh BUILD_DIR
set -euo pipefail
shopt -s inherit_errexit

E2E_FUNCTIONS_ONLY=1 source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/e2e.sh" "$@"

# Key repeat as a desktop sets it: after a quarter second, 30 a second.
readonly RepeatDelayMs=250 RepeatRate=30

readonly forest="Il mondo del bosco"
control+=(
    [invitation.no]="168 108 30 24" [topic.forest]="18 168 126 30"
    [question.end]="264 210 126 36"
)

# Holds a key down for the given seconds, while X repeats it.
hold() {
    local key=$1 seconds=$2
    act keydown "$key"
    sleep "$seconds"
    xdotool keyup "$key"
    input_sent
}

# The outcome screen shown in the window, told by its size.
screenSize[no-outcome]="0 0"
outcome_of() {
    local win=$1 x y w h screen wPt hPt
    read -r x y w h < <(client_geometry "$win")
    for screen in retry halfright right missed; do
        read -r wPt hPt <<<"${screenSize[$screen]}"
        if [ "${w}x${h}" = "$(px "$wPt")x$(px "$hPt")" ]; then
            echo "$screen"
            return 0
        fi
    done
    echo "no-outcome"
}

# ---------------------------------------------------------------------------
# Run 3: double and triple clicks.

step="start the desktop"
start_desktop

# From the title screen to the invitation, the name typed.
to_invitation() {
    click "$title" title.picture
    expect_dialog name "" "$title" "$title"
    act type --delay 40 "Ada"
    act key Return
    expect_dialog invitation "" "$title" "$dialog" "$title"
}

# multi_click WHAT CONTROL X Y CLICKS NEXT [SECTION]: clicks CLICKS times at X,Y
# on CONTROL of the dialog (its middle if empty); the first click alone must
# act: the NEXT dialog (with SECTION for a question) opens and stays quiet.
multi_click() {
    step="run 3: $1"
    log "$step"
    click "$dialog" "$2" "$3" "$4" "$5"
    expect_dialog "$6" "${7:-}" "$title" "$dialog" "$title"
    expect_quiet "$dialog"
}

step="run 3: start"
log "run 3: double and triple clicks"
start_game
to_invitation
# The topic screen's "Gli gnomi" lies where the top of "Si" was.
multi_click "double click at the top of Si" invitation.yes 15 3 2 topic
# The question screen's third answer lies where "Gli gnomi" was.
multi_click "double click on Gli gnomi" topic.gnomes "" "" 2 question "${sections[1]}"
multi_click "triple click on the best answer" "question.answer${answerKey[1]:0:1}" "" "" 3 right
multi_click "double click on OK" right.ok "" "" 2 question "${sections[2]}"

step="run 3: back to the invitation"
log "$step"
click "$dialog" question.end
wait_active "$title"
to_invitation

step="run 3: double click at the right edge of No"
log "$step"
# "fine gioco" lies where the right edge of "No" was.
click "$dialog" invitation.no 28 12 2
wait_active "$title"
expect_quiet "$title"

step="run 3: fine gioco"
log "$step"
click "$title" title.end
expect_exit

# ---------------------------------------------------------------------------
# Run 4: held keys.

step="run 4: start"
log "run 4: held keys, key repeat after ${RepeatDelayMs} ms at ${RepeatRate} a second"
xset r on
xset r rate "$RepeatDelayMs" "$RepeatRate"
start_game
click "$title" title.picture
expect_dialog name "" "$title" "$title"

step="run 4: a letter held in the name box"
log "$step"
act type --delay 40 "Be"
hold a 0.6

step="run 4: Enter held on the name screen"
log "$step"
hold Return 1.5
expect_dialog invitation "" "$title" "$dialog" "$title"
expect_quiet "$dialog"

step="run 4: Enter held on Si"
log "$step"
hold Return 0.7
expect_dialog topic "" "$title" "$dialog" "$title"
expect_quiet "$dialog"

step="run 4: Enter held on Il bosco"
log "$step"
act key Tab
hold Return 0.7
expect_dialog question "$forest" "$title" "$dialog" "$title"
expect_quiet "$dialog"

step="run 4: a forest game, OK held on every outcome"
for ((asked = 1; ; asked++)); do
    ((asked <= 30)) || die "the forest game does not end"
    step="run 4: answer $asked, then Enter held on OK"
    log "$step"
    click "$dialog" question.answer1
    wait_new_active "$dialog" "$title"
    dialog=$found
    check_screen "$dialog" "$(outcome_of "$dialog")" ""
    hold Return 0.7
    wait_new_active "$dialog" "$title"
    dialog=$found
    if [ "$(window_title "$dialog")" = "Fine gioco" ]; then
        break
    fi
    check_screen "$dialog" question "$forest"
    # A repeat that got through would have pressed "Termina gioco" on the new
    # question by now; the first few are watched a little longer.
    ((asked > 3)) || expect_quiet "$dialog"
done
check_screen "$dialog" final "Fine gioco"

step="run 4: Enter held on Stampa"
log "$step"
act key Tab
hold Return 2
expect_quiet "$dialog"
click "$dialog" final.ok
wait_active "$title"
click "$title" title.end
expect_exit

step="run 4: printout"
log "$step"
read_printout
log "  printed:"
printf '%s\n' "$printed" | sed 's/^/    | /'
[ "$(printf '%s\n' "$printed" | wc -l)" = 2 ] || die "the one press of Stampa should print two lines"
[[ $printed =~ ^Beaa+\ punti:\ [0-9]+$'\n'Zubbo\ lo\ gnomo\ punti:[0-9]+$ ]] ||
    die "the printout should give the name typed with the held letter, and the scores"

if ((failures > 0)); then
    step="end"
    log "$failures check(s) failed"
    exit 1
fi
log "all passed"
