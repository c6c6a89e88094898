/*
 * Checks PreferX11WhereThereIsX, which reads QT_QPA_PLATFORM and DISPLAY and may set
 * QT_QPA_PLATFORM. Each row sets or clears both variables, calls it, then compares what
 * QT_QPA_PLATFORM holds.
 */
#include <QTest>

#include "Platform.h"

// The window system that the game asks Qt for, from the environment it starts in.
class TestPlatform : public QObject {
    Q_OBJECT

private slots:
    // With DISPLAY set and no platform requested, the expected value puts xcb first with wayland
    // as the fallback. With neither set, the variable stays unset. A requested platform is left
    // untouched.
    void ChoosesX11WhereThereIsX_data() {
        QTest::addColumn<QByteArray>("requested");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("platform");
        // A GNOME or KDE Wayland desktop runs XWayland and sets DISPLAY.
        QTest::newRow("Wayland desktop with XWayland")
            << QByteArray() << QByteArray(":0") << QByteArray("xcb;wayland");
        QTest::newRow("X11 desktop")
            << QByteArray() << QByteArray(":1") << QByteArray("xcb;wayland");
        QTest::newRow("no X server: Qt's own choice")
            << QByteArray() << QByteArray() << QByteArray();
        QTest::newRow("the user's choice wins")
            << QByteArray("wayland") << QByteArray(":0") << QByteArray("wayland");
        QTest::newRow("the user's choice wins without X")
            << QByteArray("offscreen") << QByteArray() << QByteArray("offscreen");
    }

    void ChoosesX11WhereThereIsX() {
        QFETCH(QByteArray, requested);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, platform);
        SetOrUnset("QT_QPA_PLATFORM", requested);
        SetOrUnset("DISPLAY", display);
        PreferX11WhereThereIsX();
        // Being set is checked on its own because qgetenv returns an empty array both for an unset
        // variable and for an empty one.
        QCOMPARE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"), !platform.isEmpty());
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), platform);
    }

private:
    // An empty value clears the variable, so an empty row value means "not set".
    static void SetOrUnset(const char* name, const QByteArray& value) {
        if (value.isEmpty()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
};

// No application object is created, so the environment is changed before any Qt platform is
// chosen.
QTEST_APPLESS_MAIN(TestPlatform)
#include "test_platform.moc"
