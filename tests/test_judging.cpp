/*
 * Tests the judging of one answer and the course of a whole game through GameRecord. JudgeAnswer
 * turns the chosen answer number and the attempt field into an Outcome without writing anything.
 * OutcomePoints gives the points for that outcome at that attempt, and SettleOutcome replays what
 * the outcome screens then do to the record. OpenQuestion, with a FakeQuestionView, presents
 * entries and advances the counter, so the tests can walk retries, scores and topic ends from
 * StartNewGame to the final screen. The succession table is checked to send each outcome to its
 * own screen.
 */
#include <QSignalSpy>
#include <QTest>

#include "AnswerKey.h"
#include "FakeQuestionView.h"
#include "GameRecord.h"
#include "Judging.h"
#include "QuestionBank.h"
#include "Succession.h"

// Registers Outcome with Qt's meta-type system, so it can be a QTest data column read back with
// QFETCH.
Q_DECLARE_METATYPE(Outcome)

namespace {

// What the outcome screens do with the record between a click and the next
// question: the opening step, then OK.
void SettleOutcome(GameRecord& record, Outcome outcome) {
    // The switch only sorts the outcomes. Retry and missed finish inside it, and the two outcomes
    // that pay fall through to the award below.
    switch (outcome) {
        case Outcome::Retry:
            // PrepareRetry sets the attempt to 2 and puts the counter back, and no points are
            // given.
            PrepareRetry(record);
            return;
        case Outcome::Missed:
            // A missed answer only resets the attempt, and nothing is added.
            ResetAttempt(record);
            return;
        case Outcome::HalfRight:
        case Outcome::Right:
            break;
    }
    // The points are read from the attempt before ResetAttempt sets it back to 1. Read afterwards,
    // a second-attempt answer would be paid at first-attempt rates: 5 and 10 instead of 3 and 7.
    const Points points = OutcomePoints(outcome, record.ReadNumber(GameField::NameOrAttempt));
    // The points become the texts that the screen boxes show, and those texts, not the numbers,
    // are what AddOutcomePoints adds.
    const QString playerBox = NumberForm(points.player);
    const QString hostBox = NumberForm(points.host);
    ResetAttempt(record);
    // Only a half-right answer pays the host. A right one passes only the player's box, so
    // HostScore is not written.
    if (outcome == Outcome::HalfRight) {
        AddOutcomePoints(record, playerBox, hostBox);
    } else {
        AddOutcomePoints(record, playerBox);
    }
}

// A name goes into NameOrAttempt first because StartNewGame copies it to PlayerName and then
// overwrites NameOrAttempt with the attempt " 1".
void StartGame(GameRecord& record, int firstEntry) {
    record.SetText(GameField::NameOrAttempt, QStringLiteral("Anna"));
    record.StartNewGame(firstEntry);
}

// Turns the spy's recorded FieldChanged calls into field names, in order, so the order of writes
// compares as a string list.
QStringList FieldNames(const QSignalSpy& spy) {
    QStringList names;
    for (const QList<QVariant>& call : spy) {
        // FieldName gives Latin-1 text, and it is converted so the list compares with
        // QStringLiteral names.
        names.append(QString::fromLatin1(GameRecord::FieldName(call.at(0).value<GameField>())));
    }
    return names;
}

}  // namespace

class TestJudging : public QObject {
    Q_OBJECT

private slots:
    void Judge_data();
    void Judge();
    void AddingShownPoints_data();
    void AddingShownPoints();
    void OutcomeScreens_data();
    void OutcomeScreens();
    void AttemptOverOneQuestion();
    void PreparingARetry_data();
    void PreparingARetry();
    void WholeGame_data();
    void WholeGame();
};

// Each row gives the answer key, the attempt text and the chosen answer, then the outcome and the
// player and host points. On a first attempt, good pays 5 and 10 and best pays 10 and 0. On any
// other attempt they pay 3 and 7, and 7 and 0. A wrong answer is a retry only on a first attempt
// and missed otherwise.
void TestJudging::Judge_data() {
    QTest::addColumn<QString>("good");
    QTest::addColumn<QString>("best");
    QTest::addColumn<QString>("attempt");
    QTest::addColumn<int>("answer");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("host");

    const auto half = Outcome::HalfRight;
    const auto right = Outcome::Right;
    const auto retry = Outcome::Retry;
    const auto missed = Outcome::Missed;

    QTest::newRow("first attempt, good") << "2"
                                         << "3"
                                         << " 1" << 2 << half << 5 << 10;
    QTest::newRow("first attempt, best") << "2"
                                         << "3"
                                         << " 1" << 3 << right << 10 << 0;
    QTest::newRow("first attempt, wrong") << "2"
                                          << "3"
                                          << " 1" << 1 << retry << 0 << 0;
    QTest::newRow("second attempt, good") << "2"
                                          << "3"
                                          << " 2" << 2 << half << 3 << 7;
    QTest::newRow("second attempt, best") << "2"
                                          << "3"
                                          << " 2" << 3 << right << 7 << 0;
    QTest::newRow("second attempt, wrong") << "2"
                                           << "3"
                                           << " 2" << 1 << missed << 0 << 0;
    QTest::newRow("best is answer 1") << "3"
                                      << "1"
                                      << " 1" << 1 << right << 10 << 0;
    QTest::newRow("good is answer 1") << "1"
                                      << "2"
                                      << " 2" << 1 << half << 3 << 7;

    // Attempt texts: only one that reads exactly 1 is a first attempt.
    QTest::newRow("attempt \"1\", wrong") << "2"
                                          << "3"
                                          << "1" << 1 << retry << 0 << 0;
    QTest::newRow("attempt \"1\", good") << "2"
                                         << "3"
                                         << "1" << 2 << half << 5 << 10;
    // An empty attempt reads as 0, so it counts as a later attempt: wrong is missed and good pays
    // 3 and 7.
    QTest::newRow("attempt empty, wrong") << "2"
                                          << "3"
                                          << "" << 1 << missed << 0 << 0;
    QTest::newRow("attempt empty, good") << "2"
                                         << "3"
                                         << "" << 2 << half << 3 << 7;
    QTest::newRow("attempt empty, best") << "2"
                                         << "3"
                                         << "" << 3 << right << 7 << 0;
    // A name left in the field also reads as 0, so a wrong answer ends the question at once.
    QTest::newRow("attempt is a name") << "2"
                                       << "3"
                                       << "Anna" << 1 << missed << 0 << 0;

    // The good answer is tested first.
    QTest::newRow("good equals best") << "1"
                                      << "1"
                                      << " 1" << 1 << half << 5 << 10;

    // An empty key matches no answer.
    QTest::newRow("no key, first attempt, 1") << ""
                                              << ""
                                              << " 1" << 1 << retry << 0 << 0;
    // These three first-attempt rows show that no chosen number matches an empty key, so each one
    // is a retry.
    QTest::newRow("no key, first attempt, 2") << ""
                                              << ""
                                              << " 1" << 2 << retry << 0 << 0;
    QTest::newRow("no key, first attempt, 3") << ""
                                              << ""
                                              << " 1" << 3 << retry << 0 << 0;
    // On a second attempt the same mismatch is missed.
    QTest::newRow("no key, second attempt") << ""
                                            << ""
                                            << " 2" << 2 << missed << 0 << 0;
}

void TestJudging::Judge() {
    QFETCH(QString, good);
    QFETCH(QString, best);
    QFETCH(QString, attempt);
    QFETCH(int, answer);
    QFETCH(Outcome, outcome);
    QFETCH(int, player);
    QFETCH(int, host);

    GameRecord record;
    record.SetText(GameField::GoodAnswer, good);
    record.SetText(GameField::BestAnswer, best);
    record.SetText(GameField::NameOrAttempt, attempt);
    QSignalSpy writes(&record, &GameRecord::FieldChanged);

    // The spy must see no writes. JudgeAnswer only reads the record and leaves every change to the
    // outcome screens.
    QCOMPARE(JudgeAnswer(record, answer), outcome);
    QCOMPARE(writes.count(), 0);

    // Points come from the attempt as stored, the same way SettleOutcome gets them.
    const Points points = OutcomePoints(outcome, record.ReadNumber(GameField::NameOrAttempt));
    QCOMPARE(points.player, player);
    QCOMPARE(points.host, host);
}

// Rows give both scores before, the box texts passed in and both scores after. A null host box
// means the two-argument call, which must leave HostScore unwritten.
void TestJudging::AddingShownPoints_data() {
    QTest::addColumn<QString>("playerScore");
    QTest::addColumn<QString>("hostScore");
    QTest::addColumn<QString>("playerBox");
    QTest::addColumn<QString>("hostBox");  // null: the right screen, no host box
    QTest::addColumn<QString>("playerAfter");
    QTest::addColumn<QString>("hostAfter");

    QTest::newRow("half-right, first award") << "0"
                                             << "0"
                                             << " 5"
                                             << " 10"
                                             << " 5"
                                             << " 10";
    QTest::newRow("half-right, second attempt") << " 20"
                                                << " 30"
                                                << " 3"
                                                << " 7"
                                                << " 23"
                                                << " 37";
    QTest::newRow("right, host untouched") << "0"
                                           << "0"
                                           << " 10" << QString() << " 10"
                                           << "0";
    // A right answer on top of 360 reaches 370, the score of an all-best gnome game, and the
    // host's 15 is untouched.
    QTest::newRow("right, to the top score") << " 360"
                                             << " 15"
                                             << " 10" << QString() << " 370"
                                             << " 15";
    // Box texts are read as numbers, so "5" adds like " 5": 10 plus 5 gives " 15", and 10 plus 10
    // gives " 20".
    QTest::newRow("box texts without a blank") << " 10"
                                               << " 10"
                                               << "5"
                                               << "10"
                                               << " 15"
                                               << " 20";
}

void TestJudging::AddingShownPoints() {
    QFETCH(QString, playerScore);
    QFETCH(QString, hostScore);
    QFETCH(QString, playerBox);
    QFETCH(QString, hostBox);
    QFETCH(QString, playerAfter);
    QFETCH(QString, hostAfter);

    GameRecord record;
    record.SetText(GameField::PlayerScore, playerScore);
    record.SetText(GameField::HostScore, hostScore);
    QSignalSpy writes(&record, &GameRecord::FieldChanged);

    // PlayerScore is written first. HostScore follows only when a host box is given, and no other
    // field is written.
    QStringList order = {QStringLiteral("PlayerScore")};
    if (hostBox.isNull()) {
        AddOutcomePoints(record, playerBox);
    } else {
        AddOutcomePoints(record, playerBox, hostBox);
        order.append(QStringLiteral("HostScore"));
    }

    QCOMPARE(record.Text(GameField::PlayerScore), playerAfter);
    QCOMPARE(record.Text(GameField::HostScore), hostAfter);
    QCOMPARE(FieldNames(writes), order);
}

// Each outcome must lead from the question screen to its own screen by closing the question screen
// and then opening that one. The form name of the target screen is pinned too.
void TestJudging::OutcomeScreens_data() {
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<QString>("form");
    QTest::newRow("retry") << Outcome::Retry << ScreenId::Retry << "UserForm5";
    QTest::newRow("half-right") << Outcome::HalfRight << ScreenId::HalfRight << "UserForm6";
    QTest::newRow("right") << Outcome::Right << ScreenId::Right << "UserForm7";
    QTest::newRow("missed") << Outcome::Missed << ScreenId::Missed << "UserForm8";
}

void TestJudging::OutcomeScreens() {
    QFETCH(Outcome, outcome);
    QFETCH(ScreenId, screen);
    QFETCH(QString, form);
    // The answer's event, looked up in the succession from the question screen.
    const ScreenMove* move = FindMove(ScreenId::Question, AnswerEvent(outcome));
    // A null move means the succession has no entry for that event, and QVERIFY ends the test
    // before it is dereferenced.
    QVERIFY(move != nullptr);
    QCOMPARE(move->step, ScreenStep::CloseThenOpen);
    QCOMPARE(move->to, screen);
    QCOMPARE(FormName(move->to), form);
}

// Follows the attempt field over three entries. A retry keeps the entry and sets the attempt to 2,
// and a good answer on the second attempt pays 3 and 7 and resets it. Two wrong answers move on to
// the next entry with nothing paid.
void TestJudging::AttemptOverOneQuestion() {
    GameRecord record;
    FakeQuestionView view;
    StartGame(record, kFirstGnomeEntry);
    QCOMPARE(record.Text(GameField::NameOrAttempt), QStringLiteral(" 1"));

    // Entry 1, wrong: retry, the attempt becomes 2 and entry 1 comes again.
    QCOMPARE(OpenQuestion(record, view), QuestionStep::Presented);
    // AnswerNumber uses the record to turn the wrong kind of answer into a number for this entry
    // before judging.
    const Outcome first = JudgeAnswer(record, AnswerNumber(record, Answer::Wrong));
    QCOMPARE(first, Outcome::Retry);
    // Judging leaves the attempt at " 1". Only PrepareRetry, inside SettleOutcome, turns it to "
    // 2".
    QCOMPARE(record.Text(GameField::NameOrAttempt), QStringLiteral(" 1"));
    SettleOutcome(record, first);
    QCOMPARE(record.Text(GameField::NameOrAttempt), QStringLiteral(" 2"));
    // The counter is back at " 1", so the next OpenQuestion presents entry 1 again.
    QCOMPARE(record.Text(GameField::QuestionCounter), QStringLiteral(" 1"));
    QCOMPARE(record.Text(GameField::PlayerScore), QStringLiteral("0"));

    QCOMPARE(OpenQuestion(record, view), QuestionStep::Presented);
    QCOMPARE(CurrentEntry(record), 1);
    // Presenting the retry keeps the attempt at 2, so the next judgement is made as a second
    // attempt.
    QCOMPARE(record.Text(GameField::NameOrAttempt), QStringLiteral(" 2"));

    // Good on the second attempt: 3 and 7, and back to a first attempt.
    const Outcome second = JudgeAnswer(record, AnswerNumber(record, Answer::Good));
    QCOMPARE(second, Outcome::HalfRight);
    SettleOutcome(record, second);
    QCOMPARE(record.Text(GameField::NameOrAttempt), QStringLiteral(" 1"));
    QCOMPARE(record.Text(GameField::PlayerScore), QStringLiteral(" 3"));
    QCOMPARE(record.Text(GameField::HostScore), QStringLiteral(" 7"));

    // Entry 2, wrong twice: missed, nothing awarded, on to entry 3.
    QCOMPARE(OpenQuestion(record, view), QuestionStep::Presented);
    QCOMPARE(CurrentEntry(record), 2);
    // The first wrong answer on entry 2 is a retry and is settled at once. The second, below, is
    // missed.
    SettleOutcome(record, JudgeAnswer(record, AnswerNumber(record, Answer::Wrong)));
    QCOMPARE(OpenQuestion(record, view), QuestionStep::Presented);
    QCOMPARE(CurrentEntry(record), 2);
    const Outcome missed = JudgeAnswer(record, AnswerNumber(record, Answer::Wrong));
    QCOMPARE(missed, Outcome::Missed);
    SettleOutcome(record, missed);
    QCOMPARE(record.Text(GameField::NameOrAttempt), QStringLiteral(" 1"));
    QCOMPARE(record.Text(GameField::PlayerScore), QStringLiteral(" 3"));
    QCOMPARE(record.Text(GameField::HostScore), QStringLiteral(" 7"));
    QCOMPARE(OpenQuestion(record, view), QuestionStep::Presented);
    QCOMPARE(CurrentEntry(record), 3);
}

// Rows give an entry and the counter text that OpenQuestion leaves after presenting it. That is
// usually the next entry, but entries 37 and 49 each end their topic and leave " 50".
void TestJudging::PreparingARetry_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("counterAfterPresenting");
    QTest::newRow("entry 1") << 1 << " 2";
    QTest::newRow("entry 36") << 36 << " 37";
    QTest::newRow("entry 37, which ends its topic") << 37 << " 50";
    QTest::newRow("entry 49") << 49 << " 50";
}

void TestJudging::PreparingARetry() {
    QFETCH(int, entry);
    QFETCH(QString, counterAfterPresenting);

    GameRecord record;
    FakeQuestionView view;
    StartGame(record, kFirstGnomeEntry);
    // The counter is set directly, so any entry can be presented without playing up to it.
    record.WriteNumber(GameField::QuestionCounter, entry);
    QCOMPARE(OpenQuestion(record, view), QuestionStep::Presented);
    QCOMPARE(record.Text(GameField::QuestionCounter), counterAfterPresenting);

    PrepareRetry(record);
    QCOMPARE(record.Text(GameField::NameOrAttempt), QStringLiteral(" 2"));
    // PrepareRetry writes the entry back in WriteNumber form, undoing OpenQuestion's advance. This
    // also holds for an entry that jumped the counter to " 50".
    QCOMPARE(record.Text(GameField::QuestionCounter), NumberForm(entry));

    // The same entry comes again and leaves the counter as the first time.
    QCOMPARE(OpenQuestion(record, view), QuestionStep::Presented);
    QCOMPARE(CurrentEntry(record), entry);
    QCOMPARE(record.Text(GameField::QuestionCounter), counterAfterPresenting);
}

// Rows give the first entry, the answer chosen every time, the entries expected and the final
// scores. Gnome entries run from 1 to 37 and forest entries from 38 to 49. All best pays 37 times
// 10, which is 370. All good on the 12 forest entries pays 60 and 120. All wrong presents each
// entry twice and pays nothing.
void TestJudging::WholeGame_data() {
    QTest::addColumn<int>("firstEntry");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QList<int>>("entries");
    QTest::addColumn<QString>("playerScore");
    QTest::addColumn<QString>("hostScore");

    QList<int> gnome;
    QList<int> gnomeTwice;
    for (int n = 1; n <= 37; ++n) {
        gnome << n;
        gnomeTwice << n << n;
    }
    QList<int> forest;
    QList<int> forestTwice;
    for (int n = 38; n <= 49; ++n) {
        forest << n;
        forestTwice << n << n;
    }
    // The choice is kept in the table as an int and cast back to Answer in WholeGame.
    const int best = static_cast<int>(Answer::Best);
    const int good = static_cast<int>(Answer::Good);
    const int wrong = static_cast<int>(Answer::Wrong);

    QTest::newRow("gnomes, all best") << 1 << best << gnome << " 370"
                                      << "0";
    QTest::newRow("gnomes, all wrong") << 1 << wrong << gnomeTwice << "0"
                                       << "0";
    QTest::newRow("forest, all good") << 38 << good << forest << " 60"
                                      << " 120";
    QTest::newRow("forest, all wrong") << 38 << wrong << forestTwice << "0"
                                       << "0";
}

void TestJudging::WholeGame() {
    QFETCH(int, firstEntry);
    QFETCH(int, choice);
    QFETCH(QList<int>, entries);
    QFETCH(QString, playerScore);
    QFETCH(QString, hostScore);

    GameRecord record;
    FakeQuestionView view;
    StartGame(record, firstEntry);

    QList<int> presented;
    // More openings than any game can take: a counter that never reaches the
    // end shows up as a failed comparison, not as a hang.
    for (int opening = 0; opening < 2 * kQuestionBankSize + 2; ++opening) {
        // ShowFinal ends the loop before an entry is read, so only entries actually presented are
        // recorded.
        if (OpenQuestion(record, view) == QuestionStep::ShowFinal) {
            break;
        }
        presented.append(CurrentEntry(record));
        const Outcome outcome =
            JudgeAnswer(record, AnswerNumber(record, static_cast<Answer>(choice)));
        SettleOutcome(record, outcome);
    }

    QCOMPARE(presented, entries);
    QCOMPARE(record.Text(GameField::PlayerScore), playerScore);
    QCOMPARE(record.Text(GameField::HostScore), hostScore);
    // Whatever the topic or the answers, a finished game leaves the counter at " 50" and the
    // attempt back at " 1".
    QCOMPARE(record.Text(GameField::QuestionCounter), QStringLiteral(" 50"));
    QCOMPARE(record.Text(GameField::NameOrAttempt), QStringLiteral(" 1"));
}

// Runs the tests with a QCoreApplication, so no window system is needed.
QTEST_GUILESS_MAIN(TestJudging)
#include "test_judging.moc"
