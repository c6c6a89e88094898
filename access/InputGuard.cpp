#include "InputGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWindow>
#include <algorithm>

namespace {

// Far longer than any key repeat's delay: a key that seems to be down for
// longer lost its release somewhere, and its next press is a press again.
constexpr quint64 kLongestRepeatGapMs = 1000;

qint64 DoubleClickInterval() {
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

// The physical key where the platform names it, so that Tab and Shift+Tab are
// one key; otherwise the key code.
quint64 KeyId(const QKeyEvent* event) {
    if (event->nativeScanCode() != 0) {
        return event->nativeScanCode();
    }
    return (quint64(1) << 32) | quint32(event->key());
}

// A held key that edits the text of a text box: characters, and the keys that
// rub out and move through them. Enter and Tab leave the box, so they are no
// typing.
bool IsTyping(const QWidget* widget, const QKeyEvent* event) {
    const auto* box = qobject_cast<const QLineEdit*>(widget);
    if (box == nullptr || box->isReadOnly() ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        return false;
    }
    switch (event->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
            return false;
        default:
            break;
    }
    const QString text = event->text();
    return !text.isEmpty() && std::all_of(text.begin(), text.end(),
                                          [](QChar c) { return c.isPrint() || c.isSurrogate(); });
}

}  // namespace

InputGuard::InputGuard(QObject* parent) : QObject(parent) {}

void InputGuard::Install() {
    if (qApp == nullptr || qApp->findChild<InputGuard*>(QString(), Qt::FindDirectChildrenOnly)) {
        return;
    }
    qApp->installEventFilter(new InputGuard(qApp));
}

bool InputGuard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::WindowUnblocked:
            if (watched->isWindowType()) {
                Appeared(static_cast<QWindow*>(watched));
            }
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            // On the window, before Qt picks the control, moves the focus or
            // grabs the mouse for the press.
            if (watched->isWindowType()) {
                NoteInput(event);
                return IgnoreMouse(static_cast<QWindow*>(watched),
                                   static_cast<QMouseEvent*>(event));
            }
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // On the control with the focus, wherever the key came from.
            if (watched->isWindowType()) {
                NoteInput(event);
                return false;
            }
            if (watched->isWidgetType()) {
                return IgnoreKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
            }
            return false;
        default:
            return false;
    }
}

void InputGuard::NoteInput(const QEvent* event) {
    // Presses, releases and keys from the platform carry the time the person
    // acted; moves do not make windows appear.
    const auto* input = static_cast<const QInputEvent*>(event);
    if (event->type() == QEvent::MouseMove || !event->spontaneous() || input->timestamp() == 0) {
        return;
    }
    haveInputTime_ = true;
    lastInputTime_ = input->timestamp();
}

void InputGuard::Appeared(QWindow* window) {
    if (!windows_.contains(window)) {
        connect(window, &QObject::destroyed, this, [this, window] { windows_.remove(window); });
    }
    WindowState& state = windows_[window];
    // A window that no input made appear (the first one, or one a program
    // opens by itself) has no multi-click to fear.
    state.guarded = haveInputTime_;
    state.quietFrom = lastInputTime_;
}

bool InputGuard::IgnoreMouse(QWindow* window, QMouseEvent* event) {
    const auto found = windows_.find(window);
    if (found == windows_.end()) {
        return false;
    }
    WindowState& state = found.value();
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            // Signed: a press stamped before the window appeared is no newer.
            const auto since = static_cast<qint64>(event->timestamp() - state.quietFrom);
            if (!state.guarded || since >= DoubleClickInterval()) {
                return false;
            }
            state.quietFrom = event->timestamp();
            state.ignored |= event->button();
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (state.ignored & event->button()) {
                state.ignored &= ~event->button();
                return true;
            }
            return false;
        default:
            // A drag of an ignored press; a release lost elsewhere ends it.
            state.ignored &= event->buttons();
            return state.ignored != Qt::NoButton;
    }
}

bool InputGuard::IgnoreKey(QWidget* widget, const QKeyEvent* event) {
    QWindow* window = widget->window()->windowHandle();
    const KeyVerdict seen{
        event,  event->type(), event->key(), event->timestamp(), event->isAutoRepeat(),
        window, false};
    const KeyVerdict& last = lastVerdict_;
    if (last.event != seen.event || last.type != seen.type || last.key != seen.key ||
        last.time != seen.time || last.autoRepeat != seen.autoRepeat || last.window != window) {
        lastVerdict_ = seen;
        lastVerdict_.ignore = JudgeKey(window, widget, event);
    }
    return lastVerdict_.ignore;
}

bool InputGuard::JudgeKey(QWindow* window, const QWidget* widget, const QKeyEvent* event) {
    KeyState& key = keys_[KeyId(event)];
    const quint64 time = event->timestamp();
    if (event->type() == QEvent::KeyRelease) {
        key.down = false;
        key.releasedAt = time;
        return !key.downOn.isNull() && key.downOn != window;
    }
    // A key that went down on a window since closed may have been released
    // while no window of ours had the focus, and that release never reaches
    // us: only a marked repeat, or the release-and-press pair that a held
    // key gives, tells that it is still held.
    const bool stillDown = key.down && !key.downOn.isNull() && key.downOn->isVisible();
    const bool repeated =
        event->isAutoRepeat() ||
        (time != 0 &&
         (time == key.releasedAt || (stillDown && time - key.pressedAt < kLongestRepeatGapMs)));
    key.down = true;
    key.pressedAt = time;
    if (!repeated) {
        key.downOn = window;
        return false;
    }
    return !(key.downOn == window && IsTyping(widget, event));
}
