#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

class QWidget;
class QWindow;
class Speaker;

// Reads the screens aloud through a speaker, watching every screen from the
// outside: a screen that opens is said once it has been painted; the text of
// a label or button that the pointer has moved onto and rests on for a moment
// is said again; a screen that closes, or goes out of sight, stops what is
// being said about it. Only the screen on top ever speaks. Clicks and keys go
// on untouched.
class ScreenVoice : public QObject {
    Q_OBJECT

public:
    // How long the pointer rests on a control before its text is said.
    static constexpr int kRestMilliseconds = 500;

    // Watches the whole application from now on, until destroyed.
    explicit ScreenVoice(Speaker& speaker, QObject* parent = nullptr);
    ~ScreenVoice() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ScreenShown(QWidget* screen);
    void ScreenPainted(QWidget* screen);
    void ScreenHidden(QWidget* widget);
    void SpeakAgainWhereBackOnTop();
    void PointerMoved(QWindow* window, QPoint local);
    void PointerLeft(QWindow* window);
    void PointerRested();
    void ForgetResting();

    Speaker& speaker_;
    // Screens shown and not yet painted: they speak after their first paint.
    QList<QPointer<QWidget>> unpainted_;
    bool backOnTopQueued_ = false;
    // Where the pointer was last seen, in global coordinates. A crossing
    // event or a move that leaves it where it was is not the pointer moving.
    QPoint pointer_;
    QTimer rest_;
    // The control that the pointer has moved onto and rests on.
    QPointer<QWidget> restingOn_;
    // The control whose text the pointer's rest has said, while the pointer
    // stays on it.
    QPointer<QWidget> said_;
};
