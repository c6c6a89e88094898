#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;
class Speaker;

// Reads the screens aloud through a speaker, watching every screen from the
// outside: a screen that opens is said once it has been painted; the text of
// a label or button that the pointer rests on for a moment is said again; a
// screen that closes, or goes out of sight, stops what is being said about it.
// Only the screen on top ever speaks. Clicks and keys go on untouched.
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
    void ScreenHidden(QWidget* screen);
    void PointerEntered(QWidget* control);
    void PointerLeft(QWidget* control);
    void PointerRested();

    Speaker& speaker_;
    // Screens shown and not yet painted: they speak after their first paint.
    QList<QPointer<QWidget>> unpainted_;
    QTimer rest_;
    QPointer<QWidget> restingOn_;
};
