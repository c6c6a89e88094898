#!/usr/bin/env bash
# Sets up a Debian 12 machine for Zubbo, builds it, and then either starts the
# game or runs the whole test suite.
#
#   scripts/zubbo.sh run     install what is missing, build the game, start it
#   scripts/zubbo.sh test    install what is missing, build everything, run every test
#
# BUILD_DIR (default: build) names the build folder.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$here/build}
mode=${1:-}

# What building and running the game needs: Zubbo's voice is espeak-ng (its library brings its
# voices, espeak-ng-data) played through PulseAudio's client library.
run_packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libgl-dev libcups2-dev
              libfontconfig-dev
              fonts-dejavu-core
              libespeak-ng-dev libpulse-dev)
# What the tests need besides: an X server with a window manager for the
# end-to-end tests (xset for their key repeat), a private print server with a
# PDF printer, the PDF tools that read its output, clang for the fuzz target,
# for the packaging tests the desktop-file and AppStream validators, dpkg's
# tools, lintian and GLib's launcher (gio), which starts the menu entry as a
# desktop does, and a private sound server whose output is recorded and
# measured, and an accessibility bus with an AT-SPI client for the test that
# plays through assistive technology, with the Orca screen reader beside it;
# the XCB headers for the start-up benchmark, which watches the X server for
# the game's window; and a nested X server whose screen can be resized and
# divided into monitors, for the test of screens that change.
test_packages=(xvfb xauth openbox xdotool wmctrl x11-utils x11-xserver-utils imagemagick cups
               cups-client cups-bsd
               printer-driver-cups-pdf poppler-utils clang libclang-rt-14-dev appstream
               desktop-file-utils dpkg-dev lintian libglib2.0-bin pulseaudio pulseaudio-utils sox
               dbus-daemon dbus-bin at-spi2-core python3-pyatspi orca
               libxcb1-dev xserver-xephyr)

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
    "${sudo[@]}" apt-get update -q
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

# The game's core and screen tests once more in a build with AddressSanitizer
# and UndefinedBehaviorSanitizer, then the fuzz targets, built with clang.
# Tests that need the print server or a package are left to the main build, and
# so are the voice's tests and the first word's timing, which start sound
# servers of their own.
# Any report fails the run.
sanitized_tests() {
    local tree=${SANITIZE_BUILD_DIR:-$build-sanitize}
    local fuzz_tree=${FUZZ_BUILD_DIR:-$build-fuzz}
    cmake -S "$here" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUBBO_SANITIZE=ON
    cmake --build "$tree" --parallel "$(nproc)"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --test-dir "$tree" --output-on-failure --timeout 900 -E 'print|packaging|e2e|engine_speaker|first_word'
    cmake -S "$here/tests/fuzz" -B "$fuzz_tree" -G Ninja -DCMAKE_CXX_COMPILER=clang++
    cmake --build "$fuzz_tree" --parallel "$(nproc)"
    ctest --test-dir "$fuzz_tree" --output-on-failure
}

case "$mode" in
    run)
        install_missing "${run_packages[@]}"
        # The game alone: the tests and benchmarks are built by the test command.
        build -- zubbo
        exec "$build/app/zubbo"
        ;;
    test)
        install_missing "${run_packages[@]}" "${test_packages[@]}"
        build -DZUBBO_WERROR=ON
        sanitized_tests
        cd "$build"
        exec ctest --output-on-failure --timeout 900
        ;;
    *)
        echo "usage: $0 run|test" >&2
        exit 2
        ;;
esac
