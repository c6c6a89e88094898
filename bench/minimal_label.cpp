// The least a Qt Widgets program does to show something on the screen: the yardstick for the
// game's start-up. With ZUBBO_BENCH_EXIT_ON_FIRST_PAINT=1 it ends right after its first paint,
// as the game does, so that timing whole runs of both compares like with like.
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QStringList>
#include <QTimer>
#include <cstdlib>

namespace {

class Label : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        if (!painted_ && qEnvironmentVariableIntValue("ZUBBO_BENCH_EXIT_ON_FIRST_PAINT") == 1) {
            painted_ = true;
            QTimer::singleShot(0, [] {
                QGuiApplication::sync();
                std::_Exit(0);
            });
        }
    }

private:
    bool painted_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Label label(QStringLiteral("Ciao"));
    // ZUBBO_BENCH_LABEL_SIZE=WxH (device-independent pixels) opens the label in a window of that
    // size: the same program, with as much window to fill and send to the display as the game's.
    const QStringList size = qEnvironmentVariable("ZUBBO_BENCH_LABEL_SIZE").split(u'x');
    if (size.size() == 2) {
        label.resize(size[0].toInt(), size[1].toInt());
    }
    label.show();
    return app.exec();
}
