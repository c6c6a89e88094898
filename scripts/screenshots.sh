#!/usr/bin/env bash
# Plays a short game in a real X server and saves a picture of every screen
# into docs/. Usage: scripts/screenshots.sh BUILD_DIR [OUT_DIR]
# Needs xvfb, openbox, xdotool and imagemagick.
set -euo pipefail
build=${1:?usage: $0 BUILD_DIR [OUT_DIR]}
out=${2:-$(dirname "$0")/../docs}
mkdir -p "$out"
display=:$((90 + RANDOM % 100))

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $game $wm $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
sleep 1
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
"$build/app/zubbo" >/dev/null 2>&1 &
game=$!
sleep 2

# Points to pixels at 96 per inch, as the program lays its screens out.
px() { echo $(( ($1 * 4 + 1) / 3 )); }
# Clicks at a point given in points within the active window's client area.
click() {
    local win
    win=$(xdotool getactivewindow)
    xdotool mousemove --window "$win" "$(px "$1")" "$(px "$2")" click 1
    sleep 0.6
}
shot() { import -window root "$out/$1.png"; }

shot title
click 99 99                 # the picture
shot name
xdotool type --delay 60 "Niccolò"
shot name-typed
xdotool key Return; sleep 0.6
shot invitation
click 87 120                # "Si"
shot topic
click 81 141                # "Gli gnomi"
shot question
click 100 132               # entry 1, answer 2: the good one
shot half-right
click 24 330                # "?"
shot review
click 237 222               # "Ok"
click 147 330               # OK
click 100 90                # entry 2, answer 1: wrong
shot retry
click 153 186               # OK
click 100 90                # wrong again
shot missed
click 129 192               # OK
click 100 90                # entry 3, answer 1: the best one
shot right
click 147 324               # OK
click 327 228               # "Termina gioco"
shot title-after-quit
# A forest game, every answer the best, to the final screen.
click 99 99; xdotool key Return; sleep 0.6
click 87 120; click 81 183  # "Si", "Il bosco"
for best in 2 1 3 2 3 2 1 3 2 3 1 3; do
    click 100 $((60 + 12 + (best - 1) * 42 + 12))
    click 147 324           # OK on the right screen
done
shot final
click 165 288               # OK
shot title-end
