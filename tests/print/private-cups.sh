#!/usr/bin/env bash
# A print server of our own for the printing tests, so that they never reach
# the machine's real cupsd or its printers. Everything it writes stays in one
# folder, except the one cups-pdf config file that cups-pdf only looks for in
# /etc/cups; that file has a name of its own per folder and goes again at stop.
#
#   private-cups.sh start DIR [--no-printer|--login-required]
#                                              start a server in DIR; prints the
#                                              exports for the client tools:
#                                              eval "$(private-cups.sh start DIR)"
#   private-cups.sh wait DIR                   wait until every job has left
#                                              the queue (PDFs are complete)
#   private-cups.sh stop DIR                   stop the server, keep DIR
#   private-cups.sh pause|resume|kill DIR      freeze the server (SIGSTOP) so that
#                                              it takes connections and answers
#                                              nothing, let it go on (SIGCONT),
#                                              or end it at once (SIGKILL)
#   private-cups.sh run [--no-printer|--login-required] -- COMMAND...
#                                              a server in a fresh folder for
#                                              one command, then stop and tidy
#
# With a printer, "PDF" is the default printer and every job becomes a PDF
# file in DIR/pdf. With --no-printer the server runs but has no printer at all.
# With --login-required it takes or checks a job only from a user who logs in
# with a password, as a locked-down office or school server does, and does not
# take the word of a local user for who they are (exports
# PRIVATE_CUPS_LOGIN_REQUIRED=yes).
# Needs root (cupsd and the cups-pdf backend), works without a display.
set -euo pipefail
shopt -s inherit_errexit

readonly PrinterName=PDF
readonly CupsPdfPpd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
readonly CupsPdfBackend=/usr/lib/cups/backend/cups-pdf
readonly StartSeconds=10
readonly WaitSeconds=30
readonly StopSeconds=10

die() {
    echo "private-cups: $*" >&2
    exit 1
}

usage() {
    sed -n '7,20p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

absolute_dir() {
    [ -n "${1:-}" ] || usage
    realpath -m -- "$1"
}

# cups-pdf picks its config by the name in the device URI, so each folder gets
# a name of its own and parallel servers never share an output folder.
pdf_name() {
    printf 'zubbotest%s' "$(printf '%s' "$1" | md5sum | cut -c1-16)"
}

pdf_conf() {
    printf '/etc/cups/cups-pdf-%s.conf' "$(pdf_name "$1")"
}

# Only this server's socket: the client tools and Qt must not fall back to the
# machine's own server, nor to a printer named in the caller's environment.
client_env() {
    export CUPS_SERVER="$1/cups.sock"
    unset PRINTER LPDEST
}

# The rule for creating and checking jobs when a login is required.
login_limit() {
    cat <<EOF
  <Limit Create-Job Print-Job Print-URI Validate-Job>
    AuthType Basic
    Require valid-user
    Order deny,allow
  </Limit>
EOF
}

write_config() {
    local dir=$1 login=$2
    cat >"$dir/cupsd.conf" <<EOF
LogLevel warn
# Every request is logged, so that tests can tell when the program asked.
AccessLogLevel all
Listen $dir/cups.sock
Browsing Off
BrowseLocalProtocols none
WebInterface No
DefaultShared No
IdleExitTimeout 0
# A job that fails must leave the queue, or waiting for it would never end.
ErrorPolicy abort-job
PreserveJobHistory Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
$([ "$login" = yes ] && login_limit)
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
    cat >"$dir/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
Printcap $dir/printcap
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
FileDevice No
SystemGroup root
User lp
Group lp
# On: a client on the socket is taken to be the user it runs as, unasked.
PeerCred $([ "$login" = yes ] && echo off || echo on)
EOF
}

# A server that was killed outright leaves its cups-pdf config behind; its
# first line names the folder, so it can go once that folder is gone.
sweep_pdf_confs() {
    local conf owner
    for conf in /etc/cups/cups-pdf-zubbotest*.conf; do
        [ -f "$conf" ] || continue
        owner=$(sed -n '1s/^# private-cups.sh: //p' "$conf")
        if [ -n "$owner" ] && [ ! -d "$owner" ]; then
            rm -f "$conf"
        fi
    done
}

write_pdf_conf() {
    local dir=$1
    sweep_pdf_confs
    cat >"$(pdf_conf "$dir")" <<EOF
# private-cups.sh: $dir
# The test print server's own cups-pdf settings, removed when it stops.
Out $dir/pdf
AnonDirName $dir/pdf
Spool $dir/cups-pdf-spool
GSTmp $dir/tmp
Log $dir/log
Grp root
DecodeHexStrings 1
EOF
}

wait_for_scheduler() {
    local dir=$1 pid=$2 i
    for ((i = 0; i < StartSeconds * 10; i++)); do
        if lpstat -r >/dev/null 2>&1; then
            return 0
        fi
        kill -0 "$pid" 2>/dev/null ||
            die "cupsd stopped at once; see $dir/log/error_log and $dir/log/cupsd.out"
        sleep 0.1
    done
    die "cupsd did not answer within ${StartSeconds}s; see $dir/log/error_log"
}

add_pdf_printer() {
    local dir=$1
    [ -f "$CupsPdfPpd" ] || die "$CupsPdfPpd is missing (apt-get install printer-driver-cups-pdf)"
    # cupsd runs a backend as root only when it is 0700 and root's; cups-pdf
    # needs root to write the file for the job's user.
    [ "$(stat -c '%a %U' "$CupsPdfBackend" 2>/dev/null)" = "700 root" ] ||
        die "$CupsPdfBackend must be mode 0700, owner root"
    write_pdf_conf "$dir"
    # Without pdftocairo, the PostScript that reaches cups-pdf has its text in
    # glyph order, and pdftotext reads garbage from the resulting PDF.
    lpadmin -p "$PrinterName" -E -v "cups-pdf:/$(pdf_name "$dir")" -P "$CupsPdfPpd" \
        -o pdftops-renderer-default=pdftocairo 2> >(grep -v -i 'deprecated' >&2)
    lpadmin -d "$PrinterName"
}

start() {
    local dir=$1 withPrinter=$2 login=$3
    [ "$(id -u)" = 0 ] || die "must run as root (cupsd, cups-pdf backend)"
    command -v cupsd >/dev/null || die "cupsd is missing (apt-get install cups)"
    # A socket path longer than this does not fit into sockaddr_un.
    [ "${#dir}" -le 96 ] || die "folder path too long for a socket: $dir"
    if [ -f "$dir/cupsd.pid" ] && kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null; then
        die "a server already runs in $dir"
    fi
    mkdir -p "$dir"/{etc/ppd,etc/ssl,spool/tmp,cache,state,log,pdf,tmp,cups-pdf-spool}
    # cupsd runs the filters as lp: they must reach the spool below dir.
    chmod 0755 "$dir"
    write_config "$dir" "$login"
    client_env "$dir"
    # cupsd must not take over sockets meant for the machine's own server.
    env -u LISTEN_FDS -u LISTEN_PID -u LISTEN_FDNAMES \
        cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" \
        </dev/null >"$dir/log/cupsd.out" 2>&1 &
    local pid=$!
    echo "$pid" >"$dir/cupsd.pid"
    # shellcheck disable=SC2064 # dir is fixed now
    trap "stop '$dir'" EXIT
    wait_for_scheduler "$dir" "$pid"
    local printer=
    if [ "$withPrinter" = yes ]; then
        add_pdf_printer "$dir"
        printer=$PrinterName
    fi
    trap - EXIT
    printf 'export %s=%q\n' CUPS_SERVER "$CUPS_SERVER" PRIVATE_CUPS_DIR "$dir" \
        PRIVATE_CUPS_PRINTER "$printer" PRIVATE_CUPS_LOGIN_REQUIRED "$login"
}

wait_queue() {
    local dir=$1 i
    client_env "$dir"
    local queued
    for ((i = 0; i < WaitSeconds * 10; i++)); do
        queued=$(lpstat -o) || die "no server answers in $dir"
        [ -n "$queued" ] || return 0
        sleep 0.1
    done
    die "jobs still queued after ${WaitSeconds}s: $(lpstat -o 2>&1 | tr '\n' ' ')"
}

# The pid of the cupsd that runs in dir, if it is still our own: the pid must
# belong to a cupsd started on this folder's config.
own_pid() {
    local dir=$1 pid
    [ -f "$dir/cupsd.pid" ] || return 1
    pid=$(cat "$dir/cupsd.pid")
    tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -qF -- "-c $dir/cupsd.conf" || return 1
    echo "$pid"
}

signal_server() {
    local dir=$1 signal=$2 pid
    pid=$(own_pid "$dir") || die "no server of ours runs in $dir"
    kill "-$signal" "$pid"
}

stop() {
    local dir=$1 pid i
    rm -f "$(pdf_conf "$dir")"
    pid=$(own_pid "$dir") || { rm -f "$dir/cupsd.pid"; return 0; }
    rm -f "$dir/cupsd.pid"
    # A paused server would not see SIGTERM.
    kill -CONT "$pid" 2>/dev/null || true
    kill -TERM "$pid" 2>/dev/null || return 0
    for ((i = 0; i < StopSeconds * 10; i++)); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
}

run() {
    local withPrinter=yes login=no
    while [ $# -gt 0 ]; do
        case $1 in
            --no-printer) withPrinter=no ;;
            --login-required) login=yes ;;
            --) shift; break ;;
            *) usage ;;
        esac
        shift
    done
    [ $# -gt 0 ] || usage
    local dir
    dir=$(mktemp -d "${TMPDIR:-/tmp}/private-cups.XXXXXX")
    # shellcheck disable=SC2064 # dir is fixed now
    trap "stop '$dir'; rm -rf '$dir'" EXIT
    trap 'exit 130' INT TERM
    local exports
    exports=$(start "$dir" "$withPrinter" "$login")
    eval "$exports"
    local rc=0
    "$@" || rc=$?
    return "$rc"
}

case ${1:-} in
    start)
        dir=$(absolute_dir "${2:-}")
        case ${3:-} in
            "") start "$dir" yes no ;;
            --no-printer) start "$dir" no no ;;
            --login-required) start "$dir" yes yes ;;
            *) usage ;;
        esac
        ;;
    wait) wait_queue "$(absolute_dir "${2:-}")" ;;
    stop) stop "$(absolute_dir "${2:-}")" ;;
    pause) signal_server "$(absolute_dir "${2:-}")" STOP ;;
    resume) signal_server "$(absolute_dir "${2:-}")" CONT ;;
    kill) signal_server "$(absolute_dir "${2:-}")" KILL ;;
    run) shift; run "$@" ;;
    *) usage ;;
esac
