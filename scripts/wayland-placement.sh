#!/usr/bin/env bash
# Where the game's windows open on a Wayland desktop: runs the game under a nested compositor
# (mutter, GNOME's, or kwin_wayland, KDE's) inside an Xvfb of its own, opens the name screen, takes
# a picture of the compositor's output and measures the windows on it by their colours.
#
#   scripts/wayland-placement.sh BUILD_DIR mutter|kwin [PLATFORM [SHOT.png]]
#
# PLATFORM: "default" (the game's own choice, X11 through XWayland) or "wayland" (Qt's native
# Wayland platform). The compositors run at the top left of the Xvfb, which is where the clicks go.
# Needs xvfb, dbus, mutter or kwin-wayland, qt6-wayland, xdotool, x11-utils and imagemagick.
set -euo pipefail

build=${1:?usage: wayland-placement.sh BUILD_DIR mutter|kwin [PLATFORM [SHOT.png]]}
compositor=${2:?usage: wayland-placement.sh BUILD_DIR mutter|kwin [PLATFORM [SHOT.png]]}
platform=${3:-default}
shot=${4:-}
game=$(cd "$build" && pwd)/app/zubbo

work=$(mktemp -d)
pids=()
cleanup() {
    # The compositor's session outlives the compositor unless it is ended too.
    [ -s "$work/session.pid" ] && kill "$(cat "$work/session.pid")" 2>/dev/null
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

wait_for() {  # wait_for SECONDS COMMAND...: until the command succeeds
    local deadline=$((SECONDS + $1))
    shift
    until "$@" 2>/dev/null; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_for 10 test -s "$work/display" || { echo "Xvfb did not start" >&2; exit 1; }
xvfb=:$(head -n1 "$work/display")

# The compositor starts this in its session and so tells it where its Wayland and X servers are.
cat >"$work/session.sh" <<SESSION
#!/bin/sh
echo \$\$ > "$work/session.pid"
env > "$work/session.env.tmp" && mv "$work/session.env.tmp" "$work/session.env"
exec sleep 600
SESSION
chmod +x "$work/session.sh"

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
case $compositor in
    mutter)
        DISPLAY=$xvfb dbus-run-session -- mutter --nested --wayland --wayland-display=zubbo-wl \
            -- "$work/session.sh" >"$work/compositor.log" 2>&1 &
        ;;
    kwin)
        # The packaged binary carries file capabilities, which some machines refuse to run; a
        # copy carries none.
        cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
        dbus-run-session -- "$work/kwin_wayland" --x11-display "$xvfb" --socket zubbo-wl \
            --xwayland --width 1024 --height 768 "$work/session.sh" >"$work/compositor.log" 2>&1 &
        ;;
    *)
        echo "unknown compositor: $compositor" >&2
        exit 2
        ;;
esac
pids+=($!)
if ! wait_for 60 test -s "$work/session.env"; then
    echo "$compositor did not start its session" >&2
    tail -n 20 "$work/compositor.log" >&2
    exit 1
fi
session() { sed -n "s/^$1=//p" "$work/session.env"; }
xwayland=$(session DISPLAY)
wayland=$(session WAYLAND_DISPLAY)
xauthority=$(session XAUTHORITY)

env_game=(env -u QT_QPA_PLATFORM DISPLAY="$xwayland" WAYLAND_DISPLAY="$wayland"
          XAUTHORITY="$xauthority" XDG_SESSION_TYPE=wayland)
if [[ $platform != default ]]; then
    env_game+=(QT_QPA_PLATFORM="$platform")
fi
"${env_game[@]}" "$game" >"$work/game.log" 2>&1 &
pids+=($!)
game_pid=$!

# The compositor's output: its window on the Xvfb (mutter and kwin open one).
output=$(xwininfo -display "$xvfb" -root -children |
    awk '$1 ~ /^0x/ && match($0, /[0-9]+x[0-9]+\+/) { g = substr($0, RSTART, RLENGTH - 1);
         split(g, s, "x"); if (s[1] * s[2] > best) { best = s[1] * s[2]; size = g } }
         END { print size }')

box_of() {  # box_of COLOUR: "W H X Y" of that colour's pixels in the last picture ("0 0 ..." if none)
    convert "$work/shot.png" -crop "${output}+0+0" +repage -fill black +opaque "$1" \
        -format '%@' info: 2>/dev/null | tr 'x+' '  '
}
shows() {  # shows COLOUR: a new picture shows that colour
    import -display "$xvfb" -window root "$work/shot.png" &&
        [[ $(box_of "$1" | cut -d' ' -f1) -gt 0 ]]
}
settled() {  # settled COLOUR: shows it, and in the same place a moment later
    local before
    shows "$1" && before=$(box_of "$1") && sleep 0.5 && shows "$1" && [[ $(box_of "$1") == "$before" ]]
}

teal='#00C0C0'
cyan='#C0FFFF'
wait_for 60 settled "$teal" || { echo "the title screen did not show" >&2; exit 1; }
read -r tw th tx ty <<<"$(box_of "$teal")"
read -r ow oh <<<"$(tr 'x' ' ' <<<"$output")"
printf '%s, platform %s: output %sx%s; title %sx%s at %s,%s, its centre %+d,%+d from the output'"'"'s\n' \
    "$compositor" "$platform" "$ow" "$oh" "$tw" "$th" "$tx" "$ty" \
    $((2 * tx + tw - ow)) $((2 * ty + th - oh)) | sed 's/from/(in half pixels) from/'

# The title picture starts the run: a click on the compositor's window reaches it like a user's.
DISPLAY=$xvfb xdotool mousemove $((tx + 100)) $((ty + 100)) click 1
if ! wait_for 30 settled "$cyan"; then
    echo "$compositor, platform $platform: the name screen did not show" >&2
    [[ -z $shot ]] || cp "$work/shot.png" "$shot"
    exit 1
fi
read -r tw2 th2 tx2 ty2 <<<"$(box_of "$teal")"
read -r nw nh nx ny <<<"$(box_of "$cyan")"
printf '%s, platform %s: name screen %sx%s at %s,%s, its centre %+d,%+d (half pixels) from the title'"'"'s\n' \
    "$compositor" "$platform" "$nw" "$nh" "$nx" "$ny" \
    $((2 * nx + nw - 2 * tx2 - tw2)) $((2 * ny + nh - 2 * ty2 - th2))
if [[ -n $shot ]]; then
    convert "$work/shot.png" -crop "${output}+0+0" +repage "$shot"
fi
