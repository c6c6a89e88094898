/*
 * Checks the two geometry functions that decide where a window lands after the screens change,
 * using table-driven Qt tests with one row per case. PlaceOnScreens takes the window's current
 * frame, its designed place and the screens' free areas, and returns the frame to use. CentredOn
 * centres a size on an area. The rows show that a frame wholly on the screens is kept, and that a
 * frame mostly off them falls back to its designed place. If the designed place does not fit
 * either, it is clamped or moved onto the nearest screen.
 */
#include <QTest>

#include "ScreenPlacement.h"

using Screens = QList<QRect>;

// Where a window goes when the screens change: the window as it stands, its designed place
// (centred on the window beneath it, or on the desktop) and the screens' free areas afterwards.
class TestScreenPlacement : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the frame, the designed place, the screens' free areas and the frame expected
    // back.
    void PlaceOnScreens_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("designed");
        QTest::addColumn<Screens>("screens");
        QTest::addColumn<QRect>("expected");

        const QRect large(0, 0, 1280, 1024);
        const QRect right(1280, 0, 1280, 1024);
        const QRect projector(0, 0, 800, 600);
        // The title with its frame, centred on 800x600.
        const QRect titleOnProjector(70, 40, 660, 520);

        // A frame inside the union of the screens is returned unchanged, even when it straddles
        // two monitors, as in the next row.
        QTest::newRow("wholly on its screen: stays where the user put it")
            << QRect(20, 400, 660, 520) << QRect(310, 252, 660, 520) << Screens{large}
            << QRect(20, 400, 660, 520);
        QTest::newRow("across two monitors, wholly on them: stays")
            << QRect(1000, 100, 660, 520) << QRect(310, 252, 660, 520) << Screens{large, right}
            << QRect(1000, 100, 660, 520);
        // The old frame runs past the projector's 800x600 (to 970, 772), so the designed place,
        // already centred on 800x600, is used.
        QTest::newRow("resolution drops under the title: centred on what is left")
            << QRect(310, 252, 660, 520) << titleOnProjector << Screens{projector}
            << titleOnProjector;
        QTest::newRow("monitor unplugged under the title: centred on the desktop")
            << QRect(1600, 250, 660, 520) << QRect(310, 252, 660, 520) << Screens{large}
            << QRect(310, 252, 660, 520);
        // Only 64 px of the 660 px width stay on the screen (1216 to 1280), which still counts as
        // off, so the designed place is used.
        QTest::newRow("64 px left on the screen: centred on the desktop")
            << QRect(1216, 250, 660, 520) << QRect(310, 252, 660, 520) << Screens{large}
            << QRect(310, 252, 660, 520);
        // The designed place is the dialog centred on the title's new frame: centre (400, 300)
        // gives x = 400 - 621/2 = 89 and y = 300 - 376/2 = 112.
        QTest::newRow("dialog over the title, both off: centred on the title's new place")
            << QRect(330, 335, 621, 376) << QRect(89, 112, 621, 376) << Screens{projector}
            << QRect(89, 112, 621, 376);
        // Clamping (-50, 500) onto 800x600 gives x = 0 and y = 600 - 360 = 240.
        QTest::newRow("designed place sticks out: as near to it as the screen allows")
            << QRect(-300, 700, 400, 360) << QRect(-50, 500, 400, 360) << Screens{projector}
            << QRect(0, 240, 400, 360);
        QTest::newRow("larger than the screen: its top left corner on the screen")
            << QRect(500, 500, 660, 520) << QRect(-10, -20, 660, 520)
            << Screens{QRect(0, 0, 640, 480)} << QRect(0, 0, 660, 520);
        QTest::newRow("larger than a screen to the right: top left on that screen")
            << QRect(2500, 500, 660, 520) << QRect(2500, 500, 660, 520)
            << Screens{large, QRect(1280, 0, 640, 480)} << QRect(1280, 0, 660, 520);
        // The frame lies only on the 1024x768 monitor and its bottom reaches 1020, so it is pushed
        // up to 768 - 520 = 248.
        QTest::newRow("hanging below a shorter monitor: onto the one that shows most of it")
            << QRect(1400, 500, 660, 520) << QRect(1400, 500, 660, 520)
            << Screens{large, QRect(1280, 0, 1024, 768)} << QRect(1400, 248, 660, 520);
        // The frame at x 2000 to 2300 lies beyond both screens, so it is clamped to the right edge
        // of the nearer one: 1600 - 300 = 1300.
        QTest::newRow("designed place off every screen: onto the nearest")
            << QRect(2000, 100, 300, 200) << QRect(2000, 100, 300, 200)
            << Screens{projector, QRect(800, 0, 800, 600)} << QRect(1300, 100, 300, 200);
        QTest::newRow("a panel now covers the title bar: below the panel")
            << QRect(0, 0, 660, 520) << QRect(0, 0, 660, 520) << Screens{QRect(0, 32, 1280, 992)}
            << QRect(0, 32, 660, 520);
        QTest::newRow("no screen known: left alone")
            << QRect(1600, 250, 660, 520) << QRect(310, 252, 660, 520) << Screens{}
            << QRect(1600, 250, 660, 520);
    }

    void PlaceOnScreens() {
        QFETCH(QRect, frame);
        QFETCH(QRect, designed);
        QFETCH(Screens, screens);
        QFETCH(QRect, expected);
        // The leading :: reaches the free function, because inside the class an unqualified name
        // finds this slot of the same name.
        QCOMPARE(::PlaceOnScreens(frame, designed, screens), expected);
    }

    void CentredOn_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("expected");
        // x = (800 - 660) / 2 = 70 and y = (600 - 520) / 2 = 40.
        QTest::newRow("on a screen")
            << QSize(660, 520) << QRect(0, 0, 800, 600) << QRect(70, 40, 660, 520);
        // The offset is added to the area's origin: 1280 + (1280 - 660) / 2 = 1590.
        QTest::newRow("on a second screen")
            << QSize(660, 520) << QRect(1280, 0, 1280, 1024) << QRect(1590, 252, 660, 520);
        // The halves go negative, (640 - 660) / 2 = -10, so the size is not shrunk to fit.
        QTest::newRow("larger than the area")
            << QSize(660, 520) << QRect(0, 0, 640, 480) << QRect(-10, -20, 660, 520);
    }

    void CentredOn() {
        QFETCH(QSize, size);
        QFETCH(QRect, area);
        QFETCH(QRect, expected);
        QCOMPARE(::CentredOn(size, area), expected);
    }
};

// No application object is created, since only geometry is computed.
QTEST_APPLESS_MAIN(TestScreenPlacement)
#include "test_screen_placement.moc"
