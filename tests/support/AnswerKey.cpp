#include "AnswerKey.h"

#include "GameRecord.h"

int AnswerNumber(const GameRecord& record, Answer kind) {
    const int best = record.ReadNumber(GameField::BestAnswer);
    const int good = record.ReadNumber(GameField::GoodAnswer);
    switch (kind) {
        case Answer::Best:
            return best;
        case Answer::Good:
            return good;
        case Answer::Wrong:
            break;
    }
    // The answers are numbered 1 to 3, so the one neither best nor good is
    // what remains of 1 + 2 + 3.
    return 6 - best - good;
}
