#include "Game.h"

#include "Assets.h"
#include "ScorePrinter.h"
#include "TitleScreen.h"

Game::Game(std::unique_ptr<ScorePrinter> printer)
    : printer_(std::move(printer)), flow_(factory_), context_{record_, flow_, *printer_} {
    factory_.SetContext(&context_);
    QObject::connect(&stopSignals_, &StopSignals::Received, &flow_, &ScreenFlow::EndProgram);
}

// The members go in reverse order: the screens, then the print job, which
// ScorePrinter's destructor completes while the windows are already gone.
Game::~Game() = default;

void Game::Start() {
    flow_.Start();
    afterTitlePainted_.Watch(Title());
    // The title shows only its regular face as it opens; the other faces follow at once.
    afterTitlePainted_.Add(LoadAssets);
}
