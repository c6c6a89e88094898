# Checks of real speech, sourced by tests/e2e/e2e.sh. They do something only
# on a private sound server (tests/speech/private-sound.sh sets
# ZUBBO_SINK_MONITOR); elsewhere every function returns at once.
# Needs pulseaudio-utils (parec) and sox.

readonly SpeechRate=22050
readonly SpeechSeconds=2        # recorded after a screen opens or the pointer rests
readonly SilenceSeconds=60      # longest wait for the voice to finish what it says
readonly LoudRms=0.01           # speech reaches about 0.1; the null sink's silence is 0
readonly QuietRms=0.001

speech_on() {
    [ -n "${ZUBBO_SINK_MONITOR:-}" ]
}

# RMS amplitude of what the sound card plays during the given seconds.
record_rms() {
    local raw=$workDir/speech.raw
    timeout "$1" parec -d "$ZUBBO_SINK_MONITOR" --format=s16le --rate=$SpeechRate --channels=1 \
        >"$raw" 2>/dev/null || true
    [ -s "$raw" ] || { echo 0; return; }
    sox -t raw -r $SpeechRate -e signed -b 16 -c 1 "$raw" -n stat 2>&1 |
        awk '/^RMS +amplitude/ { print $3 }'
}

# Speech is heard within the next seconds.
expect_speech() {
    local what=$1 rms
    speech_on || return 0
    rms=$(record_rms "$SpeechSeconds")
    if awk -v r="$rms" -v l="$LoudRms" 'BEGIN { exit !(r >= l) }'; then
        log "  speech heard: $what (RMS $rms over ${SpeechSeconds}s)"
    else
        check_failed "no speech heard: $what (RMS ${rms:-none} over ${SpeechSeconds}s)"
    fi
}

# Waits until the voice has finished.
wait_silence() {
    local i rms
    speech_on || return 0
    for ((i = 0; i < SilenceSeconds * 2; i++)); do
        rms=$(record_rms 0.5)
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
