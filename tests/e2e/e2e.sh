#!/usr/bin/env bash
# Plays Zubbo end to end: the real program in a real X server with a real
# window manager, driven only through X input (mouse clicks at the places the
# screens' layouts give, typed keys, the window manager's close request) and
# watched only from outside (active window, its title, size and place).
#
#   tests/e2e/e2e.sh BUILD_DIR|ZUBBO_BINARY
#
# Two runs of the program:
#   1. the close boxes: name screen, review screen, half-right screen and title
#      screen closed by the window manager; clicks on the title screen while a
#      dialog is open do nothing; the program ends with status 0;
#   2. a whole gnome game of 37 entries with best, good and wrong answers,
#      retries, misses and the review screen, then "Stampa", "OK" and
#      "fine gioco"; the scores are read back from the printout.
# The printout needs the private print server: run it as
#   tests/print/private-cups.sh run -- tests/e2e/e2e.sh BUILD_DIR
# Needs xvfb, openbox, xdotool, wmctrl, x11-utils, imagemagick and poppler-utils.
# Sourced with E2E_FUNCTIONS_ONLY=1 it only defines its functions, for other
# scenarios (tests/e2e/multi-input.sh).
# On a failure the desktop is saved as e2e-failure-*.png in BUILD_DIR (or, when
# given the binary, in the current folder).
set -euo pipefail
shopt -s inherit_errexit

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
target=${1:?usage: $0 BUILD_DIR|ZUBBO_BINARY}
if [ -d "$target" ]; then
    zubbo=$target/app/zubbo
    shotDir=$target
else
    zubbo=$target
    shotDir=$PWD
fi
[ -x "$zubbo" ] || { echo "e2e: no program at $zubbo" >&2; exit 2; }
privateCups=$here/../print/private-cups.sh
# shellcheck source=desktop.sh
source "$here/desktop.sh"
# Real speech is heard on the way, when run on a private sound server.
source "$here/../speech/speech-checks.sh"

# Every wait is bounded: a window that should appear does so in well under a
# second, so these only decide how long a broken build takes to fail.
readonly StartSeconds=15     # X server, window manager, the game's first window
readonly WindowSeconds=5     # a screen to follow a click
readonly ExitSeconds=10      # the program to end after "fine gioco" or its close box
readonly QuietSeconds=0.5    # a click that must change nothing, given time to do harm
# Centring: the centres of two windows' outer frames (client area grown by the
# _NET_FRAME_EXTENTS that openbox sets) may differ by this many pixels in each
# direction. Odd differences of size alone make half a pixel; Qt and the window
# manager round once each.
readonly CentreTolerance=2

startTime=$EPOCHREALTIME
failures=0
xvfbPid='' wmPid='' gamePid=''
workDir=$(mktemp -d "${TMPDIR:-/tmp}/zubbo-e2e.XXXXXX")

cleanup() {
    stop_desktop
    rm -rf "$workDir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

shot() {
    local file
    file=$shotDir/e2e-failure-$1.png
    if [ -n "${DISPLAY:-}" ] && import -window root "$file" 2>/dev/null; then
        log "desktop saved as $file"
    fi
}

# A failure after which the run cannot go on.
die() {
    log "FAILED at step \"$step\": $*"
    shot "$(printf '%s' "$step" | tr -c 'A-Za-z0-9' '-')"
    if [ -s "$workDir/game.log" ]; then
        log "the program's output:"
        sed 's/^/    /' "$workDir/game.log"
    fi
    exit 1
}

# A wrong measurement: noted, and the run goes on to find the next. The first
# few are pictured; a fault in one place tends to repeat on every screen.
check_failed() {
    failures=$((failures + 1))
    log "CHECK FAILED at step \"$step\": $*"
    if ((failures <= 3)); then
        shot "$failures-$(printf '%s' "$step" | tr -c 'A-Za-z0-9' '-')"
    fi
}

# Points, given with up to two decimals, in hundredths.
hundredths() {
    local whole=${1%%.*} fraction=00
    [[ $1 == *.* ]] && fraction=${1#*.}00
    echo $((10#$whole * 100 + 10#${fraction:0:2}))
}

# Points to pixels at 96 per inch, rounded as the program rounds its layouts
# (half a pixel up); px100 takes hundredths of a point.
px100() {
    echo $(((4 * $1 + 150) / 300))
}
px() {
    px100 "$(hundredths "$1")"
}

# ---------------------------------------------------------------------------
# The screens' designs: client size in points, and the controls that the test
# clicks (left, top, width, height in points, within the client area).

declare -A screenSize=(
    [title]="492.75 372.75" [name]="250.5 179.25" [invitation]="279 161.25"
    [topic]="278.25 222.75" [question]="465.75 264.75" [retry]="309.75 222.75"
    [halfright]="392.25 353.25" [right]="390 343.5" [missed]="306 249"
    [final]="355.5 311.25" [review]="459.8 246"
)
declare -A control=(
    [title.picture]="12 18 174 162" [title.end]="300 222 132 36"
    [invitation.yes]="72 108 30 24" [topic.gnomes]="18 126 126 30"
    [retry.ok]="132 174 42 24"
    [halfright.ok]="126 318 42 24" [halfright.review]="12 318 24 25.5"
    [right.ok]="126 312 42 24" [right.review]="12 312 24 25.5"
    [missed.ok]="108 180 42 24" [missed.review]="12 180 24 25.5"
    [review.ok]="210 204 54 36"
    [final.ok]="144 276 42 24" [final.print]="18 270 72 30"
)
# The answer labels lie in the question screen's Frame1 at (0, 60).
for answer in 1 2 3; do
    control[question.answer$answer]="6 $((60 + 12 + (answer - 1) * 42)) 444 24"
done

# The answer key of entries 1 to 37, best answer then good answer; the third
# number is the wrong one.
answerKey=(- 32 32 12 23 23 32 12 32 32 12 21 21 12 32 32 31 12 31 32 13 13 12 32 23 32 32 12
           12 32 12 23 31 32 12 12 32 21)
# Section titles of entries 1 to 37: the question and review screens' titles.
sections=(-)
add_section() {
    local title=$1 count=$2
    for ((; count > 0; count--)); do sections+=("$title"); done
}
add_section "Incendio nella Foresta" 7
add_section "Notizie sugli gnomi" 1
add_section "Area geografica" 1
add_section "Aspetto fisico" 3
add_section "Abbigliamento" 3
add_section "Il mondo dell'odorato" 1
add_section "Il mondo extra-sensoriale" 1
add_section "Malattie e rimedi" 1
add_section "Corteggiamento e matrimonio" 5
add_section "La casa" 2
add_section "Routine quotidiana" 2
add_section "Rapporti con gli animali" 1
add_section "I giochi" 1
add_section "Il piccolo mondo" 7
add_section "Rapporti con gli altri esseri" 1

# ---------------------------------------------------------------------------
# Looking at windows from outside.

active_window() {
    xdotool getactivewindow 2>/dev/null || true
}

# "x y width height" of a window's client area on the desktop.
client_geometry() {
    local line x='' y='' w='' h='' viewable=''
    while IFS= read -r line; do
        case $line in
            *'Absolute upper-left X:'*) x=${line##* } ;;
            *'Absolute upper-left Y:'*) y=${line##* } ;;
            '  Width:'*) w=${line##* } ;;
            '  Height:'*) h=${line##* } ;;
            *'Map State: IsViewable'*) viewable=1 ;;
        esac
    done < <(xwininfo -id "$1" 2>/dev/null)
    [ -z "$viewable" ] || echo "$x $y $w $h"
}

# "left right top bottom" of the frame that the window manager put around it.
frame_extents() {
    local line
    line=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null) || return 0
    [[ $line == '_NET_FRAME_EXTENTS(CARDINAL) = '* ]] || return 0
    line=${line#*= }
    echo "${line//,/}"
}

window_title() {
    xdotool getwindowname "$1" 2>/dev/null || true
}

# Twice the centre of a window's outer frame, in whole pixels: leaves it in
# centreX2 and centreY2.
frame_centre2() {
    local x y w h l r t b
    read -r x y w h < <(client_geometry "$1")
    read -r l r t b < <(frame_extents "$1")
    [[ "$x $y $w $h $l $r $t $b" =~ ^-?[0-9]+( -?[0-9]+){7}$ ]] ||
        die "cannot measure window $1: client \"$x $y $w $h\", frame extents \"$l $r $t $b\""
    centreX2=$((2 * x + w - l + r))
    centreY2=$((2 * y + h - t + b))
}

# Waits until the window is mapped, framed and no longer moving.
settle() {
    local win=$1 last='' now i
    for ((i = 0; i < WindowSeconds * 20; i++)); do
        now="$(client_geometry "$win")|$(frame_extents "$win")"
        if [ -n "$last" ] && [ "$now" = "$last" ] && [[ $now != \|* ]] && [[ $now != *\| ]]; then
            return 0
        fi
        last=$now
        sleep 0.05
    done
    die "window $win did not settle (last seen: $now)"
}

# Waits until a window other than the given ones is active; leaves it in found.
wait_new_active() {
    local i win skip
    for ((i = 0; i < WindowSeconds * 20; i++)); do
        win=$(active_window)
        for skip in "$@"; do
            [ "$win" = "$skip" ] && win=
        done
        if [ -n "$win" ]; then
            seen
            settle "$win"
            found=$win
            return 0
        fi
        sleep 0.05
    done
    die "no new window became active within ${WindowSeconds}s (active: $(active_window)," \
        "\"$(window_title "$(active_window)")\")"
}

# Waits until the given window is the active one again.
wait_active() {
    local win=$1 i
    for ((i = 0; i < WindowSeconds * 20; i++)); do
        if [ "$(active_window)" = "$win" ]; then
            seen
            return 0
        fi
        sleep 0.05
    done
    die "window $win did not become active again within ${WindowSeconds}s (active:" \
        "$(active_window), \"$(window_title "$(active_window)")\")"
}

# Checks a window's client size and title against the screen it should be.
check_screen() {
    local win=$1 screen=$2 title=$3 wPt hPt want got x y w h
    read -r wPt hPt <<<"${screenSize[$screen]}"
    want="$(px "$wPt")x$(px "$hPt")"
    read -r x y w h < <(client_geometry "$win")
    got="${w}x${h}"
    [ "$got" = "$want" ] ||
        check_failed "$screen screen: client area $got px, expected $want ($wPt x $hPt pt)"
    got=$(window_title "$win")
    if [ -z "$title" ]; then
        # An empty title bar: Qt needs a blank to show no title at all.
        [ -z "${got// /}" ] || check_failed "$screen screen: title \"$got\", expected none"
    else
        [ "$got" = "$title" ] || check_failed "$screen screen: title \"$got\", expected \"$title\""
    fi
}

describe() {
    echo "client $(client_geometry "$1" | tr ' ' ,), frame extents $(frame_extents "$1" | tr ' ' ,)"
}

half() {
    awk -v x="$1" -v y="$2" 'BEGIN { printf "(%.1f, %.1f)", x / 2, y / 2 }'
}

# Fails unless two doubled centres lie within the tolerance of each other; the
# details (a command) are told only then.
check_centres() {
    local what=$1 ax=$2 ay=$3 bx=$4 by=$5 t=$((2 * CentreTolerance))
    shift 5
    if ((ax - bx > t || bx - ax > t || ay - by > t || by - ay > t)); then
        check_failed "$what: frame centre $(half "$ax" "$ay"), expected $(half "$bx" "$by"); $("$@")"
    fi
}

describe_over() {
    echo "$(describe "$1") over $(describe "$2")"
}

# A window's frame centred on another window's frame.
check_centred_on() {
    local win=$1 owner=$2 what=$3 ax ay
    frame_centre2 "$win"
    ax=$centreX2 ay=$centreY2
    frame_centre2 "$owner"
    check_centres "$what" "$ax" "$ay" "$centreX2" "$centreY2" describe_over "$win" "$owner"
}

# A window's frame centred on the desktop's work area.
check_centred_on_desktop() {
    local win=$1 what=$2 wx wy ww wh
    # One work area per virtual desktop; the game opens on the first.
    read -r wx wy ww wh < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' |
        awk '{ print $1, $2, $3, $4 }')
    [[ "$wx $wy $ww $wh" =~ ^[0-9]+( [0-9]+){3}$ ]] || die "no work area: \"$wx $wy $ww $wh\""
    frame_centre2 "$win"
    check_centres "$what" "$centreX2" "$centreY2" "$((2 * wx + ww))" "$((2 * wy + wh))" \
        echo "$(describe "$win"), work area ${ww}x${wh}+${wx}+${wy}"
}

# A screen that a click has just opened: find it among the active windows
# other than the given ones, check its size, title and place on the window
# beneath (owner).
expect_dialog() {
    local screen=$1 title=$2 owner=$3
    shift 3
    wait_new_active "$@"
    log "  $screen screen is active (window $found, \"$(window_title "$found")\")"
    check_screen "$found" "$screen" "$title"
    check_centred_on "$found" "$owner" "$screen screen centred on the window beneath"
    dialog=$found
}

# ---------------------------------------------------------------------------
# Acting on the program through X input only.

# One input through xdotool; a mouse press only once the screen can take it
# (click_pause).
act() {
    local arg
    for arg in "$@"; do
        if [ "$arg" = click ]; then
            click_pause
            break
        fi
    done
    xdotool "$@"
    input_sent
}

# Clicks a control of the screen shown in the window: its middle, or the point
# given in points within the control; then clicks count times in all. The
# clicks of a double or triple click come MultiClickGapMs apart, as a child
# gives them: long enough for a screen that the first click opens to appear
# under the second on a machine that is not overloaded, and well within the
# desktop's double-click interval. One xdotool run sends them all, so that a
# busy machine cannot stretch the gaps between them.
readonly MultiClickGapMs=150
click() {
    local win=$1 name=$2 left top width height x y
    read -r left top width height <<<"${control[$name]}"
    if [ -n "${3:-}" ]; then x=$(hundredths "$3"); else x=$(($(hundredths "$width") / 2)); fi
    if [ -n "${4:-}" ]; then y=$(hundredths "$4"); else y=$(($(hundredths "$height") / 2)); fi
    act mousemove --window "$win" "$(px100 $(($(hundredths "$left") + x)))" \
        "$(px100 $(($(hundredths "$top") + y)))" click --repeat "${5:-1}" --delay "$MultiClickGapMs" 1
}

# The window's close box. wmctrl asks the window manager to close this very
# window (_NET_CLOSE_WINDOW); openbox then runs the same Close action as for
# its title bar's close button and alt+F4, and sends the program
# WM_DELETE_WINDOW. (xdotool windowclose would destroy the window instead.)
# Naming the window rather than pressing alt+F4 leaves no doubt about which
# window the window manager thinks has the focus.
close_box() {
    local win=$1
    [ "$(active_window)" = "$win" ] || die "window $win should be active to be closed"
    wmctrl -i -c "$win"
}

# Starts the program and waits for its title screen.
start_game() {
    env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
        -u QT_ENABLE_HIGHDPI_SCALING "$zubbo" >>"$workDir/game.log" 2>&1 &
    gamePid=$!
    local i win
    for ((i = 0; i < StartSeconds * 20; i++)); do
        kill -0 "$gamePid" 2>/dev/null || die "the program ended at start"
        win=$(active_window)
        if [ -n "$win" ] && [[ $(xprop -id "$win" WM_CLASS 2>/dev/null) == *'"zubbo"'* ]]; then
            seen
            settle "$win"
            title=$win
            log "  title screen is active (window $title)"
            check_screen "$title" title ""
            check_centred_on_desktop "$title" "title screen centred on the desktop"
            return 0
        fi
        sleep 0.05
    done
    die "no title screen within ${StartSeconds}s"
}

# Waits for the program to end and checks its exit status.
expect_exit() {
    local i rc=0
    for ((i = 0; i < ExitSeconds * 20; i++)); do
        kill -0 "$gamePid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$gamePid" 2>/dev/null && die "the program still runs after ${ExitSeconds}s"
    wait "$gamePid" || rc=$?
    gamePid=
    [ "$rc" = 0 ] || die "the program ended with status $rc"
    log "  the program has ended with status 0"
}

expect_alive() {
    kill -0 "$gamePid" 2>/dev/null || die "the program has ended"
}

visible_windows() {
    { xdotool search --onlyvisible --class zubbo 2>/dev/null || true; } | sort | tr '\n' ' '
}

# A click that must do nothing: the same window stays active, none opens.
expect_quiet() {
    local win=$1 before after
    before=$(visible_windows)
    sleep "$QuietSeconds"
    expect_alive
    [ "$(active_window)" = "$win" ] ||
        check_failed "the active window changed from $win to $(active_window)" \
            "(\"$(window_title "$(active_window)")\")"
    after=$(visible_windows)
    [ "$after" = "$before" ] || check_failed "the program's windows changed from [$before] to [$after]"
}

# On the name screen in $dialog: types the name, then "Si" and "Gli gnomi" up
# to the first question.
start_gnome_game() {
    act type --delay 40 "$1"
    act key Return
    expect_dialog invitation "" "$title" "$dialog" "$title"
    click "$dialog" invitation.yes
    expect_dialog topic "" "$title" "$dialog" "$title"
    click "$dialog" topic.gnomes
    expect_dialog question "${sections[1]}" "$title" "$dialog" "$title"
}

# Other scenarios use the functions above and play their own runs.
[ -n "${E2E_FUNCTIONS_ONLY:-}" ] && return 0

# ---------------------------------------------------------------------------
# Run 1: closing windows by their close boxes, and a title screen that takes
# no input under a dialog.

step="start the desktop"
start_desktop

step="run 1: start"
log "run 1: close boxes and modality"
start_game

step="run 1: picture opens the name screen"
log "$step"
click "$title" title.picture
expect_dialog name "" "$title" "$title"

step="run 1: name screen's close box"
log "$step"
close_box "$dialog"
wait_active "$title"
expect_alive
log "  title screen is active again"

step="run 1: title screen beneath the name screen takes no clicks"
log "$step"
click "$title" title.picture
expect_dialog name "" "$title" "$title"
# Points of the picture and of "fine gioco" that the name screen does not cover.
act mousemove --window "$title" "$(px 20)" "$(px 30)" click 1
expect_quiet "$dialog"
act mousemove --window "$title" "$(px 425)" "$(px 240)" click 1
expect_quiet "$dialog"

step="run 1: to the first question"
log "$step"
start_gnome_game Ada

step="run 1: good answer, then the review screen's close box"
log "$step"
click "$dialog" "question.answer${answerKey[1]:1:1}"
expect_dialog halfright "" "$title" "$dialog" "$title"
outcome=$dialog
click "$outcome" halfright.review
expect_dialog review "${sections[1]}" "$outcome" "$outcome" "$title"
close_box "$dialog"
wait_active "$outcome"
log "  half-right screen is active again"

step="run 1: title screen beneath the half-right screen takes no clicks"
log "$step"
act mousemove --window "$title" "$(px 20)" "$(px 30)" click 1
expect_quiet "$outcome"

step="run 1: half-right screen's close box"
log "$step"
close_box "$outcome"
wait_active "$title"
expect_alive
log "  title screen is active again"

step="run 1: title screen's close box"
log "$step"
close_box "$title"
expect_exit

# ---------------------------------------------------------------------------
# Run 2: a whole gnome game, printed.

# What the child does at each entry, in order: b best, g good, w wrong; a wrong
# first answer is followed by the second attempt's letter. After the outcome,
# "?" opens the review screen and closes it with its "Ok", "x" with its close
# box.
plan=(g? b wg wb ww? b g b b g wbx b g ww b g b wg? b b g b ww g b b wb g b b g b wgx b g b wb)
[ "${#plan[@]}" = 37 ] || die "the plan has ${#plan[@]} entries"

# The points table: answer and attempt give the outcome screen and the child's
# and the host's points.
declare -A outcomes=(
    [g1]="halfright 5 10" [b1]="right 10 0" [w1]="retry 0 0"
    [g2]="halfright 3 7" [b2]="right 7 0" [w2]="missed 0 0"
)
playerPoints=0
hostPoints=0
reviews=0

# Plays one answer on the question screen in $dialog; leaves the outcome screen
# in $dialog and its name in $outcomeScreen.
answer() {
    local entry=$1 attempt=$2 kind=$3 best good number player host
    best=${answerKey[$entry]:0:1}
    good=${answerKey[$entry]:1:1}
    case $kind in
        b) number=$best ;;
        g) number=$good ;;
        w) number=$((6 - best - good)) ;;
    esac
    log "entry $entry, attempt $attempt: answer $number ($kind)"
    click "$dialog" "question.answer$number"
    read -r outcomeScreen player host <<<"${outcomes[$kind$attempt]}"
    playerPoints=$((playerPoints + player))
    hostPoints=$((hostPoints + host))
    expect_dialog "$outcomeScreen" "" "$title" "$dialog" "$title"
}

review() {
    local entry=$1 how=$2 outcome=$dialog
    click "$outcome" "$outcomeScreen.review"
    expect_dialog review "${sections[$entry]}" "$outcome" "$outcome" "$title"
    if [ "$how" = x ]; then
        close_box "$dialog"
    else
        click "$dialog" review.ok
    fi
    wait_active "$outcome"
    log "  $outcomeScreen screen is active again"
    dialog=$outcome
    reviews=$((reviews + 1))
}

step="run 2: start"
log "run 2: a whole gnome game"
start_game

step="run 2: name, invitation, topic"
log "$step"
click "$title" title.picture
expect_dialog name "" "$title" "$title"
start_gnome_game "Niccolò"
check_question_speech

for ((entry = 1; entry <= 37; entry++)); do
    step="run 2: entry $entry (${plan[entry - 1]})"
    moves=${plan[entry - 1]}
    answer "$entry" 1 "${moves:0:1}"
    if ((entry == 1)); then
        expect_speech "the $outcomeScreen screen opens"
    fi
    if [ "$outcomeScreen" = retry ]; then
        click "$dialog" retry.ok
        # The same entry again, under the same section title.
        expect_dialog question "${sections[entry]}" "$title" "$dialog" "$title"
        answer "$entry" 2 "${moves:1:1}"
    fi
    case $moves in
        *\?) review "$entry" ok ;;
        *x) review "$entry" x ;;
    esac
    click "$dialog" "$outcomeScreen.ok"
    if ((entry < 37)); then
        expect_dialog question "${sections[entry + 1]}" "$title" "$dialog" "$title"
    fi
done

step="run 2: final screen"
log "$step"
expect_dialog final "Fine gioco" "$title" "$dialog" "$title"
log "  expected scores: Niccolò $playerPoints, Zubbo $hostPoints ($reviews reviews)"

step="run 2: Stampa"
log "$step"
click "$dialog" final.print
expect_quiet "$dialog"

step="run 2: OK, then fine gioco"
log "$step"
click "$dialog" final.ok
wait_active "$title"
log "  title screen is active again"
click "$title" title.end
expect_exit

step="run 2: printout"
log "$step"
read_printout
expected=$(printf '%s\n' "Niccolò punti: $playerPoints" "Zubbo lo gnomo punti:$hostPoints")
log "  printed:"
printf '%s\n' "$printed" | sed 's/^/    | /'
[ "$printed" = "$expected" ] || die "the printout should read:"$'\n'"$expected"

if ((failures > 0)); then
    step="end"
    log "$failures check(s) failed"
    exit 1
fi
log "all passed"
