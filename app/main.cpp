#include <QApplication>
#include <cstdlib>
#include <memory>

#include "Assets.h"
#include "EngineSpeaker.h"
#include "Game.h"
#include "Look.h"
#include "OneGamePerDesktop.h"
#include "Platform.h"
#include "QuietForScreenReader.h"
#include "ScorePrinter.h"
#include "ScreenReaderWatch.h"
#include "ScreenVoice.h"
#include "ThreadsLeftBehind.h"
#include "TitleScreen.h"
#ifdef ZUBBO_EXIT_AFTER_FIRST_PAINT
#include "ExitAfterFirstPaint.h"
#endif

int main(int argc, char* argv[]) {
    // The game takes no command-line arguments, and it passes none on to Qt either, whose own
    // options (-platform, -display, -qwindowtitle...) would otherwise change the game. Only the
    // program's name goes through; the platform still follows QT_QPA_PLATFORM and DISPLAY.
    PreferX11WhereThereIsX();
    // Read while Qt connects to the display: it is a third of the start-up's work.
    StartReadingFontSetUp();
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("zubbo"));
    // Matches the installed desktop entry, so that docks can tie the window to it.
    QApplication::setDesktopFileName(QStringLiteral("io.github.zubbo.Zubbo"));

    // A game already running on this desktop comes to the front, and this start ends.
    OneGamePerDesktop oneGame(GameSocketPathHere());
    if (!oneGame.Claim()) {
        return 0;
    }
    Look::SetUpApplication();

    int status = 0;
    {
        Game game(std::make_unique<ScorePrinter>());
        // Zubbo reads the screens aloud. The engine is set up at the first thing
        // said, after the title screen's first paint, on a thread of its own.
        EngineSpeaker speaker;
        // While a screen reader runs, it alone reads the screens, and Zubbo keeps quiet.
        ScreenReaderWatch screenReader;
        QuietForScreenReader quietSpeaker(speaker);
        quietSpeaker.Follow(screenReader);
        ScreenVoice voice(quietSpeaker);
#ifdef ZUBBO_EXIT_AFTER_FIRST_PAINT
        // Start-up measurements (bench/startup.sh) time whole runs, from exec to exit, of a build
        // of this program made for them alone: its run ends right after the title screen's first
        // paint, ahead of all the work that waits for it (the voice included), and skips all
        // clean-up, which is not start-up. The game itself has no such exit.
        ExitAfterFirstPaint exitAfterFirstPaint;
#endif
        game.Start();
        TitleScreen* title = game.Title();
        QObject::connect(&oneGame, &OneGamePerDesktop::FrontAsked, title,
                         [title] { BringGameToFront(title); });
        status = app.exec();
        // The voice, its speaker, then the game with its printer end here: the
        // print job is completed or given up.
    }
    if (AnyThreadLeftBehind()) {
        // A thread stuck in a call to a print or speech server could wake into
        // the teardown of the libraries it is using and crash the program at
        // its very end; everything the run had to do is done, so it ends here.
        // No stream is flushed: the stuck thread may hold one's lock, and the
        // program writes only to the unbuffered stderr.
        std::_Exit(status);
    }
    return status;
}
