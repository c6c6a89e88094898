/*
 * Turns a click on an answer into an Outcome, the points it pays and the screen event that
 * follows, and applies the score and attempt changes to the record. JudgeAnswer reads the attempt
 * number that PrepareRetry and ResetAttempt write into NameOrAttempt, and PrepareRetry rewrites
 * the counter so that the next OpenQuestion presents the same entry again.
 */
#include "Judging.h"

#include "GameRecord.h"
#include "QuestionBank.h"

namespace {

constexpr int kFirstAttempt = 1;
constexpr int kSecondAttempt = 2;

}  // namespace

Outcome JudgeAnswer(const GameRecord& record, int answerNumber) {
    // All three are read before anything is decided.
    const int good = record.ReadNumber(GameField::GoodAnswer);
    const int best = record.ReadNumber(GameField::BestAnswer);
    const int attempt = record.ReadNumber(GameField::NameOrAttempt);
    // With GoodAnswer 2 and BestAnswer 3, a click on 3 is Right; a click on 1 is Retry on attempt
    // 1 and Missed on any other, including an empty field, which reads as 0.
    if (answerNumber == good) {
        return Outcome::HalfRight;
    }
    if (answerNumber == best) {
        return Outcome::Right;
    }
    return attempt == kFirstAttempt ? Outcome::Retry : Outcome::Missed;
}

Points OutcomePoints(Outcome outcome, int attempt) {
    const bool first = attempt == kFirstAttempt;
    switch (outcome) {
        case Outcome::HalfRight:
            // The first value goes to the player, the second to the host.
            return first ? Points{5, 10} : Points{3, 7};
        case Outcome::Right:
            return first ? Points{10, 0} : Points{7, 0};
        case Outcome::Retry:
        case Outcome::Missed:
            break;
    }
    return Points{0, 0};
}

void AddOutcomePoints(GameRecord& record, const QString& playerBoxText) {
    // The points added are the ones the child was shown, not a new lookup.
    record.AddToScore(GameField::PlayerScore, ReadNumber(playerBoxText));
}

void AddOutcomePoints(GameRecord& record, const QString& playerBoxText,
                      const QString& hostBoxText) {
    AddOutcomePoints(record, playerBoxText);
    record.AddToScore(GameField::HostScore, ReadNumber(hostBoxText));
}

void PrepareRetry(GameRecord& record) {
    record.WriteNumber(GameField::NameOrAttempt, kSecondAttempt);
    // Not simply counter - 1: after the entry that ends its topic the counter
    // already reads 50.
    record.WriteNumber(GameField::QuestionCounter, CurrentEntry(record));
}

void ResetAttempt(GameRecord& record) {
    record.WriteNumber(GameField::NameOrAttempt, kFirstAttempt);
}

ScreenEvent AnswerEvent(Outcome outcome) {
    switch (outcome) {
        case Outcome::HalfRight:
            return ScreenEvent::GoodAnswerChosen;
        case Outcome::Right:
            return ScreenEvent::BestAnswerChosen;
        case Outcome::Retry:
            return ScreenEvent::WrongAnswerChosen;
        case Outcome::Missed:
            break;
    }
    return ScreenEvent::WrongAgainChosen;
}
