/*
 * Unit tests for GameRecord, the store of numbered text fields that the game reads and writes as
 * numbers. They pin how ReadNumber parses and rounds text into a saturating 16-bit range, and how
 * WriteNumber formats a value. They also check which fields StartNewGame and ClearScoreboard
 * touch, how AddToScore accumulates, and that FieldChanged fires once per real change, in write
 * order. Each data-driven test pairs a _data function that adds rows with a body that fetches one
 * row and checks it.
 */
#include <QSignalSpy>
#include <QTest>

#include "GameRecord.h"

class TestGameRecord : public QObject {
    Q_OBJECT

private slots:
    void ReadNumberOfText_data();
    void ReadNumberOfText();
    void WriteNumberThenReadBack_data();
    void WriteNumberThenReadBack();
    void StartNewGameWritesInOrder();
    void StartNewGameOverAnOldScoreboard();
    void ClearScoreboardKeepsWorkingFields();
    void AddToScore_data();
    void AddToScore();
    void EveryChangeIsHeard();
};

void TestGameRecord::ReadNumberOfText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    // What the game itself writes.
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("plain zero") << "0" << 0;
    QTest::newRow("leading space") << " 15" << 15;
    QTest::newRow("plain counter") << "38" << 38;
    QTest::newRow("end mark") << " 50" << 50;
    QTest::newRow("answer number") << "3" << 3;
    QTest::newRow("top score") << " 370" << 370;
    // Blanks are ignored wherever they stand.
    QTest::newRow("tab and newline") << "\t\n 7" << 7;
    QTest::newRow("blank inside digits") << " 1 5" << 15;
    QTest::newRow("blank after sign") << "- 4" << -4;
    // Reading stops at the first character that cannot continue the number.
    QTest::newRow("trailing text") << "12abc" << 12;
    QTest::newRow("no digits") << "bimbo" << 0;
    QTest::newRow("sign alone") << "-" << 0;
    // Only one sign is taken. After the plus, the minus cannot continue the number, so no digits
    // are read and the result is 0.
    QTest::newRow("second sign stops") << "+-3" << 0;
    // The second point ends reading, which leaves 1.2, and that rounds to 1.
    QTest::newRow("second point stops") << "1.2.9" << 1;
    QTest::newRow("name of digits is still a number here") << "007" << 7;
    QTest::newRow("negative") << "-12" << -12;
    QTest::newRow("plus sign") << "+12" << 12;
    // Rounding: to the nearest integer, halves to the even one.
    QTest::newRow("half to even down") << "2.5" << 2;
    QTest::newRow("half to even up") << "3.5" << 4;
    QTest::newRow("half of zero") << "0.5" << 0;
    // Any excess over the half rounds up. So 2.5001 gives 3, while 2.5 goes to the even 2.
    QTest::newRow("just over half") << "2.5001" << 3;
    QTest::newRow("under half") << "2.4999" << 2;
    QTest::newRow("negative half to even") << "-2.5" << -2;
    QTest::newRow("negative half up") << "-3.5" << -4;
    // A number may begin at the point, so .6 rounds to 1. A point with no digits at all reads as
    // 0.
    QTest::newRow("fraction only") << ".6" << 1;
    QTest::newRow("point alone") << "." << 0;
    // The 16-bit range holds at its ends; beyond it the value saturates.
    QTest::newRow("max") << "32767" << 32767;
    QTest::newRow("min") << "-32768" << -32768;
    QTest::newRow("above max") << "32768" << 32767;
    // Half to even would take 32767.5 to 32768, and the row expects the clamp to hold it at 32767.
    QTest::newRow("rounds above max") << "32767.5" << 32767;
    QTest::newRow("below min") << "-40000" << -32768;
    // A hundred thousand nines must saturate rather than overflow. The fraction row must keep its
    // integer part, so 1.999… rounds up to 2.
    QTest::newRow("huge") << QString(100000, u'9') << 32767;
    QTest::newRow("huge fraction") << "1." + QString(100000, u'9') << 2;
    // Other digits than ASCII are not digits.
    QTest::newRow("arabic-indic digit") << QString::fromUtf8("\u0663") << 0;
}

void TestGameRecord::ReadNumberOfText() {
    QFETCH(QString, text);
    QFETCH(int, value);
    // The result is widened to int before comparing, so the rows hold whatever integer type
    // ReadNumber returns.
    QCOMPARE(int(ReadNumber(text)), value);
}

// Rows give a value and the exact text WriteNumber must store. A non-negative value gets one
// leading blank where a negative one has its minus sign.
void TestGameRecord::WriteNumberThenReadBack_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("one") << 1 << " 1";
    QTest::newRow("ten") << 10 << " 10";
    QTest::newRow("fifty") << 50 << " 50";
    QTest::newRow("zero") << 0 << " 0";
    QTest::newRow("negative") << -7 << "-7";
    QTest::newRow("max") << 32767 << " 32767";
    QTest::newRow("min") << -32768 << "-32768";
}

void TestGameRecord::WriteNumberThenReadBack() {
    QFETCH(int, value);
    QFETCH(QString, text);
    GameRecord record;
    // QuestionCounter stands in for any numeric field here. The stored text must match exactly,
    // and reading it back must return the value, at both ends of the range.
    record.WriteNumber(GameField::QuestionCounter, value);
    QCOMPARE(record.Text(GameField::QuestionCounter), text);
    QCOMPARE(int(record.ReadNumber(GameField::QuestionCounter)), value);
}

// Fields that StartNewGame should not write are first given texts of their own, so any change to
// them would show.
void TestGameRecord::StartNewGameWritesInOrder() {
    GameRecord record;
    record.SetText(GameField::NameOrAttempt, "  Niccolò ");
    record.SetText(GameField::GoodAnswer, "2");
    record.SetText(GameField::BestAnswer, "3");
    record.SetText(GameField::MessageText, "Felice di conoscerti ");

    // The spy starts after the setup writes, so it records only what StartNewGame emits.
    QSignalSpy spy(&record, &GameRecord::FieldChanged);
    record.StartNewGame(38);

    // Exactly seven changes must arrive in this order. The counter takes the entry without a
    // leading blank, the player name is copied unchanged from NameOrAttempt, and both scores
    // become "0". NameOrAttempt then becomes the attempt " 1".
    const QList<GameField> order{GameField::QuestionCounter, GameField::ScoreHeading,
                                 GameField::PlayerName,      GameField::PlayerScore,
                                 GameField::HostName,        GameField::HostScore,
                                 GameField::NameOrAttempt};
    QCOMPARE(spy.size(), order.size());
    for (int i = 0; i < order.size(); ++i) {
        QCOMPARE(spy.at(i).at(0).value<GameField>(), order.at(i));
    }
    QCOMPARE(record.Text(GameField::QuestionCounter), "38");
    QCOMPARE(record.Text(GameField::ScoreHeading), "PUNTEGGIO");
    QCOMPARE(record.Text(GameField::PlayerName), "  Niccolò ");
    QCOMPARE(record.Text(GameField::PlayerScore), "0");
    QCOMPARE(record.Text(GameField::HostName), "Zubbo lo gnomo");
    QCOMPARE(record.Text(GameField::HostScore), "0");
    QCOMPARE(record.Text(GameField::NameOrAttempt), " 1");
    // These three fields keep their texts and, by the count above, emit no change.
    QCOMPARE(record.Text(GameField::GoodAnswer), "2");
    QCOMPARE(record.Text(GameField::BestAnswer), "3");
    QCOMPARE(record.Text(GameField::MessageText), "Felice di conoscerti ");
}

// A second StartNewGame must clear the scores of the game before and take the new name from
// NameOrAttempt.
void TestGameRecord::StartNewGameOverAnOldScoreboard() {
    GameRecord record;
    record.SetText(GameField::NameOrAttempt, "Ada");
    record.StartNewGame(1);
    record.AddToScore(GameField::PlayerScore, 10);
    record.AddToScore(GameField::HostScore, 7);
    // A new run: the name screen stores the next name, then a topic is chosen.
    record.SetText(GameField::NameOrAttempt, "Bea");
    record.StartNewGame(1);
    QCOMPARE(record.Text(GameField::PlayerName), "Bea");
    QCOMPARE(record.Text(GameField::PlayerScore), "0");
    QCOMPARE(record.Text(GameField::HostScore), "0");
    QCOMPARE(record.Text(GameField::QuestionCounter), "1");
}

void TestGameRecord::ClearScoreboardKeepsWorkingFields() {
    GameRecord record;
    // Fields are numbered from 1 to kGameFieldCount. Each gets its own text, so a field wrongly
    // cleared or wrongly kept is caught.
    for (int i = 1; i <= kGameFieldCount; ++i) {
        record.SetText(static_cast<GameField>(i), QStringLiteral("field %1").arg(i));
    }
    record.ClearScoreboard();
    for (int i = 1; i <= kGameFieldCount; ++i) {
        const auto field = static_cast<GameField>(i);
        // ClearScoreboard must empty fields 1 to 5 and leave every higher field as it was.
        const QString expected = i <= 5 ? QString() : QStringLiteral("field %1").arg(i);
        // The field's name is the failure message, so a failure names the field.
        QVERIFY2(record.Text(field) == expected, GameRecord::FieldName(field));
    }
}

// Rows give a score text, the points to add and the text after. The sum is written with
// WriteNumber's leading blank, an empty score counts as 0, and a sum past 32767 stays at 32767.
void TestGameRecord::AddToScore_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("after");
    QTest::newRow("from the start") << "0" << 10 << " 10";
    QTest::newRow("running total") << " 15" << 7 << " 22";
    QTest::newRow("empty counts as zero") << "" << 3 << " 3";
    QTest::newRow("held at the top of the range") << " 32767" << 10 << " 32767";
}

void TestGameRecord::AddToScore() {
    QFETCH(QString, before);
    QFETCH(int, points);
    QFETCH(QString, after);
    GameRecord record;
    record.SetText(GameField::PlayerScore, before);
    // HostScore is set and then checked again, to show that AddToScore changes only the field it
    // is given.
    record.SetText(GameField::HostScore, "0");
    record.AddToScore(GameField::PlayerScore, points);
    QCOMPARE(record.Text(GameField::PlayerScore), after);
    QCOMPARE(record.Text(GameField::HostScore), "0");
}

// Writing the same text twice must emit once. The signal carries the field first and the new text
// second, so WriteNumber's call is heard with its formatted text " 5".
void TestGameRecord::EveryChangeIsHeard() {
    GameRecord record;
    QSignalSpy spy(&record, &GameRecord::FieldChanged);
    record.SetText(GameField::PlayerName, "Ada");
    record.SetText(GameField::PlayerName, "Ada");  // no change, nothing to hear
    record.WriteNumber(GameField::PlayerScore, 5);
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(0).at(0).value<GameField>(), GameField::PlayerName);
    QCOMPARE(spy.at(0).at(1).toString(), "Ada");
    QCOMPARE(spy.at(1).at(1).toString(), " 5");
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestGameRecord)
#include "test_game_record.moc"
