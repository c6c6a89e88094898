/*
 * Carries SIGTERM, SIGINT and SIGHUP to the event loop through a socket pair. The handler writes
 * the signal number as one byte, a QSocketNotifier on the other end wakes the loop, and
 * ReadPending emits Received for each byte. The ends and saved handlers live at file scope, hence
 * one instance at a time.
 */
#include "StopSignals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <QtGlobal>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

constexpr std::array<int, 3> kStopSignals{SIGTERM, SIGINT, SIGHUP};

// Written only by the constructor and the destructor, read by the handler.
volatile sig_atomic_t writeEnd = -1;
int readEnd = -1;
std::array<struct sigaction, kStopSignals.size()> previous{};

void OnStopSignal(int signalNumber) {
    // write can change errno, and the code the signal interrupted may be about to read it.
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    // Non-blocking: with the pair full, the signals already waiting say enough.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = savedErrno;
}

}  // namespace

StopSignals::StopSignals(QObject* parent) : QObject(parent) {
    Q_ASSERT(writeEnd < 0);
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair) != 0) {
        qWarning("StopSignals: no socket pair (%s); signals keep their usual effect",
                 strerror(errno));
        return;
    }
    readEnd = pair[0];
    writeEnd = pair[1];
    notifier_ = new QSocketNotifier(readEnd, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &StopSignals::ReadPending);

    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Slow calls that a signal interrupts carry on instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
        ::sigaction(kStopSignals[i], &action, &previous[i]);
    }
}

StopSignals::~StopSignals() {
    if (notifier_ == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
        ::sigaction(kStopSignals[i], &previous[i], nullptr);
    }
    // The handler sees -1 before the descriptor closes, so a late signal cannot write into a
    // closed or reused descriptor.
    const int oldWrite = writeEnd;
    writeEnd = -1;
    ::close(oldWrite);
    delete notifier_;
    ::close(readEnd);
    readEnd = -1;
}

void StopSignals::ReadPending() {
    unsigned char byte = 0;
    // The read end is non-blocking, so the loop stops once the pair is drained; several signals
    // caught in one wake-up each give a Received.
    while (::read(readEnd, &byte, 1) == 1) {
        emit Received(byte);
    }
}
