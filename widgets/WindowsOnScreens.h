#pragma once

#include <QObject>
#include <QTimer>

class QScreen;

// Keeps every window of the game wholly on a screen while screens come, go or change size: a
// monitor unplugged under the title, a projector that drops to a lower resolution in the middle
// of a question. After each change, a window no longer wholly on the screens returns to its
// designed place where that is on a screen, else as near to it as a screen allows
// (ScreenPlacement.h). The title screen goes first, then each dialog over the window beneath it.
class WindowsOnScreens : public QObject {
    Q_OBJECT

public:
    WindowsOnScreens();

    // Brings the game's windows back onto the screens now.
    static void BringBack();

private:
    void Watch(QScreen* screen);

    // One pass after a burst of changes: a new resolution moves the screen and then, once the
    // window manager has moved its panels, the area it leaves free.
    QTimer afterChanges_;
};
