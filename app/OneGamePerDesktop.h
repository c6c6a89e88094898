#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>

class QWidget;

// One game per user's desktop session: a second start of the game brings the running game to
// the front and ends. The starts of one desktop find each other through a local socket in the
// user's runtime folder, which is the user's alone and lives as long as the login; its name
// carries the display, so that two desktops of the same user (two logins, or two X servers) each
// have a game of their own.

// The socket's path for a runtime folder, Qt platform and display name (DISPLAY for X11,
// WAYLAND_DISPLAY for Wayland); empty where there is no desktop to share: no runtime folder, or a
// platform without one (offscreen, minimal).
QString GameSocketPath(const QString& runtimeFolder, const QString& platform,
                       const QByteArray& x11Display, const QByteArray& waylandDisplay);

// Whether the folder exists and is the user's alone (owned by the user, nobody else may read,
// write or enter it), as a runtime folder must be. A socket is made nowhere else: without such a
// folder every start is a game of its own.
bool IsPrivateFolder(const QString& path);

// The socket's path for this process's desktop, from its environment and the running
// QGuiApplication; empty where starts are not shared.
QString GameSocketPathHere();

class OneGamePerDesktop : public QObject {
    Q_OBJECT

public:
    // socketPath: from GameSocketPath; empty lets every start be a game.
    explicit OneGamePerDesktop(QString socketPath);

    // Whether this start is the game. If a game already runs on this desktop, it is asked to
    // come to the front and false comes back: this start should end. Otherwise this start
    // becomes the game that later starts find, and true comes back.
    bool Claim();

signals:
    // A later start asked the game to come to the front.
    void FrontAsked();

private:
    void Serve();

    QString socketPath_;
    QLocalServer server_;
};

// Brings the game to the front: its title screen out of the dock if minimised, and its topmost
// window (the modal dialog open, or else the title screen) raised and activated.
void BringGameToFront(QWidget* title);
