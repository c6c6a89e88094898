#!/usr/bin/env bash
# Runs a command with a sound card of its own: a private PulseAudio server whose only output is a
# null sink that can be recorded (PULSE_SERVER, ZUBBO_SINK_MONITOR), in folders of its own (HOME,
# XDG_RUNTIME_DIR), ended by its process id.
#
#   tests/speech/private-sound.sh [OPTION] -- COMMAND...
#
# --no-sound: no sound server at all (PULSE_SERVER points at nothing).
# --no-device: a sound server with no output at all.
# ZUBBO_SINK_MONITOR, the source to record what is played, is set where there is a sound card;
# ZUBBO_SOUND_PID is the server's process id, for a command that stops or kills it on its way
# (the server is resumed before it is ended). Afterwards no process may be left that the command
# started in these folders (a sound or speech server, or the game itself).
set -euo pipefail

sound=1 device=1
while [ $# -gt 0 ]; do
    case $1 in
        --no-sound) sound=0 ;;
        --no-device) device=0 ;;
        --) shift; break ;;
        *) echo "usage: $0 [OPTION] -- COMMAND..." >&2; exit 2 ;;
    esac
    shift
done

work=$(mktemp -d "${TMPDIR:-/tmp}/zubbo-sound.XXXXXX")
pulsePid=''
cleanup() {
    if [ -n "$pulsePid" ]; then
        kill -CONT "$pulsePid" 2>/dev/null || true
        kill -9 "$pulsePid" 2>/dev/null || true
        wait "$pulsePid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export PULSE_SERVER=unix:$work/pulse.sock

if ((sound)); then
    modules=(-L "module-native-protocol-unix socket=$work/pulse.sock auth-anonymous=1")
    if ((device)); then
        modules+=(-L "module-null-sink sink_name=zubbo rate=22050 channels=1")
    fi
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
        "${modules[@]}" >"$work/pulse.log" 2>&1 &
    pulsePid=$!
    export ZUBBO_SOUND_PID=$pulsePid
    for ((i = 0; i < 200; i++)); do
        pactl info >/dev/null 2>&1 && break
        kill -0 "$pulsePid" 2>/dev/null || { cat "$work/pulse.log" >&2; exit 1; }
        sleep 0.1
    done
    pactl info >/dev/null 2>&1 || { echo "private-sound: no sound server" >&2; exit 1; }
    if ((device)); then
        pactl set-default-sink zubbo
        export ZUBBO_SINK_MONITOR=zubbo.monitor
    fi
fi

set +e
"$@"
status=$?
set -e

# Sound servers, speech servers and games running in these folders, other than the one started
# here.
in_folders() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        [ "$pid" = "$pulsePid" ] && continue
        case $(cat "/proc/$pid/comm" 2>/dev/null) in
            speech-dispatch* | sd_* | zubbo | pulseaudio) ;;
            *) continue ;;
        esac
        if { tr '\0' '\n' <"$environ"; } 2>/dev/null |
            grep -qxF "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR"; then
            echo "$pid"
        fi
    done
}

leftovers=''
for pid in $(in_folders); do
    leftovers+=" $pid ($(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null))"
    kill -9 "$pid" 2>/dev/null || true
done
if [ -n "$leftovers" ]; then
    echo "private-sound: processes left behind:$leftovers" >&2
    status=1
fi
exit $status
