#!/usr/bin/env bash
# Sets up a Debian 12 machine for Zubbo, builds it, and then either starts the
# game or runs the whole test suite.
#
#   scripts/zubbo.sh run          install what is missing, build the game, start it
#   scripts/zubbo.sh test         install what is missing, build everything, run every test
#   scripts/zubbo.sh test quick   build and run the unit and screen tests alone: no X server,
#                                 print server, package, sanitizer or fuzz build
#
# BUILD_DIR (default: build) names the build folder.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$here/build}
mode=${1:-}
variant=${2:-}

# What building and running the game needs: Zubbo's voice is espeak-ng (its library brings its
# voices, espeak-ng-data) played through PulseAudio's client library.
run_packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libgl-dev libcups2-dev
              libfontconfig-dev
              fonts-dejavu-core
              libespeak-ng-dev libpulse-dev)
# What building the tests and benchmarks needs besides: the XCB headers for the
# start-up benchmark, which watches the X server for the game's window.
build_packages=(libxcb1-dev)
# What running the tests needs besides: an X server with a window manager for the
# end-to-end tests (xset for their key repeat), a private print server with a
# PDF printer, the PDF tools that read its output, clang for the fuzz target,
# for the packaging tests the desktop-file and AppStream validators, dpkg's
# tools, lintian and GLib's launcher (gio), which starts the menu entry as a
# desktop does, and a private sound server whose output is recorded and
# measured, and an accessibility bus with an AT-SPI client for the test that
# plays through assistive technology, with the Orca screen reader beside it;
# and a nested X server whose screen can be resized and divided into monitors,
# for the test of screens that change.
test_packages=(xvfb xauth openbox xdotool wmctrl x11-utils x11-xserver-utils imagemagick cups
               cups-client cups-bsd
               printer-driver-cups-pdf poppler-utils clang libclang-rt-14-dev appstream
               desktop-file-utils dpkg-dev lintian libglib2.0-bin pulseaudio pulseaudio-utils sox
               dbus-daemon dbus-bin at-spi2-core python3-pyatspi orca
               xserver-xephyr)

# The package lists are read once a run.
apt_lists_read=''
install_missing() {
    local missing=()
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return
    fi
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    if [ -z "$apt_lists_read" ]; then
        "${sudo[@]}" apt-get update -q
        apt_lists_read=1
    fi
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends \
        "${missing[@]}"
}

# Configures the build folder with the given options and builds the given targets (all when
# none): build [cmake options...] [-- targets...]
build() {
    local options=() targets=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        options+=("$1")
        shift
    done
    [ $# -eq 0 ] || shift
    targets=("$@")
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}"
    cmake --build "$build" --parallel "$(nproc)" ${targets[@]+--target "${targets[@]}"}
}

# ctest in a build folder: run_ctest TREE JOBS [ctest options...]. The tests of
# the main and sanitizer builds run as many at once as the machine has cores and
# as many again: the end-to-end tests spend most of their time waiting for
# windows and servers of their own, and the longest of them start first (COST in
# tests/CMakeLists.txt). The quick tests keep a core busy each: one per core.
run_ctest() {
    local tree=$1 jobs=$2
    shift 2
    ctest --test-dir "$tree" --output-on-failure --timeout 900 --parallel "$jobs" "$@"
}

# The game's core and screen tests once more in a build with AddressSanitizer
# and UndefinedBehaviorSanitizer, and the whole game played through AT-SPI
# there; only what those tests run is built (no benchmarks, no print or voice
# tests). Tests that need the print server or a package are left to the main
# build, and so are the voice's tests and the first word's timing, which start
# sound servers of their own, and the game beside Orca, where the D-Bus client
# library's own allocations at exit show as leaks now and then.
# Any report fails the run.
sanitize_tree=${SANITIZE_BUILD_DIR:-$build-sanitize}
build_sanitized() {
    cmake -S "$here" -B "$sanitize_tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DZUBBO_SANITIZE=ON -DZUBBO_BENCHMARKS=OFF &&
        cmake --build "$sanitize_tree" --parallel "$(nproc)" --target zubbo_quick_tests zubbo
}
run_sanitized() {
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        run_ctest "$sanitize_tree" "$(($(nproc) * 2))" -E 'print|packaging|e2e|engine_speaker|first_word|orca'
}

# The fuzz target, built with clang in a project of its own, and run for the
# time it is given. Each step only if the one before passed.
fuzz_tests() {
    local tree=${FUZZ_BUILD_DIR:-$build-fuzz}
    cmake -S "$here/tests/fuzz" -B "$tree" -G Ninja -DCMAKE_CXX_COMPILER=clang++ &&
        cmake --build "$tree" --parallel "$(nproc)" &&
        ctest --test-dir "$tree" --output-on-failure
}

# The sanitizer build and tests and, beside them, the fuzz target (a build of
# its own and a minute's run on one core), whose output follows theirs.
sanitizer_and_fuzz_tests() {
    local log status=0 fuzzStatus=0 fuzzPid
    log=$(mktemp "${TMPDIR:-/tmp}/zubbo-fuzz.XXXXXX")
    fuzz_tests >"$log" 2>&1 &
    fuzzPid=$!
    if build_sanitized; then
        run_sanitized || status=$?
    else
        status=1
    fi
    wait "$fuzzPid" || fuzzStatus=$?
    echo "The fuzz target, run beside the sanitizer build and tests:"
    cat "$log"
    rm -f "$log"
    [ "$status" = 0 ] && [ "$fuzzStatus" = 0 ]
}

# The whole suite, in stages that overlap so that neither core waits for long:
# the packages that only the tests need install while the main build runs, and
# the sanitizer build with its tests (and the fuzz target) runs beside the main
# build's tests, which spend much of their time waiting for windows and servers
# of their own. The sanitizer stage yields to those tests (a nicer priority) and
# writes as it goes; the main suite's output is kept and written once both are
# done, so that its summary ends the output (or, when only the sanitizer stage
# failed, that stage's summary does).
whole_suite() {
    local installLog installPid mainLog sanitizerLog sanitizerPid status=0 sanitizerStatus=0
    install_missing "${run_packages[@]}" "${build_packages[@]}"
    installLog=$(mktemp "${TMPDIR:-/tmp}/zubbo-install.XXXXXX")
    install_missing "${test_packages[@]}" >"$installLog" 2>&1 &
    installPid=$!
    # An install cut short leaves dpkg half done: whatever ends this run waits for it.
    trap 'wait' EXIT
    build -DZUBBO_WERROR=ON
    echo "The packages for the tests, installed beside the build:"
    if ! wait "$installPid"; then
        cat "$installLog"
        rm -f "$installLog"
        echo "$0: installing the packages for the tests failed" >&2
        return 1
    fi
    cat "$installLog"
    rm -f "$installLog"

    mainLog=$(mktemp "${TMPDIR:-/tmp}/zubbo-main.XXXXXX")
    sanitizerLog=$(mktemp "${TMPDIR:-/tmp}/zubbo-sanitizer.XXXXXX")
    {
        renice -n 5 -p "$BASHPID" >/dev/null
        sanitizer_and_fuzz_tests 2>&1 | tee "$sanitizerLog"
    } &
    sanitizerPid=$!
    run_ctest "$build" "$(($(nproc) * 2))" >"$mainLog" 2>&1 || status=$?
    wait "$sanitizerPid" || sanitizerStatus=$?
    echo "The main build's tests:"
    cat "$mainLog"
    if [ "$sanitizerStatus" != 0 ]; then
        echo "The sanitizer build or the fuzz target failed (above):"
        grep -E '^[0-9]+% tests passed' "$sanitizerLog" || echo "(no summary: the build failed)"
        status=1
    fi
    rm -f "$mainLog" "$sanitizerLog"
    return "$status"
}

case "$mode" in
    run)
        install_missing "${run_packages[@]}"
        # The game alone: the tests and benchmarks are built by the test command.
        build -- zubbo
        exec "$build/app/zubbo"
        ;;
    test)
        if [ "$variant" = quick ]; then
            install_missing "${run_packages[@]}"
            build -DZUBBO_WERROR=ON -- zubbo_quick_tests
            run_ctest "$build" "$(nproc)" -L quick
            exit
        fi
        [ -z "$variant" ] || { echo "usage: $0 test [quick]" >&2; exit 2; }
        whole_suite
        ;;
    *)
        echo "usage: $0 run|test [quick]" >&2
        exit 2
        ;;
esac
