#include "AfterFirstPaint.h"

#include <QEvent>
#include <QWidget>

void AfterFirstPaint::Watch(QWidget* window) {
    window->installEventFilter(this);
}

void AfterFirstPaint::Add(std::function<void()> task) {
    tasks_.push_back(std::move(task));
    if (painted_ && !queued_) {
        queued_ = true;
        QMetaObject::invokeMethod(this, &AfterFirstPaint::RunTasks, Qt::QueuedConnection);
    }
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        painted_ = true;
        // Queued: the paint is still to be sent to the screen when this returns.
        queued_ = true;
        QMetaObject::invokeMethod(this, &AfterFirstPaint::RunTasks, Qt::QueuedConnection);
    }
    return false;
}

void AfterFirstPaint::RunTasks() {
    // A task may add another; it runs in this same turn.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        const std::function<void()> task = std::move(tasks_[i]);
        task();
    }
    tasks_.clear();
    queued_ = false;
}
