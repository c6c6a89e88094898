/*
 * Checks the one-game-per-desktop guard through GameSocketPath, IsPrivateFolder and
 * OneGamePerDesktop. Each start is a list of four strings: runtime folder, Qt platform, DISPLAY
 * and WAYLAND_DISPLAY. PathFor hands these to GameSocketPath, and the tests compare the paths it
 * returns to decide whether two starts share a socket or get none at all. PrivateFolders builds
 * real folders, files and links with chosen modes in a scratch folder and asks IsPrivateFolder
 * about each one. SecondStartAsksTheFirst has one instance claim a path, then expects a second
 * claim on the same path to fail and to raise FrontAsked on the first.
 */
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "OneGamePerDesktop.h"

// One game per user's desktop: which starts share a socket, where it may be made, and how a
// second start finds the first.
class TestOneGame : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs two starts and says whether they must reach the same socket path. A screen
    // number after the dot and the unix: form of the display count as the same X server, and an
    // empty WAYLAND_DISPLAY under Wayland counts as wayland-0. A different runtime folder, X
    // server number, platform or compositor name gives a different path.
    void SocketPerDesktop_data() {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<bool>("shared");
        // runtime folder, Qt platform, DISPLAY, WAYLAND_DISPLAY
        const QStringList x0{"/run/user/1000", "xcb", ":0", ""};
        QTest::newRow("the same desktop") << x0 << x0 << true;
        QTest::newRow("another screen of the same X server")
            << x0 << QStringList{"/run/user/1000", "xcb", ":0.1", ""} << true;
        QTest::newRow("the same X server by its socket")
            << x0 << QStringList{"/run/user/1000", "xcb", "unix:0.0", ""} << true;
        QTest::newRow("another X server of the same user")
            << x0 << QStringList{"/run/user/1000", "xcb", ":1", ""} << false;
        QTest::newRow("another user on the same X server")
            << x0 << QStringList{"/run/user/1001", "xcb", ":0", ""} << false;
        QTest::newRow("X11 and Wayland beside it")
            << x0 << QStringList{"/run/user/1000", "wayland", ":0", "wayland-0"} << false;
        QTest::newRow("Wayland by its default name")
            << QStringList{"/run/user/1000", "wayland", "", ""}
            << QStringList{"/run/user/1000", "wayland", "", "wayland-0"} << true;
        QTest::newRow("two Wayland compositors")
            << QStringList{"/run/user/1000", "wayland", "", "wayland-0"}
            << QStringList{"/run/user/1000", "wayland", "", "wayland-1"} << false;
    }

    // Both paths must lie inside their own runtime folder. Equality of the two paths is exactly
    // what the row's shared flag checks.
    void SocketPerDesktop() {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(bool, shared);
        const QString a = PathFor(first);
        const QString b = PathFor(second);
        // Appending '/' keeps a folder such as /run/user/1000 from matching a path under
        // /run/user/10000.
        QVERIFY(a.startsWith(first[0] + QLatin1Char('/')));
        QVERIFY(b.startsWith(second[0] + QLatin1Char('/')));
        // Short enough for a socket's address (108 bytes) under a long runtime folder.
        QVERIFY(a.size() - first[0].size() < 50);
        QCOMPARE(a == b, shared);
    }

    // A start without a runtime folder, on a headless platform (offscreen, minimal), or on X11
    // without DISPLAY must get an empty path, so no socket is made.
    void NoSocketWithoutADesktop_data() {
        QTest::addColumn<QStringList>("start");
        QTest::newRow("no runtime folder") << QStringList{"", "xcb", ":0", ""};
        QTest::newRow("offscreen") << QStringList{"/run/user/1000", "offscreen", ":0", ""};
        QTest::newRow("minimal") << QStringList{"/run/user/1000", "minimal", "", ""};
        QTest::newRow("X11 without a display") << QStringList{"/run/user/1000", "xcb", "", ""};
    }

    void NoSocketWithoutADesktop() {
        QFETCH(QStringList, start);
        QCOMPARE(PathFor(start), QString());
    }

    // Modes are octal. Only 0700 counts as private: any group or other bit (0750, 0701) fails, and
    // so does the sticky, world-writable 01777. A missing path, a regular file, a link and a
    // relative path are all rejected, the link even though its target is a 0700 folder.
    void PrivateFolders_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("isPrivate");
        QTest::newRow("the user's alone") << "folder" << 0700 << true;
        QTest::newRow("readable by the group") << "folder" << 0750 << false;
        QTest::newRow("enterable by others") << "folder" << 0701 << false;
        QTest::newRow("shared like /tmp") << "folder" << 01777 << false;
        QTest::newRow("missing") << "missing" << 0 << false;
        QTest::newRow("a file") << "file" << 0600 << false;
        QTest::newRow("a link to a private folder") << "link" << 0700 << false;
        QTest::newRow("relative") << "relative" << 0700 << false;
    }

    void PrivateFolders() {
        QFETCH(QString, kind);
        QFETCH(int, mode);
        QFETCH(bool, isPrivate);
        // Each row gets a fresh scratch folder that is removed when it goes out of scope, so one
        // row cannot see another row's files.
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString target = scratch.filePath(QStringLiteral("run"));
        QString path = target;
        if (kind == QLatin1String("file")) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (kind != QLatin1String("missing")) {
            QVERIFY(QDir().mkdir(target));
        }
        if (kind != QLatin1String("missing")) {
            // chmod runs after creation so the process umask cannot strip bits from the wanted
            // mode. In the missing case there is nothing to change.
            QVERIFY(::chmod(QFile::encodeName(target).constData(), mode) == 0);
        }
        // The link and relative cases reach the same 0700 folder by another path, so a false
        // result there comes from the form of the path, not from the folder's mode.
        if (kind == QLatin1String("link")) {
            path = scratch.filePath(QStringLiteral("link"));
            QVERIFY(QFile::link(target, path));
        } else if (kind == QLatin1String("relative")) {
            path = QDir().relativeFilePath(target);
        }
        QCOMPARE(IsPrivateFolder(path), isPrivate);
    }

    void SecondStartAsksTheFirst_data() {
        QTest::addColumn<bool>("leftover");
        QTest::newRow("a clean runtime folder") << false;
        // A game that crashed leaves its socket's file behind.
        QTest::newRow("a file left at the socket's path") << true;
    }

    // A temporary folder serves as the runtime folder, so each row starts without an earlier
    // socket.
    void SecondStartAsksTheFirst() {
        QFETCH(bool, leftover);
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        const QString path = PathFor({runtime.path(), "xcb", ":0", ""});
        // A leftover file at the socket's path must not keep the first start from claiming it.
        if (leftover) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        OneGamePerDesktop first(path);
        QVERIFY(first.Claim());
        // The spy is attached before the second start so the signal that start causes is not
        // missed. wait() below runs the event loop for up to ten seconds, which lets the socket
        // traffic be delivered.
        QSignalSpy asked(&first, &OneGamePerDesktop::FrontAsked);
        OneGamePerDesktop second(path);
        QVERIFY(!second.Claim());
        QVERIFY(asked.wait(10000));
        // Another desktop's start is a game of its own.
        OneGamePerDesktop elsewhere(PathFor({runtime.path(), "xcb", ":1", ""}));
        QVERIFY(elsewhere.Claim());
        // Still one: the claim on the other display reached no one, so FrontAsked came only from
        // the second start.
        QCOMPARE(asked.count(), 1);
    }

private:
    // Unpacks a start row. The two display strings go in as local 8-bit bytes, the form in which
    // environment values arrive.
    static QString PathFor(const QStringList& start) {
        return GameSocketPath(start[0], start[1], start[2].toLocal8Bit(), start[3].toLocal8Bit());
    }
};

QTEST_GUILESS_MAIN(TestOneGame)
#include "test_one_game.moc"
