#include "Game.h"

#include "ScorePrinter.h"
#include "TitleScreen.h"

Game::Game(std::unique_ptr<ScorePrinter> printer)
    : printer_(std::move(printer)), flow_(factory_), context_{record_, flow_, *printer_} {
    factory_.SetContext(&context_);
    // Whichever way the run ends, what was printed goes out together.
    QObject::connect(&flow_, &ScreenFlow::ProgramEnded, [this] { printer_->Finish(); });
}

Game::~Game() {
    printer_->Finish();
}

void Game::Start() {
    flow_.Start();
}
