# Sessions of the program's own in the tests: whatever runs with the program's
# XDG_RUNTIME_DIR once the test is over (the program starts no server of any
# kind, so normally nothing) is ended here. Sourced.

# The ids of the running processes whose XDG_RUNTIME_DIR is $1.
session_pids() {
    # One grep over every process's environment (its entries end in NUL).
    local environ pid
    while IFS= read -r environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        [ "$pid" = "$$" ] || echo "$pid"
    done < <(grep -lzxF "XDG_RUNTIME_DIR=$1" /proc/[0-9]*/environ 2>/dev/null)
    return 0
}

# end_session RUNTIME_DIR: ends every process that runs with XDG_RUNTIME_DIR set to
# RUNTIME_DIR, by process id, saying which; what does not heed SIGTERM within a few seconds is
# killed.
end_session() {
    local runtime=$1 pids pid i
    pids=$(session_pids "$runtime")
    [ -n "$pids" ] || return 0
    for pid in $pids; do
        echo "ending $(cat "/proc/$pid/comm" 2>/dev/null) ($pid), started in the test's session"
        kill "$pid" 2>/dev/null || true
    done
    for ((i = 0; i < 30; i++)); do
        [ -n "$(session_pids "$runtime")" ] || return 0
        sleep 0.1
    done
    for pid in $(session_pids "$runtime"); do
        kill -9 "$pid" 2>/dev/null || true
    done
}
