#include "ScreenVoice.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "Speaker.h"
#include "SpeechText.h"
#include "SpokenScreen.h"

namespace {

const SpokenScreen* AsScreen(const QWidget* window) {
    return window != nullptr && window->isWindow() ? dynamic_cast<const SpokenScreen*>(window)
                                                   : nullptr;
}

// Only the screen that the child can act on speaks: the modal one on top, or
// the title screen when no dialog is open.
bool IsOnTop(const QWidget* screen) {
    if (!screen->isVisible() || screen->isMinimized()) {
        return false;
    }
    const QWidget* modal = QApplication::activeModalWidget();
    return modal == nullptr || modal == screen;
}

}  // namespace

ScreenVoice::ScreenVoice(Speaker& speaker, QObject* parent) : QObject(parent), speaker_(speaker) {
    rest_.setSingleShot(true);
    rest_.setInterval(kRestMilliseconds);
    connect(&rest_, &QTimer::timeout, this, &ScreenVoice::PointerRested);
    qApp->installEventFilter(this);
}

ScreenVoice::~ScreenVoice() {
    qApp->removeEventFilter(this);
}

bool ScreenVoice::eventFilter(QObject* watched, QEvent* event) {
    // Every event of the program passes here: only a few kinds, and only
    // widgets, are looked at further.
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Paint:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
            break;
        default:
            return false;
    }
    if (!watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::Show:
            ScreenShown(widget);
            break;
        case QEvent::Hide:
            ScreenHidden(widget);
            break;
        case QEvent::Paint:
            if (!unpainted_.isEmpty()) {
                ScreenPainted(widget->window());
            }
            break;
        case QEvent::Enter:
            PointerEntered(widget);
            break;
        case QEvent::Leave:
            PointerLeft(widget);
            break;
        default:
            // A click or a key is not resting.
            rest_.stop();
            break;
    }
    return false;
}

void ScreenVoice::ScreenShown(QWidget* screen) {
    if (AsScreen(screen) != nullptr && !unpainted_.contains(screen)) {
        unpainted_ << screen;
    }
}

void ScreenVoice::ScreenPainted(QWidget* screen) {
    if (!unpainted_.removeAll(screen)) {
        return;
    }
    // Queued, so that the painted screen reaches the display before any work
    // on speech is done, and so that a screen that has gone meanwhile says
    // nothing.
    QMetaObject::invokeMethod(
        this,
        [this, shown = QPointer<QWidget>(screen)] {
            if (shown != nullptr && IsOnTop(shown)) {
                speaker_.Say(shown, SpeechLines(AsScreen(shown)->SpokenLines()));
            }
        },
        Qt::QueuedConnection);
}

void ScreenVoice::ScreenHidden(QWidget* widget) {
    if (restingOn_ != nullptr && (restingOn_ == widget || widget->isAncestorOf(restingOn_))) {
        rest_.stop();
        restingOn_ = nullptr;
    }
    if (AsScreen(widget) != nullptr) {
        unpainted_.removeAll(widget);
        speaker_.Stop(widget);
    }
}

void ScreenVoice::PointerEntered(QWidget* control) {
    if (AsScreen(control->window()) == nullptr || RestingText(control).trimmed().isEmpty()) {
        return;
    }
    restingOn_ = control;
    rest_.start();
}

void ScreenVoice::PointerLeft(QWidget* control) {
    if (control == restingOn_) {
        rest_.stop();
        restingOn_ = nullptr;
    }
}

void ScreenVoice::PointerRested() {
    QWidget* control = restingOn_;
    if (control == nullptr || !control->isVisible() || !control->underMouse()) {
        return;
    }
    QWidget* screen = control->window();
    const QStringList lines = SpeechLines({RestingText(control)});
    if (IsOnTop(screen) && !lines.isEmpty()) {
        speaker_.Say(screen, lines);
    }
}
