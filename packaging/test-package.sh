#!/usr/bin/env bash
# Checks Zubbo as a desktop program, from a finished build folder.
#
#   test-package.sh install BUILD VERSION   `cmake --install` into a scratch DESTDIR gives
#                                           exactly the program, its menu entry, its icons
#                                           and its AppStream record, and those validate
#   test-package.sh deb BUILD VERSION       `cpack -G DEB` makes a .deb that holds the same
#                                           files under /usr and says what it depends on
#   test-package.sh system BUILD VERSION    the .deb installs on this machine, the installed
#                                           program opens its window under an X server of
#                                           its own, and the package goes again (root only)
#
# Exits 77 when a step cannot run here (CTest's SKIP_RETURN_CODE).
set -euo pipefail
shopt -s inherit_errexit

readonly AppId=io.github.zubbo.Zubbo
readonly SkipCode=77
readonly XStartSeconds=10
readonly WindowSeconds=15
readonly RunningSeconds=2
readonly SystemLock=/run/lock/zubbo-package-test.lock
readonly LockSeconds=120

# Every file the program installs, relative to the prefix, and nothing else.
readonly ExpectedFiles=(
    bin/zubbo
    "share/applications/$AppId.desktop"
    share/icons/hicolor/16x16/apps/zubbo.png
    share/icons/hicolor/256x256/apps/zubbo.png
    share/icons/hicolor/32x32/apps/zubbo.png
    share/icons/hicolor/48x48/apps/zubbo.png
    share/doc/zubbo/copyright
    share/icons/hicolor/scalable/apps/zubbo.svg
    "share/metainfo/$AppId.metainfo.xml"
)

# Libraries the program links, the C and C++ runtimes and Qt; each must show up in Depends.
readonly ExpectedDepends=(libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6
                          libqt6printsupport6)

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

expected_under() {
    local prefix=$1 file
    for file in "${ExpectedFiles[@]}"; do
        echo "$prefix$file"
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

check_installed_tree() {
    local prefix=$1 size
    for size in 16x16 32x32 48x48 256x256; do
        local icon=$prefix/share/icons/hicolor/$size/apps/zubbo.png
        [ "$(png_size "$icon")" = "$size" ] || fail "$icon is $(png_size "$icon"), not $size"
    done
    [ -x "$prefix/bin/zubbo" ] || fail "$prefix/bin/zubbo is not executable"

    step "appstreamcli validate"
    appstreamcli validate --no-net "$prefix/share/metainfo/$AppId.metainfo.xml" ||
        fail "the AppStream record does not validate"
    step "desktop-file-validate"
    desktop-file-validate "$prefix/share/applications/$AppId.desktop" ||
        fail "the desktop entry does not validate"
    # The record names the entry it launches and the icon; both must be among the installed files.
    grep -q "<launchable type=\"desktop-id\">$AppId.desktop</launchable>" \
        "$prefix/share/metainfo/$AppId.metainfo.xml" || fail "the record launches another entry"
    grep -qx 'Icon=zubbo' "$prefix/share/applications/$AppId.desktop" ||
        fail "the desktop entry names another icon"
    grep -qx 'Exec=zubbo' "$prefix/share/applications/$AppId.desktop" ||
        fail "the desktop entry starts another program"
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
    need cmake appstreamcli desktop-file-validate od
    local root=$scratch/root
    step "cmake --install into a scratch DESTDIR, prefix /usr"
    DESTDIR=$root cmake --install "$Build" --prefix /usr >"$scratch/install.log" ||
        fail "cmake --install failed"
    expected_under usr/ >"$scratch/expected"
    files_under "$root" >"$scratch/actual"
    same_lists "the installed tree" "$scratch/expected" "$scratch/actual"
    check_installed_tree "$root/usr"
    echo "PASS: installed tree"
}

run_deb() {
    need cpack dpkg-deb dpkg-shlibdeps readelf
    step "cpack -G DEB"
    local deb
    deb=$(make_deb)
    echo "made $(basename "$deb")"

    step "dpkg-deb -c"
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | LC_ALL=C sort \
        >"$scratch/actual"
    expected_under usr/ >"$scratch/expected"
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
    # Package names only, one a line: "libc6 (>= 2.34), libqt6core6 (>= 6.4.0)" -> libc6, libqt6core6
    sed 's/([^)]*)//g; s/[ ,|]\+/\n/g' <<<"$depends" | sed '/^$/d' >"$scratch/depends"
    for dependency in "${ExpectedDepends[@]}"; do
        grep -Fqx "$dependency" "$scratch/depends" || fail "Depends lacks $dependency: $depends"
    done

    # A run path into the build folder would work on this machine only.
    step "the packaged program's run path"
    dpkg-deb -x "$deb" "$scratch/unpacked"
    local dynamic=$scratch/unpacked/usr/bin/zubbo
    if readelf -d "$dynamic" | grep -E 'R(UN)?PATH'; then
        fail "the packaged program carries a run path"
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

run_system() {
    [ "$(id -u)" -eq 0 ] || skip "installing the package needs root"
    # The package is machine-wide: two runs of this step at once (two build folders) would
    # install and remove it under each other.
    exec 9>"$SystemLock"
    flock -w "$LockSeconds" 9 || fail "another run held $SystemLock for ${LockSeconds}s"
    if package_present; then
        skip "a zubbo package is already installed here; leaving it alone"
    fi
    need cpack dpkg Xvfb xdotool
    [ ! -e /usr/bin/zubbo ] || skip "/usr/bin/zubbo exists without the package; leaving it alone"

    step "cpack -G DEB"
    local deb
    deb=$(make_deb)

    step "dpkg -i $(basename "$deb")"
    # Whatever happens from here on, the machine is left without the package.
    cleanups+=("package_present && { step 'dpkg --purge zubbo'; dpkg --purge zubbo; }")
    dpkg -i "$deb" || fail "dpkg -i failed"
    dpkg-query -W -f='${Status}\n' zubbo | grep -q 'install ok installed' ||
        fail "zubbo is not installed after dpkg -i"
    [ -x /usr/bin/zubbo ] || fail "/usr/bin/zubbo is missing after dpkg -i"

    step "start /usr/bin/zubbo under Xvfb"
    start_x_server
    local display=$Display
    echo "X server on $display"
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb \
        /usr/bin/zubbo >"$scratch/zubbo.log" 2>&1 &
    local app=$!
    cleanups+=("kill $app 2>/dev/null; wait $app 2>/dev/null")
    local deadline=$((SECONDS + WindowSeconds)) windows=
    until windows=$(DISPLAY=$display xdotool search --onlyvisible --class zubbo 2>/dev/null); do
        kill -0 "$app" 2>/dev/null || {
            cat "$scratch/zubbo.log" >&2
            fail "/usr/bin/zubbo ended before showing a window"
        }
        [ $SECONDS -lt $deadline ] || {
            cat "$scratch/zubbo.log" >&2
            fail "no zubbo window within ${WindowSeconds}s"
        }
        sleep 0.2
    done
    local window
    for window in $windows; do
        echo "window $window: \"$(DISPLAY=$display xdotool getwindowname "$window")\""
    done
    sleep "$RunningSeconds"
    kill -0 "$app" 2>/dev/null || {
        cat "$scratch/zubbo.log" >&2
        fail "/usr/bin/zubbo ended within ${RunningSeconds}s of showing its window"
    }
    echo "still running after ${RunningSeconds}s"
    kill "$app"
    wait "$app" 2>/dev/null || true

    step "dpkg -r zubbo"
    dpkg -r zubbo || fail "dpkg -r failed"
    [ ! -e /usr/bin/zubbo ] || fail "/usr/bin/zubbo is still there after dpkg -r"
    echo "PASS: installed, started and removed"
}

case "$Mode" in
    install) run_install ;;
    deb) run_deb ;;
    system) run_system ;;
    *) usage ;;
esac
