// The least a Qt Widgets program does to show something on the screen: the yardstick for the
// game's start-up. With ZUBBO_BENCH_EXIT_ON_FIRST_PAINT=1 it ends right after its first paint,
// as the game's timed build does and by the same means, so that timing whole runs of both
// compares like with like.
#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <memory>

#include "ExitAfterFirstPaint.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    std::unique_ptr<ExitAfterFirstPaint> exitAfterFirstPaint;
    if (qEnvironmentVariableIntValue("ZUBBO_BENCH_EXIT_ON_FIRST_PAINT") == 1) {
        exitAfterFirstPaint = std::make_unique<ExitAfterFirstPaint>();
    }
    QLabel label(QStringLiteral("Ciao"));
    // ZUBBO_BENCH_LABEL_SIZE=WxH (device-independent pixels) opens the label in a window of that
    // size: the same program, with as much window to fill and send to the display as the game's.
    const QStringList size = qEnvironmentVariable("ZUBBO_BENCH_LABEL_SIZE").split(u'x');
    if (size.size() == 2) {
        label.resize(size[0].toInt(), size[1].toInt());
    }
    label.show();
    return app.exec();
}
