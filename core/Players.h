#pragma once

#include <QString>
#include <QStringList>

class GameRecord;

// The two players, the child and Zubbo: names, greeting, who won and the
// printed scores, all read from the game record.

// The name the game keeps for what the child typed: the text as typed, or
// "bimbo" for a box with no characters at all (blanks are a name).
QString NameToStore(const QString& typed);

// Leaving the name box: the name into NameOrAttempt, the greeting's first
// words into MessageText.
void EnterName(GameRecord& record, const QString& typed);

// The invitation's first line: the greeting's first words, which end in their
// own blank, then the name.
QString Greeting(const GameRecord& record);

struct Standing {
    QString winnerName;
    int winnerPoints;
    QString loserName;
    int loserPoints;
};

// Who won the game on the scoreboard. On equal scores the child is named the
// winner: nobody likes to lose a draw.
Standing FinalStanding(const GameRecord& record);

// The two lines of the printout: the child's score, then the host's.
QStringList ScoreLines(const GameRecord& record);
