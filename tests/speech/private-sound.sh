#!/usr/bin/env bash
# Runs a command with a sound card and a speech server of its own: a private
# PulseAudio server whose only output is a null sink that can be recorded
# (PULSE_SERVER, ZUBBO_SINK_MONITOR), and speech-dispatcher with the espeak-ng
# module, started in folders of its own (HOME, XDG_RUNTIME_DIR) and ended by
# its process id.
#
#   tests/speech/private-sound.sh [OPTION] -- COMMAND...
#
# --no-sound: no sound server at all (PULSE_SERVER points at nothing).
# --no-speech: no speech-dispatcher, and none can be started.
# --hung-speech: a speech server that takes connections and never answers.
# --speech-on-demand: no speech server is started here; the first speech client
#   starts one in these folders, as on a desktop (ZUBBO_SPEECH_ON_DEMAND is set),
#   and it is ended by its process id after the command.
# --kill-speech-after SECONDS: speech-dispatcher is killed that long after the
#   command starts, and from then on no speech-dispatcher can be started.
# ZUBBO_SINK_MONITOR, the source to record what is played, is set only when
# there is sound and speech throughout. Afterwards no process may be left that
# the command started in these folders (a speech server spawned by a client).
set -euo pipefail

sound=1 speech=1 hung=0 onDemand=0 killAfter=''
while [ $# -gt 0 ]; do
    case $1 in
        --no-sound) sound=0 ;;
        --no-speech) speech=0 ;;
        --hung-speech) speech=0 hung=1 ;;
        --speech-on-demand) speech=0 onDemand=1 ;;
        --kill-speech-after) killAfter=$2; shift ;;
        --) shift; break ;;
        *) echo "usage: $0 [OPTION] -- COMMAND..." >&2; exit 2 ;;
    esac
    shift
done

work=$(mktemp -d "${TMPDIR:-/tmp}/zubbo-sound.XXXXXX")
pulsePid='' speechPid='' hungPid='' killerPid=''
# Ends the given processes. speech-dispatcher without a sound server may not
# heed SIGTERM: what has not gone after a moment is killed, so that this script
# always ends.
end_processes() {
    local pid i
    for pid in "$@"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "$@"; do
        for ((i = 0; i < 30; i++)); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}
cleanup() {
    # shellcheck disable=SC2086 # lists of process ids
    end_processes $killerPid $hungPid $speechPid $pulsePid
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export PULSE_SERVER=unix:$work/pulse.sock

if ((sound)); then
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
        -L "module-null-sink sink_name=zubbo rate=22050 channels=1" \
        -L "module-native-protocol-unix socket=$work/pulse.sock auth-anonymous=1" \
        >"$work/pulse.log" 2>&1 &
    pulsePid=$!
    for ((i = 0; i < 100; i++)); do
        pactl info >/dev/null 2>&1 && break
        kill -0 "$pulsePid" 2>/dev/null || { cat "$work/pulse.log" >&2; exit 1; }
        sleep 0.1
    done
    pactl set-default-sink zubbo
fi

if ((speech)); then
    # The client finds the server at its default socket in XDG_RUNTIME_DIR.
    speech-dispatcher -s -t 0 -L "$work" -P "$work/speechd.pid" >"$work/speechd.log" 2>&1 &
    speechPid=$!
    socket=$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock
    for ((i = 0; i < 100; i++)); do
        [ -S "$socket" ] && break
        kill -0 "$speechPid" 2>/dev/null || { cat "$work/speechd.log" >&2; exit 1; }
        sleep 0.1
    done
    [ -S "$socket" ] || { echo "private-sound: speech-dispatcher gave no socket" >&2; exit 1; }
    if ((sound)) && [ -z "$killAfter" ]; then
        export ZUBBO_SINK_MONITOR=zubbo.monitor
    fi
elif ((onDemand)); then
    export ZUBBO_SPEECH_ON_DEMAND=1
elif ((hung)); then
    # Takes every connection and never says a word.
    mkdir -p "$XDG_RUNTIME_DIR/speech-dispatcher"
    socket=$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock
    perl -MIO::Socket::UNIX -e '
        my $server = IO::Socket::UNIX->new(Type => SOCK_STREAM(), Local => $ARGV[0], Listen => 5)
            or die "hung server: $!";
        my @clients;
        while (my $client = $server->accept()) { push @clients, $client; }' "$socket" &
    hungPid=$!
    for ((i = 0; i < 100; i++)); do
        [ -S "$socket" ] && break
        sleep 0.1
    done
    export SPEECHD_CMD=/bin/false
else
    # Nowhere to connect, and no server to start.
    export SPEECHD_ADDRESS=unix_socket:$work/no-speech.sock
    export SPEECHD_CMD=/bin/false
fi

if [ -n "$killAfter" ]; then
    # A speech service that breaks for good: once the server is killed, none
    # can be started in these folders again, neither by a game that was
    # talking to it nor by one started afterwards (which would otherwise start
    # a fresh server of its own on demand, as speech-dispatcher's clients do,
    # and that server would stay).
    cat >"$work/start-speechd" <<EOS
#!/bin/sh
[ -e "$work/speech-gone" ] && exit 1
exec speech-dispatcher "\$@"
EOS
    chmod +x "$work/start-speechd"
    export SPEECHD_CMD=$work/start-speechd
    (sleep "$killAfter" && touch "$work/speech-gone" && kill -9 "$speechPid" &&
        echo "private-sound: speech-dispatcher killed") &
    killerPid=$!
fi

set +e
"$@"
status=$?
set -e

# Speech servers, synthesisers, sound servers and games running in these
# folders, other than the ones started here and the synthesisers of the speech
# server started here.
in_folders() {
    local environ pid stat ppid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        case " $pulsePid $speechPid $hungPid " in *" $pid "*) continue ;; esac
        stat=$(cat "/proc/$pid/stat" 2>/dev/null) || continue
        stat=${stat##*) }
        read -r _ ppid _ <<<"$stat"
        [ -n "$speechPid" ] && [ "$ppid" = "$speechPid" ] && continue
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

if ((onDemand)); then
    # The server that a client started, and the synthesisers it started in turn,
    # which may stay a while after their last client.
    # shellcheck disable=SC2046 # a list of process ids
    end_processes $(in_folders)
fi

leftovers=''
for pid in $(in_folders); do
    leftovers+=" $pid ($(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null))"
done
if [ -n "$leftovers" ]; then
    echo "private-sound: processes left behind:$leftovers" >&2
    for pid in $leftovers; do
        [[ $pid =~ ^[0-9]+$ ]] && kill "$pid" 2>/dev/null || true
    done
    status=1
fi
exit $status
