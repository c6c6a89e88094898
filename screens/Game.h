#pragma once

#include <memory>

#include "GameContext.h"
#include "GameRecord.h"
#include "ScreenFactory.h"
#include "ScreenFlow.h"

class ScorePrinter;
class TitleScreen;

// One run of the program: the record, the screen moves, the print job, and
// the title screen that shows them.
class Game {
public:
    // printer: the run's print job; the game completes it when the run ends.
    explicit Game(std::unique_ptr<ScorePrinter> printer);
    ~Game();

    void Start();

    GameRecord& Record() { return record_; }
    ScreenFlow& Flow() { return flow_; }
    ScorePrinter& Printer() { return *printer_; }
    TitleScreen* Title() const { return factory_.Title(); }

private:
    GameRecord record_;
    std::unique_ptr<ScorePrinter> printer_;
    ScreenFactory factory_;
    ScreenFlow flow_;
    GameContext context_;
};
