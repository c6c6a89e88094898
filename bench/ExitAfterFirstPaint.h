#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QObject>
#include <cstdlib>

// Ends the program right after its first paint has gone out to the display: what the start-up
// measurements time. It watches every object of the program, as its first filter: made after
// the program's own application-wide filters, it sees the paint before they do, and so its exit
// is queued ahead of whatever they queue in answer to the paint.
class ExitAfterFirstPaint : public QObject {
public:
    ExitAfterFirstPaint() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued: the paint is still to be sent to the display when this returns.
            QMetaObject::invokeMethod(
                this,
                [] {
                    QGuiApplication::sync();  // the paint reaches the display first
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
};
