#pragma once

#include <QString>
#include <array>

#include "QuestionView.h"

class GameRecord;

inline constexpr int kQuestionBankSize = 49;
inline constexpr int kFirstGnomeEntry = 1;
inline constexpr int kFirstForestEntry = 38;
// The QuestionCounter value at which the question screen gives way to the
// final screen.
inline constexpr int kGameOverCounter = 50;

// One question of the quiz, with its answer key. Answers are numbered 1 to 3
// from top to bottom; AnswerTexts[0] is answer 1.
struct QuizEntry {
    int Number;
    QString SectionTitle;
    QString QuestionText;
    std::array<QString, 3> AnswerTexts;
    int BestNumber;
    int GoodNumber;
    // Set on the last entry of the gnome topic: presenting it ends the game.
    bool EndsTopic;
};

// The entry with this number. The game only asks for 1 to 49; any other
// number is clamped into that range (0 gives entry 1, 50 gives entry 49), so
// the answer is always a real entry.
const QuizEntry& EntryAt(int number);

// The entry the question screen presented last. Before anything has been
// presented it falls back to QuestionCounter - 1, clamped to 1..49.
int CurrentEntry(const GameRecord& record);

enum class QuestionStep {
    ShowFinal,  // the counter says the game is over: open the final screen
    Presented,  // an entry is on screen, waiting for an answer
};

// The question screen's opening step: reads the counter n and, unless the game
// is over, advances it to n + 1 and presents entry n: title, question,
// answers 1 to 3, then GoodAnswer, BestAnswer and MessageText (the best answer
// as its label shows it), then, for the entry that ends its topic, the counter
// at 50; entry n is remembered as the one presented last. The game only ever leaves
// 1 to 50 in the counter; any other value (empty, 0, negative, above 50) is
// taken as the end of the game too, since no entry could follow it sensibly.
QuestionStep OpenQuestion(GameRecord& record, QuestionView& view);
