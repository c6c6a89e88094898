#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWindow>

class QKeyEvent;
class QMouseEvent;
class QWidget;

// Keeps input that was meant for one screen from acting on the next. Children
// double-click everything and lean on keys, and every screen opens centred
// where the last one was, so without this the second click of a double click,
// or the key repeat of a held Enter, presses whatever the new screen has under
// the pointer or in focus.
//
// Two rules, for every window of the program:
// - Mouse: a window takes no press during the desktop's double-click interval
//   after it appears (is shown, or is left in front when a window above it
//   goes), nor during the interval after a press it has ignored, so that the
//   rest of a slow triple click goes too. Time is measured on the input
//   events' own clock, from the input that made the window appear. The
//   release and any drag of an ignored press are ignored as well, so nothing
//   is left half pressed.
// - Keys: an auto-repeated key presses nothing, and neither does a key that
//   went down on another window (its repeats and its release). Typing and
//   correcting in a text box may repeat: a held letter or Backspace edits the
//   text there, and never moves on. Under X, Qt marks only some repeats as
//   such: the server repeats a held key as a release and a press with one
//   time stamp, which tells the rest.
// Hover, enter and leave events pass untouched.
class InputGuard : public QObject {
    Q_OBJECT

public:
    // Installs the one guard on the application; later calls do nothing.
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit InputGuard(QObject* parent);

    struct WindowState {
        bool guarded = false;  // appeared in answer to input of known time
        quint64 quietFrom = 0;
        Qt::MouseButtons ignored;  // pressed, ignored, not yet released
    };
    struct KeyState {
        QPointer<QWindow> downOn;  // where it last went down
        bool down = false;
        quint64 pressedAt = 0;
        quint64 releasedAt = 0;
    };
    // A key event is offered to one control after another until one takes
    // it; it is judged once.
    struct KeyVerdict {
        const QKeyEvent* event = nullptr;
        int type = 0;
        int key = 0;
        quint64 time = 0;
        bool autoRepeat = false;
        QWindow* window = nullptr;
        bool ignore = false;
    };

    void NoteInput(const QEvent* event);
    void Appeared(QWindow* window);
    bool IgnoreMouse(QWindow* window, QMouseEvent* event);
    bool IgnoreKey(QWidget* widget, const QKeyEvent* event);
    bool JudgeKey(QWindow* window, const QWidget* widget, const QKeyEvent* event);

    bool haveInputTime_ = false;
    quint64 lastInputTime_ = 0;
    QHash<QWindow*, WindowState> windows_;
    QHash<quint64, KeyState> keys_;
    KeyVerdict lastVerdict_;
};
