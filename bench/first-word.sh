#!/usr/bin/env bash
# Times Zubbo's first word (bench/first_word.cpp): the game started RUNS times on an X server
# and a sound server of its own, each run timed from its title window mapped to the first sample
# of speech heard.
#
#   bench/first-word.sh BUILD_DIR [RUNS] [PROGRAM]
#
# PROGRAM is BUILD_DIR's game unless given (another build of it, say). PRIVATE_SOUND names the
# script that provides the sound server (tests/speech/private-sound.sh unless set: an older
# build's own, where its voice needs more than a sound server).
set -euo pipefail

if [[ -z ${ZUBBO_BENCH_OWN_BUS:-} ]]; then
    export ZUBBO_BENCH_OWN_BUS=1
    exec dbus-run-session -- "$0" "$@" 2> >(grep -v --line-buffered 'Failed to set fd limit' >&2)
fi

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${1:?usage: first-word.sh BUILD_DIR [RUNS] [PROGRAM]}
runs=${2:-9}
program=${3:-$build/app/zubbo}
privateSound=${PRIVATE_SOUND:-$here/../tests/speech/private-sound.sh}

# shellcheck source=own-xvfb.sh
source "$here/own-xvfb.sh"

work=$(mktemp -d)
cleanup() {
    stop_own_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

start_own_xvfb "$work" first-word.sh
export QT_QPA_PLATFORM=xcb

# The timer runs at a real-time priority where it may, so that it notes the map and the sound when
# they happen on a busy machine too; the game, the X server and the sound and speech servers run
# as they would on a desktop.
realTime=()
if chrt -f 10 true 2>/dev/null; then
    realTime=(chrt -f 10)
fi
"$privateSound" -- "${realTime[@]}" "$build/bench/bench_first_word" "$runs" "$program"
