#!/usr/bin/env bash
# Screens that change under a running game: the real program on a desktop whose
# screen xrandr resizes and divides into monitors (a nested X server, as set up
# by tests/e2e/desktop.sh), watched from outside. After each change every
# window of the game must stand wholly on a screen, centred as designed where
# it fits.
#
#   tests/e2e/screens.sh BUILD_DIR|ZUBBO_BINARY
#
# One run of the program:
#   1. a second monitor is plugged in right of the first, the title screen is
#      moved onto it, and the monitor is unplugged: the title comes back,
#      centred on the desktop;
#   2. in the middle of a question, the screen drops from 1280x1024 to 800x600
#      as a projector would: the title comes back centred on the desktop and
#      the question screen centred on it, and "Termina gioco" still works;
#   3. the screen drops to 640x480, smaller than the title screen: its title
#      bar stays on the screen, at the work area's top left corner.
# Needs xvfb, xserver-xephyr, openbox, xdotool, x11-utils and x11-xserver-utils.
set -euo pipefail
shopt -s inherit_errexit

# shellcheck source=e2e.sh
E2E_FUNCTIONS_ONLY=1 source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/e2e.sh" "$@"

control+=([question.end]="264 210 126 36")
# Read by desktop.sh.
# shellcheck disable=SC2034
nestedPid=''
# The largest size the screen will take is the size it starts with.
# shellcheck disable=SC2034
nestedScreen=2560x1024

# Runs xrandr, without its complaint that the nested server has no gamma ramp.
randr() {
    xrandr "$@" 2> >(grep -v 'gamma' >&2) || die "xrandr $* failed"
}

# "x y width height" of the first work area.
work_area() {
    xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | awk '{ print $1, $2, $3, $4 }'
}

# "x y width height" of a window's outer frame, title bar included.
frame_geometry() {
    local x y w h l r t b
    read -r x y w h < <(client_geometry "$1")
    read -r l r t b < <(frame_extents "$1")
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# Whether the window's frame lies wholly within the rectangle "x y width height".
frame_within() {
    local fx fy fw fh ax ay aw ah
    read -r fx fy fw fh < <(frame_geometry "$1")
    read -r ax ay aw ah <<<"$2"
    [[ "$fx $fy $fw $fh" =~ ^-?[0-9]+( -?[0-9]+){3}$ ]] &&
        ((fx >= ax && fy >= ay && fx + fw <= ax + aw && fy + fh <= ay + ah))
}

# Waits until the work area is as given ("width height") and every window
# named lies wholly within it and has stopped moving.
wait_on_screen() {
    local size=$1 deadline=$((SECONDS + WindowSeconds)) win area all
    shift
    while ((SECONDS < deadline)); do
        area=$(work_area)
        all=1
        if [ "$(echo "$area" | awk '{ print $3, $4 }')" != "$size" ]; then
            all=
        else
            for win in "$@"; do
                frame_within "$win" "$area" || all=
            done
        fi
        if [ -n "$all" ]; then
            for win in "$@"; do
                settle "$win"
            done
            return 0
        fi
        sleep 0.05
    done
    for win in "$@"; do
        check_failed "window $win is not wholly on the ${size/ /x} screen: frame" \
            "$(frame_geometry "$win" | tr ' ' ,), work area $(work_area | tr ' ' ,)"
    done
}

step="start the desktop"
start_desktop

step="start on one monitor"
randr -s 1280x1024
for ((i = 0; i < StartSeconds * 20; i++)); do
    [ "$(work_area)" = "0 0 1280 1024" ] && break
    sleep 0.05
done
[ "$(work_area)" = "0 0 1280 1024" ] || die "the work area stayed $(work_area)"
start_game

step="a second monitor right of the first"
log "$step"
randr --fb 2560x1024
randr --setmonitor right 1280/339x1024/271+1280+0 none
wait_on_screen "2560 1024" "$title"
act windowmove "$title" 1500 200
for ((i = 0; i < WindowSeconds * 20; i++)); do
    frame_within "$title" "1280 0 1280 1024" && break
    sleep 0.05
done
frame_within "$title" "1280 0 1280 1024" ||
    die "the title screen did not go onto the second monitor: $(frame_geometry "$title")"
settle "$title"
log "  title screen on the second monitor: frame $(frame_geometry "$title" | tr ' ' ,)"

step="the second monitor unplugged"
log "$step"
randr --delmonitor right
randr --fb 1280x1024
wait_on_screen "1280 1024" "$title"
check_centred_on_desktop "$title" "title screen back, centred on the desktop"
log "  title screen back: frame $(frame_geometry "$title" | tr ' ' ,)"

step="to the first question"
log "$step"
click "$title" title.picture
expect_dialog name "" "$title" "$title"
start_gnome_game "Anna"
question=$dialog

step="the screen drops to 800x600 during a question"
log "$step"
randr -s 800x600
wait_on_screen "800 600" "$title" "$question"
check_centred_on_desktop "$title" "title screen centred on the 800x600 desktop"
check_centred_on "$question" "$title" "question screen centred on the title screen"
log "  title frame $(frame_geometry "$title" | tr ' ' ,)," \
    "question frame $(frame_geometry "$question" | tr ' ' ,)"

step="Termina gioco on the smaller screen"
log "$step"
click "$question" question.end
wait_active "$title"
expect_alive
log "  title screen is active again"

step="the screen drops to 640x480, smaller than the title screen"
log "$step"
randr -s 640x480
read -r ax ay aw ah < <(work_area)
for ((i = 0; i < WindowSeconds * 20; i++)); do
    read -r fx fy fw fh < <(frame_geometry "$title")
    ((fx == ax && fy == ay && aw == 640)) && break
    sleep 0.05
    read -r ax ay aw ah < <(work_area)
done
settle "$title"
read -r fx fy fw fh < <(frame_geometry "$title")
((fx == ax && fy == ay)) ||
    check_failed "title screen's frame at $fx,$fy (${fw}x$fh), expected at the work area's" \
        "top left corner $ax,$ay (${aw}x$ah)"
log "  title frame $fx,$fy,$fw,$fh on the ${aw}x$ah work area"

step="end"
randr -s 1280x1024
close_box "$title"
expect_exit

if ((failures > 0)); then
    log "$failures check(s) failed"
    exit 1
fi
log "all checks passed"
