#include <QApplication>
#include <QEvent>
#include <cstdlib>
#include <memory>

#include "EngineSpeaker.h"
#include "Game.h"
#include "Look.h"
#include "ScorePrinter.h"
#include "ScreenVoice.h"
#include "TitleScreen.h"

#ifdef ZUBBO_EXIT_AFTER_FIRST_PAINT
namespace {

// Start-up measurements (bench/startup.sh) time whole runs, from exec to exit, of a build of
// this program made for them alone (bench/CMakeLists.txt): its run ends right after the title
// screen's first paint, so that the time of a run is the time until the child sees the game. The
// exit is queued so that the paint reaches the display first, and it skips all clean-up, which is
// not start-up. The game itself reads no environment and has no such exit.
class ExitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [] {
                    QGuiApplication::sync();
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

}  // namespace
#endif

int main(int argc, char* argv[]) {
    // The game takes no command-line arguments, and it passes none on to Qt either, whose own
    // options (-platform, -display, -qwindowtitle...) would otherwise change the game. Only the
    // program's name goes through; the platform still follows QT_QPA_PLATFORM and DISPLAY.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("zubbo"));
    // Matches the installed desktop entry, so that docks can tie the window to it.
    QApplication::setDesktopFileName(QStringLiteral("io.github.zubbo.Zubbo"));
    Look::SetUpApplication();

    Game game(std::make_unique<ScorePrinter>());
    // Zubbo reads the screens aloud. The engine is set up at the first thing
    // said, after the title screen's first paint, on a thread of its own.
    EngineSpeaker speaker;
    ScreenVoice voice(speaker);
    game.Start();
#ifdef ZUBBO_EXIT_AFTER_FIRST_PAINT
    game.Title()->installEventFilter(new ExitAfterFirstPaint(&app));
#endif
    return app.exec();
}
