#pragma once

#include "ScreenFlow.h"

class GameRecord;

// The kinds of answer a player can give to the entry on screen.
enum class Answer { Best, Good, Wrong };

// The number (1 to 3) of the answer of that kind, by the key the record holds
// for the entry presented last.
int AnswerNumber(const GameRecord& record, Answer kind);

// The four screens that an answer can lead to.
inline bool IsOutcomeScreen(ScreenId id) {
    return id == ScreenId::Retry || id == ScreenId::HalfRight || id == ScreenId::Right ||
           id == ScreenId::Missed;
}
