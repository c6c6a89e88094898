#pragma once

#include <QObject>
#include <functional>
#include <vector>

class QWidget;

// Start-up work that the first window need not wait for. Each task runs once, in the order
// added, right after the watched window's first paint has gone out to the screen; a task added
// later than that runs at the next turn of the event loop. Tasks run on the main thread, between
// events: keep each one short, or hand it to a thread of its own.
class AfterFirstPaint : public QObject {
public:
    using QObject::QObject;

    // The window whose first paint ends start-up. Watch one window, once.
    void Watch(QWidget* window);

    void Add(std::function<void()> task);

    // For tests: whether the first paint has come.
    bool IsPast() const { return painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RunTasks();

    std::vector<std::function<void()>> tasks_;
    bool painted_ = false;
    bool queued_ = false;
};
