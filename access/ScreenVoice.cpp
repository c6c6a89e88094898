#include "ScreenVoice.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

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

// The widget that a window of the program shows, if it is a widget's window.
QWidget* WidgetOf(QWindow* window) {
    return window->handle() != nullptr ? QWidget::find(window->winId()) : nullptr;
}

}  // namespace

ScreenVoice::ScreenVoice(Speaker& speaker, QObject* parent)
    : QObject(parent), speaker_(speaker), pointer_(QCursor::pos()) {
    rest_.setSingleShot(true);
    rest_.setInterval(kRestMilliseconds);
    connect(&rest_, &QTimer::timeout, this, &ScreenVoice::PointerRested);
    qApp->installEventFilter(this);
}

ScreenVoice::~ScreenVoice() {
    qApp->removeEventFilter(this);
}

bool ScreenVoice::eventFilter(QObject* watched, QEvent* event) {
    // Every event of the program passes here: only a few kinds are looked at
    // further. The pointer is followed on the windows, which see every move
    // and every crossing, the screens on their widgets.
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Paint:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
            break;
        default:
            return false;
    }
    if (watched->isWindowType()) {
        auto* window = static_cast<QWindow*>(watched);
        switch (event->type()) {
            case QEvent::MouseMove: {
                const auto* move = static_cast<QMouseEvent*>(event);
                const QPoint at = move->globalPosition().toPoint();
                if (at != pointer_) {
                    pointer_ = at;
                    PointerMoved(window, move->position().toPoint());
                }
                break;
            }
            case QEvent::Enter:
                // A window mapped under the pointer, or the pointer came in:
                // where it is now, not a move onto anything.
                pointer_ = static_cast<QEnterEvent*>(event)->globalPosition().toPoint();
                break;
            case QEvent::Leave:
                PointerLeft(window);
                break;
            default:
                break;
        }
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
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
            // A click or a key is not resting.
            rest_.stop();
            break;
        default:
            // Crossings of the widgets come with a window mapping or a control
            // appearing under a still pointer as well: only moves count.
            break;
    }
    return false;
}

void ScreenVoice::ScreenShown(QWidget* screen) {
    if (AsScreen(screen) == nullptr) {
        return;
    }
    // The pointer counts as resting on the new screen only once it has moved.
    ForgetResting();
    if (!unpainted_.contains(screen)) {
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
    for (const QPointer<QWidget>& control : {restingOn_, said_}) {
        if (control != nullptr && (control == widget || widget->isAncestorOf(control))) {
            ForgetResting();
        }
    }
    if (AsScreen(widget) == nullptr) {
        return;
    }
    unpainted_.removeAll(widget);
    speaker_.Stop(widget);
    // Queued: the screen that closed may be making way for another. Screens
    // that close together bring the one beneath back once.
    if (!backOnTopQueued_) {
        backOnTopQueued_ = true;
        QMetaObject::invokeMethod(this, &ScreenVoice::SpeakAgainWhereBackOnTop,
                                  Qt::QueuedConnection);
    }
}

void ScreenVoice::SpeakAgainWhereBackOnTop() {
    backOnTopQueued_ = false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const SpokenScreen* screen = AsScreen(window);
        if (screen != nullptr && screen->SpeaksAgainOnTop() && IsOnTop(window) &&
            !unpainted_.contains(window)) {
            speaker_.Say(window, SpeechLines(screen->SpokenLines()));
        }
    }
}

void ScreenVoice::PointerMoved(QWindow* window, QPoint local) {
    QWidget* screen = WidgetOf(window);
    const SpokenScreen* spoken = AsScreen(screen);
    QWidget* control = nullptr;
    if (spoken != nullptr && IsOnTop(screen)) {
        // The control with a text of its own under the pointer, or one that
        // holds it (a frame's answer).
        for (QWidget* under = screen->childAt(local); under != nullptr && under != screen;
             under = under->parentWidget()) {
            if (!spoken->TextUnderPointer(under).trimmed().isEmpty()) {
                control = under;
                break;
            }
        }
    }
    if (control != nullptr && control == said_) {
        // Still on the text just said.
        return;
    }
    said_ = nullptr;
    restingOn_ = control;
    // Resting is staying still: every move starts the wait again.
    if (control != nullptr) {
        rest_.start();
    } else {
        rest_.stop();
    }
}

void ScreenVoice::PointerLeft(QWindow* window) {
    for (const QPointer<QWidget>& control : {restingOn_, said_}) {
        if (control != nullptr && control->window()->windowHandle() == window) {
            ForgetResting();
        }
    }
}

void ScreenVoice::PointerRested() {
    QWidget* control = restingOn_;
    if (control == nullptr || !control->isVisible()) {
        return;
    }
    QWidget* screen = control->window();
    const SpokenScreen* spoken = AsScreen(screen);
    if (spoken == nullptr || !IsOnTop(screen)) {
        return;
    }
    const QStringList lines = SpeechLines({spoken->TextUnderPointer(control)});
    if (!lines.isEmpty()) {
        speaker_.Say(screen, lines);
        said_ = control;
    }
    restingOn_ = nullptr;
}

void ScreenVoice::ForgetResting() {
    rest_.stop();
    restingOn_ = nullptr;
    said_ = nullptr;
}
