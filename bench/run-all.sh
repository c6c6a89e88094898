#!/usr/bin/env bash
# Runs every benchmark once and prints their figures, then a summary table.
#
#   bench/run-all.sh BUILD_DIR
#
# RUNS (start-up runs per program, default 15), MOVE_GAMES (default 50) and MEMORY_GAMES
# (default 1000) change the counts.
set -euo pipefail

build=$(cd "${1:?usage: run-all.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
runs=${RUNS:-15}
moveGames=${MOVE_GAMES:-50}
memoryGames=${MEMORY_GAMES:-1000}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work

"$here/startup.sh" "$build" "$runs" xcb | tee "$work/xcb"
"$here/startup.sh" "$build" "$runs" offscreen | tee "$work/offscreen"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_screen_moves" "$moveGames" | tee "$work/moves"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_memory" "$memoryGames" | tee "$work/memory"
"$here/first-word.sh" "$build" "$runs" | tee "$work/first-word"

# The figures that matter, one line each.
startup() {
    awk -v platform="$2" '
        $1 == "zubbo" { game = $2; gameMapped = $6 }
        $1 == "bench_minimal_label" { bare = $2; bareMapped = $6 }
        $1 == "ratio" { ratio = $4; cpu = $6; mapped = $8; sub(/,$/, "", ratio); sub(/,$/, "", cpu) }
        END {
            printf "  %-34s %s ms vs %s ms, ratio %s (CPU time ratio %s)\n", "start-up " platform ": zubbo vs label", game, bare, ratio, cpu
            if (mapped != "") printf "  %-34s %s ms vs %s ms, ratio %s\n", "window mapped " platform, gameMapped, bareMapped, mapped
        }
    ' "$1"
}
move() {
    awk -v kind="$1" 'index($0, kind) == 3 {
        n = split(kind, words, " ")
        printf "  %-34s median %s ms, p99 %s ms (%s moves)\n", kind, $(n + 2), $(n + 3), $(n + 1)
    }' "$work/moves"
}
echo
echo "summary (start-up: median wall times; moves: from the click to the new screen painted;"
echo "first word: from the title mapped to the first sample heard, speech threads' CPU by then)"
startup "$work/xcb" xcb
startup "$work/offscreen" offscreen
move "answer -> outcome"
move "OK -> next question"
move "all moves"
awk '
    /after [0-9]+ games?:/ {
        printf "  %-34s VmRSS %s kB, VmHWM %s kB, heap %s kB, %s widgets\n",
            "memory after " $2 " " ($2 == 1 ? "game" : "games"), $5, $8, $13, $17
    }
    /growth from/ { sub(/^ +growth from game 1 to game [0-9]+: /, ""); printf "  %-34s %s\n", "growth", $0 }
    /most screens open/ { printf "  %-34s %s\n", "most screens open at once", $NF }
' "$work/memory"
awk '/median of/ { printf "  %-34s %s ms, %s ms CPU\n", "first word", $4, $6 }' "$work/first-word"
