#include "OneGamePerDesktop.h"

#include <unistd.h>
#include <QApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QWidget>

namespace {

// What a later start says to the running game.
constexpr char kFront[] = "front\n";
// Bounds for a game that is busy starting or stuck: a start waits this long for the other
// start it races with, and for the running game's socket.
constexpr int kLockMs = 5000;
constexpr int kSocketMs = 2000;

// ":0", ":0.0" and "unix:0.0" name screens of the same X server, where one game is enough.
QByteArray X11ServerName(QByteArray display) {
    const int colon = display.lastIndexOf(':');
    const int dot = display.indexOf('.', colon + 1);
    if (colon >= 0 && dot > colon) {
        display.truncate(dot);
    }
    if (display.startsWith("unix:")) {
        display.remove(0, 4);
    }
    return display;
}

}  // namespace

QString GameSocketPath(const QString& runtimeFolder, const QString& platform,
                       const QByteArray& x11Display, const QByteArray& waylandDisplay) {
    if (runtimeFolder.isEmpty()) {
        return {};
    }
    QByteArray desktop;
    if (platform == QLatin1String("xcb") && !x11Display.isEmpty()) {
        desktop = "x11 " + X11ServerName(x11Display);
    } else if (platform.startsWith(QLatin1String("wayland"))) {
        desktop =
            "wayland " + (waylandDisplay.isEmpty() ? QByteArray("wayland-0") : waylandDisplay);
    } else {
        return {};
    }
    // Hashed: a display may be a path, and a socket's path must stay short.
    const QByteArray hash =
        QCryptographicHash::hash(desktop, QCryptographicHash::Sha256).toHex().left(16);
    return runtimeFolder + QStringLiteral("/io.github.zubbo.Zubbo-") + QString::fromLatin1(hash);
}

bool IsPrivateFolder(const QString& path) {
    const QFileInfo folder(path);
    constexpr QFile::Permissions kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                           QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    return folder.isAbsolute() && folder.isDir() && !folder.isSymLink() &&
           folder.ownerId() == ::getuid() && (folder.permissions() & kOthers) == 0;
}

QString GameSocketPathHere() {
    const QString runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!IsPrivateFolder(runtimeFolder)) {
        return {};
    }
    return GameSocketPath(runtimeFolder, QGuiApplication::platformName(), qgetenv("DISPLAY"),
                          qgetenv("WAYLAND_DISPLAY"));
}

OneGamePerDesktop::OneGamePerDesktop(QString socketPath) : socketPath_(std::move(socketPath)) {
    connect(&server_, &QLocalServer::newConnection, this, &OneGamePerDesktop::Serve);
}

bool OneGamePerDesktop::Claim() {
    if (socketPath_.isEmpty()) {
        return true;
    }
    // Two starts at once: one looks and listens while the other waits, then finds it. The lock
    // of a start that died is taken over.
    QLockFile lock(socketPath_ + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockMs)) {
        // Another start holds it and does not go on: better a second game than none.
        return true;
    }
    QLocalSocket running;
    running.connectToServer(socketPath_);
    if (running.waitForConnected(kSocketMs)) {
        running.write(kFront);
        running.waitForBytesWritten(kSocketMs);
        running.disconnectFromServer();
        return false;
    }
    // Nobody answers: a socket file left by a game that crashed, or none.
    QLocalServer::removeServer(socketPath_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    // If it cannot listen, this game still plays; later starts will play too.
    server_.listen(socketPath_);
    return true;
}

void OneGamePerDesktop::Serve() {
    while (QLocalSocket* start = server_.nextPendingConnection()) {
        // Whatever it says, once it has said it or gone, the start has asked.
        const auto answer = [this, start] {
            if (start->canReadLine() || start->state() != QLocalSocket::ConnectedState) {
                start->disconnect(this);
                start->deleteLater();
                emit FrontAsked();
            }
        };
        connect(start, &QLocalSocket::readyRead, this, answer);
        connect(start, &QLocalSocket::disconnected, this, answer);
        // Its line may have come with the connection.
        answer();
    }
}

void BringGameToFront(QWidget* title) {
    if (title == nullptr) {
        return;
    }
    if (title->isMinimized()) {
        title->setWindowState(title->windowState() & ~Qt::WindowMinimized);
    }
    QWidget* top = QApplication::activeModalWidget();
    if (top == nullptr) {
        top = title;
    }
    top->raise();
    top->activateWindow();
}
