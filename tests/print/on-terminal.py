#!/usr/bin/env python3
"""Runs a command with a terminal of its own, as a program started from a
terminal has, and fails if the command touched that terminal: its modes
(echo, line editing, Ctrl+C...) must be as they were, nothing may be written
to it, and a line typed ahead must still be there, unread. The command's
standard input is /dev/null and its output goes where this script's goes, so
only a program that opens /dev/tty itself (as a password prompt does) reaches
the terminal.

    on-terminal.py COMMAND [ARG...]

Exits with the command's status, or 1 if the terminal was touched.
"""
import fcntl
import os
import select
import subprocess
import sys
import termios

TYPED_AHEAD = b"typed ahead\n"
ECHO_SECONDS = 10


def drain(fd):
    """Everything that can be read from fd now."""
    data = b""
    while select.select([fd], [], [], 0)[0]:
        try:
            chunk = os.read(fd, 4096)
        except OSError:  # the other side is gone
            break
        if not chunk:
            break
        data += chunk
    return data


def read_echo(fd, typed):
    """Waits for the terminal's echo of what was typed, and takes it away."""
    echo = typed.replace(b"\n", b"\r\n")
    data = b""
    while data != echo and select.select([fd], [], [], ECHO_SECONDS)[0]:
        data += os.read(fd, len(echo) - len(data))
    if data != echo:
        sys.exit("on-terminal: the terminal echoed %r instead of %r" % (data, echo))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    master, slave = os.openpty()
    os.set_blocking(master, False)
    os.set_blocking(slave, False)
    before = termios.tcgetattr(slave)
    os.write(master, TYPED_AHEAD)
    read_echo(master, TYPED_AHEAD)

    def own_terminal():
        os.setsid()
        fcntl.ioctl(slave, termios.TIOCSCTTY, 0)

    command = subprocess.Popen(sys.argv[1:], stdin=subprocess.DEVNULL,
                               preexec_fn=own_terminal, pass_fds=())
    status = command.wait()

    problems = []
    after = termios.tcgetattr(slave)
    if after != before:
        problems.append("the terminal's modes changed: %r -> %r" % (before, after))
    written = drain(master)
    if written:
        problems.append("written to the terminal: %r" % written)
    unread = drain(slave)
    if unread != TYPED_AHEAD:
        problems.append("read from the terminal: %r of %r left" % (unread, TYPED_AHEAD))
    for problem in problems:
        print("on-terminal: " + problem, file=sys.stderr)
    if problems:
        sys.exit(1)
    print("on-terminal: the terminal was left untouched", file=sys.stderr)
    sys.exit(status if status >= 0 else 128 - status)


if __name__ == "__main__":
    main()
