/*
 * Checks, through a GameRecord whose fields hold texts, how a player's name is entered and
 * greeted, how the winner is picked from the two score texts, and the score lines that get
 * printed. EnterName writes into the working name field and the message field. StartNewGame moves
 * the working name onto the scoreboard. FinalStanding and ScoreLines then read the scoreboard's
 * name and score texts.
 */
#include <QSignalSpy>
#include <QTest>

#include "GameRecord.h"
#include "Players.h"

class TestPlayers : public QObject {
    Q_OBJECT

private slots:
    void EnteringAName_data();
    void EnteringAName();
    void WhoWins_data();
    void WhoWins();
    void PrintedLines_data();
    void PrintedLines();
};

// Only an empty box falls back to the default name. Blanks and non-Latin letters are kept exactly.
// The greeting is the message prefix followed directly by the stored name, so a name with a
// leading blank gives two blanks after "conoscerti".
void TestPlayers::EnteringAName_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("greeting");
    QTest::newRow("a name") << "Ada"
                            << "Ada"
                            << "Felice di conoscerti Ada";
    QTest::newRow("nothing typed") << ""
                                   << "bimbo"
                                   << "Felice di conoscerti bimbo";
    // Blanks are characters: only an empty box is a missing name.
    QTest::newRow("a blank") << " "
                             << " "
                             << "Felice di conoscerti  ";
    QTest::newRow("blanks around") << "  Luca "
                                   << "  Luca "
                                   << "Felice di conoscerti   Luca ";
    QTest::newRow("another script") << "Ζωή 😀"
                                    << "Ζωή 😀"
                                    << "Felice di conoscerti Ζωή 😀";
}

void TestPlayers::EnteringAName() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, greeting);
    QCOMPARE(NameToStore(typed), stored);

    // The scoreboard name is set first so the test can show that entering a name leaves it alone.
    GameRecord record;
    record.SetText(GameField::PlayerName, QStringLiteral("Old"));
    // The spy is created after the setup write, so only EnterName's writes are counted.
    QSignalSpy writes(&record, &GameRecord::FieldChanged);
    EnterName(record, typed);
    QCOMPARE(record.Text(GameField::NameOrAttempt), stored);
    QCOMPARE(record.Text(GameField::MessageText), QStringLiteral("Felice di conoscerti "));
    QCOMPARE(Greeting(record), greeting);
    // The name waits in the working field: the scoreboard takes it only when a game starts.
    QCOMPARE(record.Text(GameField::PlayerName), QStringLiteral("Old"));
    // Two writes: the working name field and the message text. In every row the full greeting
    // equals that message followed by the stored name.
    QCOMPARE(writes.size(), 2);
}

// Score texts carry the scoreboard's leading blank. The higher number wins and a draw goes to the
// child. The " 9" against " 10" row fails if the texts are compared as strings, because " 9" sorts
// after " 10".
void TestPlayers::WhoWins_data() {
    QTest::addColumn<QString>("playerScore");
    QTest::addColumn<QString>("hostScore");
    QTest::addColumn<QString>("winner");
    QTest::addColumn<int>("winnerPoints");
    QTest::addColumn<QString>("loser");
    QTest::addColumn<int>("loserPoints");
    QTest::newRow("child ahead") << " 70"
                                 << " 60"
                                 << "Ada" << 70 << "Zubbo lo gnomo" << 60;
    QTest::newRow("host ahead") << " 35"
                                << " 120"
                                << "Zubbo lo gnomo" << 120 << "Ada" << 35;
    QTest::newRow("one point apart") << " 59"
                                     << " 60"
                                     << "Zubbo lo gnomo" << 60 << "Ada" << 59;
    // A draw goes to the child.
    QTest::newRow("draw") << " 60"
                          << " 60"
                          << "Ada" << 60 << "Zubbo lo gnomo" << 60;
    QTest::newRow("nought to nought") << "0"
                                      << "0"
                                      << "Ada" << 0 << "Zubbo lo gnomo" << 0;
    // The scores are read as numbers, not compared as texts.
    QTest::newRow("more digits") << " 9"
                                 << " 10"
                                 << "Zubbo lo gnomo" << 10 << "Ada" << 9;
}

void TestPlayers::WhoWins() {
    QFETCH(QString, playerScore);
    QFETCH(QString, hostScore);
    QFETCH(QString, winner);
    QFETCH(int, winnerPoints);
    QFETCH(QString, loser);
    QFETCH(int, loserPoints);
    // The name goes into the working field and StartNewGame(1) moves it onto the scoreboard where
    // FinalStanding reads it. The scores are written after the start, so whatever the start does
    // to them has no effect here.
    GameRecord record;
    record.SetText(GameField::NameOrAttempt, QStringLiteral("Ada"));
    record.StartNewGame(1);
    record.SetText(GameField::PlayerScore, playerScore);
    record.SetText(GameField::HostScore, hostScore);
    const Standing standing = FinalStanding(record);
    QCOMPARE(standing.winnerName, winner);
    QCOMPARE(standing.winnerPoints, winnerPoints);
    QCOMPARE(standing.loserName, loser);
    QCOMPARE(standing.loserPoints, loserPoints);
}

// The player's line has a blank between "punti:" and the number; the host's line has none. The
// scoreboard's sign blank is dropped, so " 15" prints as 15, and a minus sign is printed as it
// stands, as in -3.
void TestPlayers::PrintedLines_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("playerScore");
    QTest::addColumn<QString>("hostScore");
    QTest::addColumn<QStringList>("lines");
    // Plain numbers, without the blank the scoreboard keeps for the sign.
    QTest::newRow("a game") << "Ada"
                            << " 15"
                            << " 120" << QStringList{"Ada punti: 15", "Zubbo lo gnomo punti:120"};
    QTest::newRow("noughts") << "bimbo"
                             << "0"
                             << "0" << QStringList{"bimbo punti: 0", "Zubbo lo gnomo punti:0"};
    QTest::newRow("a name with blanks")
        << " Anna Maria "
        << " 370"
        << " 5" << QStringList{" Anna Maria  punti: 370", "Zubbo lo gnomo punti:5"};
    QTest::newRow("below nought") << "Ada"
                                  << "-3"
                                  << "-12"
                                  << QStringList{"Ada punti: -3", "Zubbo lo gnomo punti:-12"};
}

void TestPlayers::PrintedLines() {
    QFETCH(QString, name);
    QFETCH(QString, playerScore);
    QFETCH(QString, hostScore);
    QFETCH(QStringList, lines);
    // The name is written straight to PlayerName, without EnterName, so blanks around it reach the
    // printed line unchanged.
    GameRecord record;
    record.SetText(GameField::PlayerName, name);
    record.SetText(GameField::PlayerScore, playerScore);
    record.SetText(GameField::HostScore, hostScore);
    QCOMPARE(ScoreLines(record), lines);
}

QTEST_GUILESS_MAIN(TestPlayers)
#include "test_players.moc"
