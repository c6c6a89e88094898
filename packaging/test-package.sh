#!/usr/bin/env bash
# Checks Zubbo as a desktop program, from a finished build folder.
#
#   test-package.sh install BUILD VERSION   `cmake --install` gives exactly the program, its
#                                           menu entry, icons, AppStream record, manual pages
#                                           and Debian documents, and those validate: with
#                                           prefix /usr (into a scratch DESTDIR) the program
#                                           goes to games/, with a per-user prefix to bin/,
#                                           and the per-user menu entry starts it under an X
#                                           server of its own
#   test-package.sh deb BUILD VERSION       `cpack -G DEB` makes a .deb that holds the same
#                                           files under /usr, says what it depends on, and
#                                           that lintian passes without errors or warnings
#   test-package.sh system BUILD VERSION    the .deb installs on this machine, its menu entry
#                                           starts the installed program, which opens its
#                                           window under an X server of its own, and the
#                                           package goes again (root only)
#
# Exits 77 when a step cannot run here (CTest's SKIP_RETURN_CODE).
set -euo pipefail
# shellcheck source=../tests/support/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/support/session.sh"
shopt -s inherit_errexit

readonly AppId=io.github.zubbo.Zubbo
readonly SkipCode=77
readonly XStartSeconds=10
readonly WindowSeconds=15
readonly RunningSeconds=2
# A PATH without the folders the program goes to, to show that the menu entry needs none.
readonly BarePath=/usr/bin:/bin
readonly SystemLock=/run/lock/zubbo-package-test.lock
readonly LockSeconds=120

# Every file the program installs, relative to the prefix, and nothing else; PROGRAM_DIR is the
# program's folder, games under /usr, bin under a per-user prefix.
readonly ExpectedFiles=(
    PROGRAM_DIR/zubbo
    "share/applications/$AppId.desktop"
    share/icons/hicolor/16x16/apps/zubbo.png
    share/icons/hicolor/256x256/apps/zubbo.png
    share/icons/hicolor/32x32/apps/zubbo.png
    share/icons/hicolor/48x48/apps/zubbo.png
    share/doc/zubbo/changelog.gz
    share/doc/zubbo/copyright
    share/icons/hicolor/scalable/apps/zubbo.svg
    share/man/it/man6/zubbo.6.gz
    share/man/man6/zubbo.6.gz
    "share/metainfo/$AppId.metainfo.xml"
)

# Libraries the program links or loads, the C and C++ runtimes and Qt; each must show up in Depends.
readonly ExpectedDepends=(libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libcups2
                          libespeak-ng1 libpulse0)
# Packages the game makes use of where they are installed: exactly these make up Recommends.
readonly ExpectedRecommends=()

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

skip() {
    echo "SKIP: $*"
    exit "$SkipCode"
}

step() {
    echo "== $*"
}

need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is not installed"
    done
}

usage() {
    sed -n '4,12p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

[ $# -eq 3 ] || usage
readonly Mode=$1
Build=$(cd "$2" && pwd)
readonly Build
readonly Version=$3
[ -f "$Build/CPackConfig.cmake" ] || fail "$Build is not a configured build folder"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zubbo-package.XXXXXX")
cleanups=()
cleanup() {
    local i
    for ((i = ${#cleanups[@]} - 1; i >= 0; i--)); do
        eval "${cleanups[i]}" || true
    done
    rm -rf "$scratch"
}
trap cleanup EXIT

# Lists the files and links under $1, relative to it, sorted.
files_under() {
    (cd "$1" && find . -type f -o -type l) | sed 's|^\./||' | LC_ALL=C sort
}

# expected_under ROOT PROGRAM_DIR: the expected files under ROOT, sorted.
expected_under() {
    local root=$1 program_dir=$2 file
    for file in "${ExpectedFiles[@]}"; do
        echo "$root${file/#PROGRAM_DIR/$program_dir}"
    done | LC_ALL=C sort
}

same_lists() {
    local what=$1 expected=$2 actual=$3
    if ! diff -u --label expected --label "$what" "$expected" "$actual"; then
        fail "$what does not hold exactly the expected files"
    fi
}

# A PNG's width and height as "WxH", from its IHDR chunk.
png_size() {
    local w h
    read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$1")
    echo "${w}x${h}"
}

# desktop-file-validate ENTRY, where the validator may predate the entry's format: before 0.27
# (Debian 12 has 0.26) it knows desktop entries up to version 1.4, and takes SingleMainWindow (1.5: a
# second start brings the running game to the front) for an unknown key. That one complaint is
# let through; any other fails.
validate_desktop_entry() {
    local entry=$1 report others
    report=$(desktop-file-validate "$entry" 2>&1) && return 0
    others=$(grep -F ': error: ' <<<"$report" | grep -vF \
        'contains key "SingleMainWindow" in group "Desktop Entry", but keys extending the format' ||
        true)
    if [ -n "$others" ]; then
        echo "$report" >&2
        fail "the desktop entry does not validate"
    fi
    echo "desktop-file-validate: SingleMainWindow is newer than this validator; no other error"
}

# check_installed_tree PREFIX PROGRAM_DIR
check_installed_tree() {
    local prefix=$1 program_dir=$2 size
    for size in 16x16 32x32 48x48 256x256; do
        local icon=$prefix/share/icons/hicolor/$size/apps/zubbo.png
        [ "$(png_size "$icon")" = "$size" ] || fail "$icon is $(png_size "$icon"), not $size"
    done
    [ -x "$prefix/$program_dir/zubbo" ] || fail "$prefix/$program_dir/zubbo is not executable"

    step "appstreamcli validate"
    appstreamcli validate --no-net "$prefix/share/metainfo/$AppId.metainfo.xml" ||
        fail "the AppStream record does not validate"
    step "desktop-file-validate"
    validate_desktop_entry "$prefix/share/applications/$AppId.desktop"
    # The record names the entry it launches and the icon; both must be among the installed files.
    grep -q "<launchable type=\"desktop-id\">$AppId.desktop</launchable>" \
        "$prefix/share/metainfo/$AppId.metainfo.xml" || fail "the record launches another entry"
    grep -qx 'Icon=zubbo' "$prefix/share/applications/$AppId.desktop" ||
        fail "the desktop entry names another icon"
}

# Package names of a Depends-like field on stdin, one a line:
# "libc6 (>= 2.34), libqt6core6 (>= 6.4.0)" -> libc6, libqt6core6
package_names() {
    sed 's/([^)]*)//g; s/[ ,|]\+/\n/g' | sed '/^$/d'
}

# Makes the .deb in a folder of its own, so that runs side by side do not share CPack's work
# folder; prints its path.
make_deb() {
    local out=$scratch/deb
    (cd "$Build" && cpack -G DEB -B "$out" >"$scratch/cpack.log" 2>&1) || {
        cat "$scratch/cpack.log" >&2
        fail "cpack -G DEB failed"
    }
    local debs=("$out"/zubbo_"$Version"_*.deb)
    if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
        ls -l "$out" >&2
        fail "cpack made no zubbo_${Version}_*.deb"
    fi
    echo "${debs[0]}"
}

run_install() {
    need cmake appstreamcli desktop-file-validate od Xvfb xdotool gio
    local root=$scratch/root
    step "cmake --install into a scratch DESTDIR, prefix /usr"
    DESTDIR=$root cmake --install "$Build" --prefix /usr >"$scratch/install.log" ||
        fail "cmake --install failed"
    expected_under usr/ games >"$scratch/expected"
    files_under "$root" >"$scratch/actual"
    same_lists "the installed tree" "$scratch/expected" "$scratch/actual"
    check_installed_tree "$root/usr" games
    grep -qx "Exec=/usr/games/zubbo" "$root/usr/share/applications/$AppId.desktop" ||
        fail "the desktop entry does not start /usr/games/zubbo"

    # One user's install, in a home folder whose name the entry has to quote.
    local user_prefix="$scratch/home/anna maria/.local"
    step "cmake --install --prefix $user_prefix"
    cmake --install "$Build" --prefix "$user_prefix" >"$scratch/user-install.log" ||
        fail "cmake --install --prefix $user_prefix failed"
    expected_under "" bin >"$scratch/expected"
    files_under "$user_prefix" >"$scratch/actual"
    same_lists "the per-user tree" "$scratch/expected" "$scratch/actual"
    check_installed_tree "$user_prefix" bin
    launch_entry "$user_prefix/share/applications/$AppId.desktop" "$user_prefix/bin/zubbo"
    echo "PASS: installed trees"
}

run_deb() {
    need cpack dpkg-deb dpkg-shlibdeps readelf lintian
    step "cpack -G DEB"
    local deb
    deb=$(make_deb)
    echo "made $(basename "$deb")"

    step "dpkg-deb -c"
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | LC_ALL=C sort \
        >"$scratch/actual"
    expected_under usr/ games >"$scratch/expected"
    same_lists "the package" "$scratch/expected" "$scratch/actual"

    step "dpkg-deb -I"
    dpkg-deb -I "$deb"
    local field
    [ "$(dpkg-deb -f "$deb" Package)" = zubbo ] || fail "the package is not called zubbo"
    [ "$(dpkg-deb -f "$deb" Version)" = "$Version" ] || fail "the package is not version $Version"
    [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"
    field=$(dpkg-deb -f "$deb" Architecture)
    [ "$field" = "$(dpkg --print-architecture)" ] || fail "the package is for $field"
    [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "the package names no maintainer"
    [ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "the package has no description"
    local depends dependency
    depends=$(dpkg-deb -f "$deb" Depends)
    package_names <<<"$depends" >"$scratch/depends"
    for dependency in "${ExpectedDepends[@]}"; do
        grep -Fqx "$dependency" "$scratch/depends" || fail "Depends lacks $dependency: $depends"
    done
    dpkg-deb -f "$deb" Recommends | package_names | LC_ALL=C sort >"$scratch/recommends"
    printf '%s\n' "${ExpectedRecommends[@]}" | sed '/^$/d' | LC_ALL=C sort \
        >"$scratch/expected-recommends"
    diff -u --label expected --label Recommends "$scratch/expected-recommends" \
        "$scratch/recommends" || fail "the package recommends other packages"

    # A run path into the build folder would work on this machine only.
    step "the packaged program's run path"
    dpkg-deb -x "$deb" "$scratch/unpacked"
    local dynamic=$scratch/unpacked/usr/games/zubbo
    if readelf -d "$dynamic" | grep -E 'R(UN)?PATH'; then
        fail "the packaged program carries a run path"
    fi

    # Debian's own checks; informational tags are shown but do not fail the package.
    step "lintian"
    lintian --display-info --fail-on error,warning "$deb" 2>&1 | tee "$scratch/lintian.log" ||
        fail "lintian failed"
    if grep -E '^[EW]: ' "$scratch/lintian.log"; then
        fail "lintian reports errors or warnings"
    fi
    echo "PASS: package"
}

package_present() {
    local status
    status=$(dpkg-query -W -f='${db:Status-Status}' zubbo 2>/dev/null) || return 1
    [ "$status" != not-installed ]
}

# Starts Xvfb on a display number it picks itself and sets Display to it.
start_x_server() {
    local displayfd=$scratch/displayfd
    : >"$displayfd"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$displayfd" >"$scratch/xvfb.log" 2>&1 &
    local xvfb=$!
    cleanups+=("kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null")
    local deadline=$((SECONDS + XStartSeconds))
    until [ -s "$displayfd" ]; do
        kill -0 "$xvfb" 2>/dev/null || {
            cat "$scratch/xvfb.log" >&2
            fail "Xvfb stopped"
        }
        [ $SECONDS -lt $deadline ] || fail "Xvfb gave no display within ${XStartSeconds}s"
        sleep 0.2
    done
    Display=":$(head -n1 "$displayfd")"
}

# The ids of the running processes started from PROGRAM (an absolute path).
program_pids() {
    local program=$1 proc
    for proc in /proc/[0-9]*; do
        [ "$(readlink "$proc/exe" 2>/dev/null)" = "$program" ] && echo "${proc#/proc/}"
    done
    return 0
}

stop_program() {
    local pid
    for pid in $(program_pids "$1"); do
        kill "$pid" 2>/dev/null || true
    done
}

# launch_entry ENTRY PROGRAM: starts the desktop entry ENTRY the way a desktop does (GLib's
# launcher, which reads Exec=) under an X server of its own, with a PATH that holds neither
# /usr/games nor a per-user bin folder, and sees PROGRAM open its window and keep running.
launch_entry() {
    local entry=$1 program=$2
    step "start $(basename "$entry") under Xvfb with PATH=$BarePath"
    start_x_server
    local display=$Display
    echo "X server on $display"
    # The program speaks once its window is painted: it does so in a home and runtime folder of
    # this test's own, with no sound server, and nothing it started may outlive the test.
    local session=$scratch/session
    mkdir -p "$session/home" "$session/run"
    chmod 700 "$session/run"
    cleanups+=("end_session $(printf '%q' "$session/run")")
    cleanups+=("stop_program $(printf '%q' "$program")")
    # No session bus: the launcher then announces nothing and starts no bus of its own.
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-bus" PATH=$BarePath \
        HOME="$session/home" XDG_RUNTIME_DIR="$session/run" XDG_CONFIG_HOME="$session/home/.config" \
        PULSE_SERVER="unix:$session/no-sound" \
        gio launch "$entry" >"$scratch/launch.log" 2>&1 || {
        cat "$scratch/launch.log" >&2
        fail "gio launch $entry failed"
    }
    local deadline=$((SECONDS + WindowSeconds)) windows=
    until windows=$(DISPLAY=$display xdotool search --onlyvisible --class zubbo 2>/dev/null); do
        [ $SECONDS -lt $deadline ] || {
            cat "$scratch/launch.log" >&2
            fail "no zubbo window within ${WindowSeconds}s"
        }
        sleep 0.2
    done
    local window pid
    for window in $windows; do
        pid=$(DISPLAY=$display xdotool getwindowpid "$window")
        echo "window $window: \"$(DISPLAY=$display xdotool getwindowname "$window")\", from" \
            "$(readlink "/proc/$pid/exe")"
        [ "$(readlink "/proc/$pid/exe")" = "$program" ] || fail "the window is not $program's"
    done
    sleep "$RunningSeconds"
    [ -n "$(program_pids "$program")" ] || {
        cat "$scratch/launch.log" >&2
        fail "$program ended within ${RunningSeconds}s of showing its window"
    }
    echo "still running after ${RunningSeconds}s"
    stop_program "$program"
}

run_system() {
    [ "$(id -u)" -eq 0 ] || skip "installing the package needs root"
    # The package is machine-wide: two runs of this step at once (two build folders) would
    # install and remove it under each other.
    exec 9>"$SystemLock"
    flock -w "$LockSeconds" 9 || fail "another run held $SystemLock for ${LockSeconds}s"
    if package_present; then
        skip "a zubbo package is already installed here; leaving it alone"
    fi
    need cpack dpkg Xvfb xdotool gio
    [ ! -e /usr/games/zubbo ] || skip "/usr/games/zubbo exists without the package; leaving it alone"

    step "cpack -G DEB"
    local deb
    deb=$(make_deb)

    step "dpkg -i $(basename "$deb")"
    # Whatever happens from here on, the machine is left without the package.
    cleanups+=("package_present && { step 'dpkg --purge zubbo'; dpkg --purge zubbo; }")
    dpkg -i "$deb" || fail "dpkg -i failed"
    dpkg-query -W -f='${Status}\n' zubbo | grep -q 'install ok installed' ||
        fail "zubbo is not installed after dpkg -i"
    [ -x /usr/games/zubbo ] || fail "/usr/games/zubbo is missing after dpkg -i"

    launch_entry "/usr/share/applications/$AppId.desktop" /usr/games/zubbo

    step "dpkg -r zubbo"
    dpkg -r zubbo || fail "dpkg -r failed"
    [ ! -e /usr/games/zubbo ] || fail "/usr/games/zubbo is still there after dpkg -r"
    echo "PASS: installed, started and removed"
}

case "$Mode" in
    install) run_install ;;
    deb) run_deb ;;
    system) run_system ;;
    *) usage ;;
esac
