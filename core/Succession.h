#pragma once

#include <QList>

#include "ScreenFlow.h"

// What happens on a screen that moves the game on.
enum class ScreenEvent {
    PictureClicked,     // the title picture
    FinishPressed,      // "fine gioco"
    NameEntered,        // the name box left
    PlayAccepted,       // "Si"
    PlayDeclined,       // "No"
    TopicChosen,        // "Gli gnomi" or "Il bosco"
    GoodAnswerChosen,   // judged: half right
    BestAnswerChosen,   // judged: right
    WrongAnswerChosen,  // judged: both wrong at the first attempt
    WrongAgainChosen,   // judged: both wrong at the second attempt
    GameOver,           // the question screen opens with nothing left to ask
    GameLeft,           // "Termina gioco"
    OkPressed,          // an outcome screen's "OK": on to the next question
    ReviewAsked,        // "?"
    ReviewDone,         // the question screen's copy closed by "Ok"
    FinalOkPressed,     // the final screen's "OK"
    CloseBoxPressed,    // a window's close box
};

// How the flow of screens answers a move.
enum class ScreenStep {
    Open,           // the successor opens over the screen
    Close,          // the screen closes: the one beneath is back
    CloseThenOpen,  // the screen closes, then the successor opens in its place
    EndRun,         // every window closes and the run ends
};

// One move of the game. The screen does the record's work first, then asks
// the flow for the move, which steps as the row says.
struct ScreenMove {
    ScreenId from;
    ScreenEvent event;
    // What the screen has done to the game record by the time it asks: the
    // record's function, for the reader; empty where the record is untouched.
    const char* recordWork;
    ScreenStep step;
    // The screen opened, for Open and CloseThenOpen; otherwise from.
    ScreenId to;
};

// Every move of the game, screen by screen in form order.
const QList<ScreenMove>& Succession();

// The row for this event on this screen, or nullptr where the game has no
// such move.
const ScreenMove* FindMove(ScreenId from, ScreenEvent event);

const char* EventName(ScreenEvent event);
