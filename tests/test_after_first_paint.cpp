/*
 * Checks AfterFirstPaint. Tasks added before a watched window's first paint wait until after it,
 * then each runs once in the order added, including a task added by a running one. A task added
 * after the paint runs at a later event-loop turn, never inside Add. Further paints run nothing
 * again.
 */
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "AfterFirstPaint.h"

class TestAfterFirstPaint : public QObject {
    Q_OBJECT

private slots:
    void TasksWaitForTheFirstPaintThenRunOnceInOrder() {
        QWidget window;
        window.resize(200, 100);
        AfterFirstPaint later;
        QStringList ran;
        later.Watch(&window);
        later.Add([&ran] { ran << QStringLiteral("first"); });
        later.Add([&ran, &later] {
            ran << QStringLiteral("second");
            // A task added while tasks are running still runs, after the ones already queued.
            later.Add([&ran] { ran << QStringLiteral("added by a task"); });
        });

        // Before the window is shown, turning the event loop must run nothing.
        QCoreApplication::processEvents();
        QVERIFY(!later.IsPast());
        QVERIFY(ran.isEmpty());

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(later.IsPast());
        QTRY_COMPARE(ran.size(), 3);
        QCOMPARE(ran, QStringList({QStringLiteral("first"), QStringLiteral("second"),
                                   QStringLiteral("added by a task")}));

        // Later paints run nothing again.
        window.update();
        // A repaint plus a short wait shows that nothing runs a second time.
        QTest::qWait(50);
        QCOMPARE(ran.size(), 3);
    }

    void ATaskAddedAfterThePaintRunsAtTheNextTurn() {
        QWidget window;
        window.resize(200, 100);
        AfterFirstPaint later;
        later.Watch(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(later.IsPast());

        int runs = 0;
        later.Add([&runs] { ++runs; });
        QCOMPARE(runs, 0);  // never inside Add()
        QTRY_COMPARE(runs, 1);
        // A pause after the first run proves the task ran once only.
        QTest::qWait(20);
        QCOMPARE(runs, 1);
    }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    TestAfterFirstPaint test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_after_first_paint.moc"
