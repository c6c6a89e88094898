# Sourced by the benchmark scripts: an X server of the script's own, without a
# window manager, so that a window maps as soon as its program shows it.
#
#   start_own_xvfb WORK_DIR NAME   starts it, exports DISPLAY; NAME is for messages
#   stop_own_xvfb                  ends it (call from the script's EXIT trap)

own_xvfb=

start_own_xvfb() {
    local work=$1 name=$2
    # -displayfd picks a display nobody uses and names it once the server is
    # ready; -noreset keeps it from resetting whenever the last program leaves.
    Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" \
        2>"$work/xvfb.log" &
    own_xvfb=$!
    for _ in $(seq 100); do
        [[ -s $work/display ]] && break
        sleep 0.1
    done
    [[ -s $work/display ]] || { echo "$name: Xvfb did not start" >&2; exit 1; }
    export DISPLAY=:$(head -n1 "$work/display")
}

stop_own_xvfb() {
    if [[ -n $own_xvfb ]]; then
        kill "$own_xvfb" 2>/dev/null || true
        wait "$own_xvfb" 2>/dev/null || true
    fi
}
