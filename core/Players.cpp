/*
 * Derives the child's stored name, the greeting, the winner and the printout lines from the
 * record's fields. StartNewGame copies NameOrAttempt into PlayerName, so a name stored by
 * EnterName reaches the scoreboard only if it was entered before the game starts.
 */
#include "Players.h"

#include "GameRecord.h"
#include "OneLineForm.h"

QString NameToStore(const QString& typed) {
    return typed.isEmpty() ? QStringLiteral("bimbo") : typed;
}

void EnterName(GameRecord& record, const QString& typed) {
    record.SetText(GameField::NameOrAttempt, NameToStore(typed));
    record.SetText(GameField::MessageText, QStringLiteral("Felice di conoscerti "));
}

QString Greeting(const GameRecord& record) {
    return record.Text(GameField::MessageText) + record.Text(GameField::NameOrAttempt);
}

Standing FinalStanding(const GameRecord& record) {
    const int player = record.ReadNumber(GameField::PlayerScore);
    const int host = record.ReadNumber(GameField::HostScore);
    const QString name = record.Text(GameField::PlayerName);
    // Scores of 20 and 20 take this branch, naming the child first.
    if (player >= host) {
        return {name, player, kHostName, host};
    }
    return {kHostName, host, name, player};
}

QStringList ScoreLines(const GameRecord& record) {
    // The child's line has a blank after the colon, the host's has none.
    return {
        // The name on one line, as every screen shows it.
        OneLineForm(record.Text(GameField::PlayerName)) + QStringLiteral(" punti: ") +
            PlainNumberForm(record.ReadNumber(GameField::PlayerScore)),
        kHostName + QStringLiteral(" punti:") +
            PlainNumberForm(record.ReadNumber(GameField::HostScore)),
    };
}
