#pragma once

class GameRecord;
class ScreenFlow;
class ScorePrinter;

// What every screen works with: the record that holds the game, the screen
// moves, and the run's print job. All three live as long as the run.
struct GameContext {
    GameRecord& record;
    ScreenFlow& flow;
    ScorePrinter& printer;
};
