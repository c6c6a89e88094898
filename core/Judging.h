#pragma once

#include <QString>
#include <cstdint>

#include "Succession.h"

class GameRecord;

// What an answer led to. The host's answer follows from the player's: best
// means the host was wrong, good means the host had the best one, wrong means
// both were wrong.
enum class Outcome {
    HalfRight,  // the good answer
    Right,      // the best answer
    Retry,      // a wrong first attempt: the same entry comes again
    Missed,     // a wrong second attempt
};

// Judges a click on answer answerNumber (1 to 3) from GoodAnswer, BestAnswer
// and the attempt number in NameOrAttempt. The good answer is tested first,
// and only an attempt number that reads exactly 1 counts as a first attempt.
Outcome JudgeAnswer(const GameRecord& record, int answerNumber);

struct Points {
    std::int16_t player;
    std::int16_t host;
};

// The points for an outcome; attempt 1 pays more, any other attempt number
// pays the second-attempt rate. Retry and Missed pay nothing.
Points OutcomePoints(Outcome outcome, int attempt);

// Adds the points that the outcome screen's boxes show (read as numbers) to
// PlayerScore, and then, where a host box is given, to HostScore.
void AddOutcomePoints(GameRecord& record, const QString& playerBoxText);
void AddOutcomePoints(GameRecord& record, const QString& playerBoxText, const QString& hostBoxText);

// Second attempt at the entry presented last: the attempt number becomes 2 and
// the counter names that entry again.
void PrepareRetry(GameRecord& record);

// Back to a first attempt for the next entry.
void ResetAttempt(GameRecord& record);

// What the question screen tells the flow of screens when an answer has been
// judged; the succession table names the outcome screen that follows.
ScreenEvent AnswerEvent(Outcome outcome);
