# Checks of real speech, sourced by tests/e2e/e2e.sh. They do something only
# on a private sound server (tests/speech/private-sound.sh sets
# ZUBBO_SINK_MONITOR); elsewhere every function returns at once.
# Needs pulseaudio-utils (parec) and sox.
#
# What the sound card plays is recorded from the first check on, or from
# listen, without a break, so that a check covers what was played from a mark
# taken before the action that makes Zubbo speak (speech_mark), however long
# the machine takes to see the screen that the action opens.

readonly SpeechRate=22050
readonly SpeechSeconds=30       # longest wait for speech after a screen opens or the pointer rests
readonly SilenceSeconds=60      # longest wait for the voice to finish what it says
readonly LoudRms=0.01           # speech reaches about 0.1; the null sink's silence is 0
readonly QuietRms=0.001
listenerPid=''

speech_on() {
    [ -n "${ZUBBO_SINK_MONITOR:-}" ]
}

# Starts recording, once.
listen() {
    speech_on || return 0
    [ -z "$listenerPid" ] || return 0
    : >"$workDir/heard.raw"
    parec -d "$ZUBBO_SINK_MONITOR" --format=s16le --rate=$SpeechRate --channels=1 \
        --latency-msec=20 >"$workDir/heard.raw" 2>/dev/null &
    listenerPid=$!
    # The recording runs once its first samples arrive.
    local i
    for ((i = 0; i < 200; i++)); do
        [ -s "$workDir/heard.raw" ] && return 0
        sleep 0.05
    done
    check_failed "the sound card's monitor cannot be recorded"
}

stop_listening() {
    [ -n "$listenerPid" ] || return 0
    kill "$listenerPid" 2>/dev/null || true
    wait "$listenerPid" 2>/dev/null || true
    listenerPid=''
}

# Where the recording has got to: a mark for expect_speech.
speech_mark() {
    if speech_on; then
        listen
        stat -c %s "$workDir/heard.raw"
    else
        echo 0
    fi
}

# RMS amplitude of what the sound card played from byte MARK of the recording on.
rms_since() {
    tail -c +$(($1 + 1)) "$workDir/heard.raw" >"$workDir/speech.raw"
    [ -s "$workDir/speech.raw" ] || { echo 0; return; }
    sox -t raw -r $SpeechRate -e signed -b 16 -c 1 "$workDir/speech.raw" -n stat 2>&1 |
        awk '/^RMS +amplitude/ { print $3 }'
}

# Speech is heard within the next seconds, counted from MARK (speech_mark)
# when given, else from now.
expect_speech() {
    local what=$1 mark rms
    speech_on || return 0
    mark=${2:-$(speech_mark)}
    local i
    # Heard as soon as what was played since the mark is loud enough; a loaded
    # machine may take seconds to open the screen and speak.
    for ((i = 0; i < SpeechSeconds * 4; i++)); do
        rms=$(rms_since "$mark")
        if awk -v r="$rms" -v l="$LoudRms" 'BEGIN { exit !(r >= l) }'; then
            log "  speech heard: $what (RMS $rms)"
            return 0
        fi
        sleep 0.25
    done
    check_failed "no speech heard within ${SpeechSeconds}s: $what (RMS ${rms:-none})"
}

# Waits until the voice has finished.
wait_silence() {
    local i mark rms
    speech_on || return 0
    for ((i = 0; i < SilenceSeconds * 2; i++)); do
        mark=$(speech_mark)
        sleep 0.5
        rms=$(rms_since "$mark")
        awk -v r="$rms" -v q="$QuietRms" 'BEGIN { exit !(r < q) }' && return 0
    done
    check_failed "the voice went on for over ${SilenceSeconds}s"
}

# On the first question screen, in $dialog: its speech, then, once silent, the
# pointer resting on an answer without a click.
check_question_speech() {
    speech_on || return 0
    expect_speech "the question screen opens"
    wait_silence
    xdotool mousemove --window "$dialog" "$(px 200)" "$(px $((60 + 12 + 12)))"
    expect_speech "the pointer rests on the first answer"
    wait_silence
}
