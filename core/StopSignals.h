#pragma once

#include <QObject>

class QSocketNotifier;

// While it lives, SIGTERM (what a desktop logout sends), SIGINT and SIGHUP no
// longer end the process at once: each is reported by Received(), on the thread
// that made this object, so that the run can end the way "fine gioco" ends it.
// The signal handler only writes one byte into a socket pair; the rest happens
// in the event loop. One instance at a time; the previous handling comes back
// when it is destroyed.
class StopSignals : public QObject {
    Q_OBJECT

public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;

    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

signals:
    void Received(int signalNumber);

private:
    void ReadPending();

    QSocketNotifier* notifier_ = nullptr;
};
