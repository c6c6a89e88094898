#pragma once

#include <memory>

#include "AfterFirstPaint.h"
#include "GameContext.h"
#include "GameRecord.h"
#include "ScreenFactory.h"
#include "ScreenFlow.h"
#include "StopSignals.h"
#include "WindowsOnScreens.h"

class ScorePrinter;
class TitleScreen;

// One run of the program: the record, the screen moves, the print job, and
// the title screen that shows them. SIGTERM, SIGINT and SIGHUP end the run as
// "fine gioco" does. Its windows stay on the screens as screens come, go and
// change size. When the game is destroyed, its windows go first and the print
// job is completed after them.
class Game {
public:
    // printer: the run's print job; it is completed when the game is destroyed.
    explicit Game(std::unique_ptr<ScorePrinter> printer);
    ~Game();

    void Start();

    // Set-up that can wait until the title screen is on the screen.
    AfterFirstPaint& AfterTitlePainted() { return afterTitlePainted_; }

    GameRecord& Record() { return record_; }
    ScreenFlow& Flow() { return flow_; }
    ScorePrinter& Printer() { return *printer_; }
    TitleScreen* Title() const { return factory_.Title(); }

private:
    GameRecord record_;
    // Still catching signals while the print job is being completed.
    StopSignals stopSignals_;
    std::unique_ptr<ScorePrinter> printer_;
    ScreenFactory factory_;
    ScreenFlow flow_;
    GameContext context_;
    AfterFirstPaint afterTitlePainted_;
    WindowsOnScreens windowsOnScreens_;
};
