/*
 * Plays the game through its screens as a child would, with clicks, typed keys and Return, and
 * checks what each step leaves behind: the screen on top, label texts, window titles and the
 * fields of the game record. The helpers start a game on a chosen topic, pick an answer of a given
 * kind, press the top screen's first button, and measure whether label texts fit their boxes.
 * Data-driven tests pair each `_data` slot with a test of the same name that fetches the columns
 * by name. The tests only touch the game through the driver and the record.
 */
#include <QPushButton>

#include "QuestionBank.h"
#include "ScreenDriver.h"
#include "WidgetTestMain.h"

namespace {

using Ids = QList<ScreenId>;

// From the title screen to the first question, as a child would get there.
void StartGame(ScreenDriver& driver, const QString& name, bool forest) {
    // The name goes in as typed keys plus Return, so it takes the same path as keyboard input
    // instead of being written into the record.
    QVERIFY(ScreenDriver::Click(ScreenId::Title, "Image1"));
    ScreenDriver::Type(name);
    ScreenDriver::Key(Qt::Key_Return);
    QVERIFY(ScreenDriver::Click(ScreenId::Invitation, "CommandButton1"));
    // CommandButton2 picks the forest topic, whose entries the tests expect to be 38 to 49;
    // CommandButton1 picks the gnome topic, entries 1 to 37.
    QVERIFY(ScreenDriver::Click(ScreenId::Topic, forest ? "CommandButton2" : "CommandButton1"));
    QCOMPARE(driver.Top(), ScreenId::Question);
}

// The clicked label is one past the number NumberOf gives for the entry on show; Label1 holds the
// question text, so the answers sit on the labels after it.
void Choose(ScreenDriver& driver, Answer kind) {
    const int number = driver.NumberOf(kind);
    QVERIFY(ScreenDriver::Click(ScreenId::Question, QStringLiteral("Label%1").arg(number + 1)));
}

// Presses CommandButton1 of whatever screen is on top; on the question screen that same button
// ends the game, so the tests call this only once an outcome, retry or final screen is up.
void PressOk(ScreenDriver& driver) {
    QVERIFY(ScreenDriver::Click(driver.Top(), "CommandButton1"));
}

// An empty title when the screen has no window makes a comparison fail instead of dereferencing
// null.
QString TitleOf(ScreenId id) {
    QWidget* window = ScreenDriver::Window(id);
    return window == nullptr ? QString() : window->windowTitle();
}

// The player's score text first, then the host's, exactly as the record holds them: " 370" with a
// leading space, "0" for zero, and empty once the scoreboard has been cleared.
QStringList Scores(GameRecord& record) {
    return {record.Text(GameField::PlayerScore), record.Text(GameField::HostScore)};
}

// Empty when the named labels of the screen on top show their whole texts in
// their boxes, in the font they really have; else what is cut off. A label cuts
// off what does not fit, so a text too long for its box is lost to the child.
QString CutTexts(ScreenId id, const QStringList& labels) {
    QStringList cut;
    for (const QString& name : labels) {
        // A missing control, or one that is not a QLabel, counts as a fault instead of being
        // skipped, so a renamed label cannot pass unnoticed.
        auto* label = qobject_cast<QLabel*>(ScreenDriver::Control(id, name));
        if (label == nullptr) {
            cut << QStringLiteral("no label %1").arg(name);
            continue;
        }
        // A wrapping label needs its current width and the height heightForWidth gives for it; a
        // single-line label needs its sizeHint in both directions.
        const QSize needed = label->wordWrap()
                                 ? QSize(label->width(), label->heightForWidth(label->width()))
                                 : label->sizeHint();
        // For example, a 200 x 30 label whose one-line text needs 240 x 20 is reported, because
        // 240 > 200 even though the height fits.
        if (needed.width() > label->width() || needed.height() > label->height()) {
            cut << QStringLiteral("%1 %2: \"%3\" needs %4 x %5 px, has %6 x %7")
                       .arg(FormName(id), name, label->text())
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(label->width())
                       .arg(label->height());
        }
    }
    // With nothing cut off the join is empty, which is what callers test with isEmpty.
    return cut.join(QStringLiteral("; "));
}

}  // namespace

// Lets QList<Answer> serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Answer)

class TestGamePlay : public QObject {
    Q_OBJECT

private slots:
    void GnomeGameAllBest();
    void ForestGameAsksOnlyItsEntries();
    void OneQuestion_data();
    void OneQuestion();
    void LastGnomeEntryIsAskedAgain();
    void ReviewKeepsTheOutcome();
    void LeavingAGame_data();
    void LeavingAGame();
    void FinalScreenNamesTheWinner_data();
    void FinalScreenNamesTheWinner();
    void FinalOkEmptiesTheScoreboard();
    void EveryEntryFitsItsScreens_data();
    void EveryEntryFitsItsScreens();
};

// Each best answer adds 10 to the player and nothing to the host, so after entry n the player has
// 10n and after all 37 entries 370.
void TestGamePlay::GnomeGameAllBest() {
    ScreenDriver driver;
    StartGame(driver, "Ada", false);
    QCOMPARE(Scores(driver.Record()), QStringList({"0", "0"}));
    for (int entry = 1; entry <= 37; ++entry) {
        QCOMPARE(driver.Top(), ScreenId::Question);
        QCOMPARE(driver.Record().PresentedEntry(), entry);
        QCOMPARE(TitleOf(ScreenId::Question), EntryAt(entry).SectionTitle);
        QCOMPARE(ScreenDriver::Text(ScreenId::Question, "Label1"), EntryAt(entry).QuestionText);
        Choose(driver, Answer::Best);
        QCOMPARE(driver.Top(), ScreenId::Right);
        QCOMPARE(ScreenDriver::Text(ScreenId::Right, "Label1"), "Ada");
        // The points box on the right-answer screen keeps the record's form, with a leading space.
        QCOMPARE(ScreenDriver::Text(ScreenId::Right, "Label4"), " 10");
        PressOk(driver);
        // Checked after OK, since the score is only compared once the outcome screen has been
        // dismissed.
        QCOMPARE(driver.Record().Text(GameField::PlayerScore), NumberForm(10 * entry));
    }
    // After entry 37 the final screen opens at once: no question waits.
    QCOMPARE(driver.Open(), Ids({ScreenId::Title, ScreenId::Final}));
    QCOMPARE(TitleOf(ScreenId::Final), "Fine gioco");
    QCOMPARE(ScreenDriver::Text(ScreenId::Final, "Label3"), "Ada");
    // The final screen shows "370" without the leading space the record keeps (" 370" on the next
    // lines).
    QCOMPARE(ScreenDriver::Text(ScreenId::Final, "Label5"), "370");
    QCOMPARE(ScreenDriver::Text(ScreenId::Final, "Label7"), "Zubbo lo gnomo");
    QCOMPARE(ScreenDriver::Text(ScreenId::Final, "Label9"), "0");
    QCOMPARE(Scores(driver.Record()), QStringList({" 370", "0"}));
    // The title screen's Label3 mirrors the player's score once the game is over.
    QCOMPARE(ScreenDriver::Text(ScreenId::Title, "Label3"), " 370");
    // Every screen of the game is gone; only the title and the final screen exist.
    QCOMPARE(ScreenDriver::ScreenWidgetsAlive(), 2);
}

// A good answer gives the player 5 and the host 10, so twelve forest entries end at 60 to 120 and
// the host is named first on the final screen.
void TestGamePlay::ForestGameAsksOnlyItsEntries() {
    ScreenDriver driver;
    StartGame(driver, "Bea", true);
    QList<int> asked;
    while (driver.Top() == ScreenId::Question) {
        asked << driver.Record().PresentedEntry();
        QCOMPARE(TitleOf(ScreenId::Question), "Il mondo del bosco");
        Choose(driver, Answer::Good);
        QCOMPARE(driver.Top(), ScreenId::HalfRight);
        // The half-right screen shows the record's message text, which the fit test treats as the
        // host's answer.
        QCOMPARE(ScreenDriver::Text(ScreenId::HalfRight, "Label9"),
                 driver.Record().Text(GameField::MessageText));
        PressOk(driver);
    }
    // Twelve entries asked in order, with no gnome entry among them.
    QCOMPARE(asked, QList<int>({38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49}));
    QCOMPARE(driver.Top(), ScreenId::Final);
    QCOMPARE(Scores(driver.Record()), QStringList({" 60", " 120"}));
    QCOMPARE(ScreenDriver::Text(ScreenId::Final, "Label3"), "Zubbo lo gnomo");
    QCOMPARE(ScreenDriver::Text(ScreenId::Final, "Label5"), "120");
    QCOMPARE(ScreenDriver::Text(ScreenId::Final, "Label7"), "Bea");
    QCOMPARE(ScreenDriver::Text(ScreenId::Final, "Label9"), "60");
}

void TestGamePlay::OneQuestion_data() {
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<Ids>("screens");
    QTest::addColumn<QString>("playerBox");
    QTest::addColumn<QString>("hostBox");
    QTest::addColumn<QStringList>("scores");
    QTest::addColumn<int>("nextEntry");

    using A = Answer;
    using S = ScreenId;
    // Points per outcome, player then host: good 5/10, best 10/0, good after a miss 3/7, best
    // after a miss 7/0, two misses 0/0. Every row moves on to entry 2.
    QTest::newRow("good") << QList<A>{A::Good} << Ids{S::HalfRight} << " 5"
                          << " 10" << QStringList{" 5", " 10"} << 2;
    QTest::newRow("best") << QList<A>{A::Best} << Ids{S::Right} << " 10"
                          << "0" << QStringList{" 10", "0"} << 2;
    QTest::newRow("wrong, then good")
        << QList<A>{A::Wrong, A::Good} << Ids{S::Retry, S::HalfRight} << " 3"
        << " 7" << QStringList{" 3", " 7"} << 2;
    QTest::newRow("wrong, then best")
        << QList<A>{A::Wrong, A::Best} << Ids{S::Retry, S::Right} << " 7"
        << "0" << QStringList{" 7", "0"} << 2;
    // The box columns stay empty here because the missed screen's points boxes are never read.
    QTest::newRow("wrong twice") << QList<A>{A::Wrong, A::Wrong} << Ids{S::Retry, S::Missed}
                                 << QString() << QString() << QStringList{"0", "0"} << 2;
}

void TestGamePlay::OneQuestion() {
    QFETCH(QList<Answer>, answers);
    QFETCH(Ids, screens);
    QFETCH(QString, playerBox);
    QFETCH(QString, hostBox);
    QFETCH(QStringList, scores);
    QFETCH(int, nextEntry);

    ScreenDriver driver;
    StartGame(driver, "Ugo", false);
    const QString firstTitle = TitleOf(ScreenId::Question);
    for (int i = 0; i < answers.size(); ++i) {
        Choose(driver, answers.at(i));
        // Only the title and the current outcome screen are open; the question screen is closed
        // while an outcome is shown.
        QCOMPARE(driver.Open(), Ids({ScreenId::Title, screens.at(i)}));
        if (screens.at(i) == ScreenId::Retry) {
            // During play NameOrAttempt holds the attempt number, " 2" on the retry screen.
            QCOMPARE(driver.Record().Text(GameField::NameOrAttempt), " 2");
            PressOk(driver);
            // The same entry again, under the same title.
            QCOMPARE(driver.Record().PresentedEntry(), 1);
            // The retry shows entry 1 again under the same window title.
            QCOMPARE(TitleOf(ScreenId::Question), firstTitle);
        }
    }
    const ScreenId last = screens.constLast();
    if (last == ScreenId::HalfRight || last == ScreenId::Right) {
        QCOMPARE(ScreenDriver::Text(last, "Label4"), playerBox);
        QCOMPARE(ScreenDriver::Text(last, "Label8"), hostBox);
    }
    if (last == ScreenId::Missed) {
        // The missed screen shows entry 1's third answer text.
        QCOMPARE(ScreenDriver::Text(last, "Label3"), EntryAt(1).AnswerTexts[2]);
    }
    // Back to " 1" on the last outcome screen, whichever path led there.
    QCOMPARE(driver.Record().Text(GameField::NameOrAttempt), " 1");
    PressOk(driver);
    QCOMPARE(Scores(driver.Record()), scores);
    QCOMPARE(driver.Top(), ScreenId::Question);
    QCOMPARE(driver.Record().PresentedEntry(), nextEntry);
}

void TestGamePlay::LastGnomeEntryIsAskedAgain() {
    ScreenDriver driver;
    StartGame(driver, "Ada", false);
    // Stops as soon as entry 37 is on show, leaving it unanswered: 36 best answers, 360 points.
    while (driver.Record().PresentedEntry() < 37) {
        Choose(driver, Answer::Best);
        PressOk(driver);
    }
    // The counter already reads " 50" while the last gnome entry is asked; the wrong answer brings
    // it back to " 37" for the retry.
    QCOMPARE(driver.Record().Text(GameField::QuestionCounter), " 50");
    Choose(driver, Answer::Wrong);
    QCOMPARE(driver.Top(), ScreenId::Retry);
    QCOMPARE(driver.Record().Text(GameField::QuestionCounter), " 37");
    PressOk(driver);
    QCOMPARE(driver.Top(), ScreenId::Question);
    QCOMPARE(driver.Record().PresentedEntry(), 37);
    QCOMPARE(TitleOf(ScreenId::Question), "Rapporti con gli altri esseri");
    Choose(driver, Answer::Wrong);
    QCOMPARE(driver.Top(), ScreenId::Missed);
    // The review still knows entry 37, though the counter reads 50.
    QVERIFY(ScreenDriver::Click(ScreenId::Missed, "CommandButton2"));
    // The review still shows entry 37's question, though the counter is back at 50.
    QCOMPARE(ScreenDriver::Text(ScreenId::Review, "Label1"), "I nani giganti:");
    QVERIFY(ScreenDriver::Click(ScreenId::Review, "CommandButton1"));
    PressOk(driver);
    QCOMPARE(driver.Open(), Ids({ScreenId::Title, ScreenId::Final}));
    // The two misses on entry 37 add nothing to 36 x 10.
    QCOMPARE(ScreenDriver::Text(ScreenId::Final, "Label5"), "360");
}

void TestGamePlay::ReviewKeepsTheOutcome() {
    ScreenDriver driver;
    StartGame(driver, "Ada", false);
    // A miss, then a good answer on entry 1: 3 points to the player and 7 to the host, with the
    // attempt back at " 1".
    Choose(driver, Answer::Wrong);
    PressOk(driver);
    Choose(driver, Answer::Good);
    QCOMPARE(driver.Top(), ScreenId::HalfRight);
    QCOMPARE(driver.Record().Text(GameField::NameOrAttempt), " 1");

    QStringList record;
    // Fields are numbered 1 to kGameFieldCount, so the cast takes a snapshot of every field.
    for (int i = 1; i <= kGameFieldCount; ++i) {
        record << driver.Record().Text(static_cast<GameField>(i));
    }
    // The review is opened twice, left once by its button and once by its close box, and both ways
    // must leave the record alone.
    for (bool byCloseBox : {false, true}) {
        QVERIFY(ScreenDriver::Click(ScreenId::HalfRight, "CommandButton2"));
        QCOMPARE(driver.Open(), Ids({ScreenId::Title, ScreenId::HalfRight, ScreenId::Review}));
        QCOMPARE(TitleOf(ScreenId::Review), EntryAt(1).SectionTitle);
        QCOMPARE(ScreenDriver::Text(ScreenId::Review, "Label1"), EntryAt(1).QuestionText);
        for (int answer = 0; answer < 3; ++answer) {
            const QString label = QStringLiteral("Label%1").arg(answer + 2);
            QCOMPARE(ScreenDriver::Text(ScreenId::Review, label), EntryAt(1).AnswerTexts[answer]);
            QVERIFY(ScreenDriver::Click(ScreenId::Review, label));  // does nothing
        }
        // The outcome screen beneath takes no input meanwhile.
        QVERIFY(ScreenDriver::Click(ScreenId::HalfRight, "CommandButton1"));
        QCOMPARE(driver.Top(), ScreenId::Review);
        if (byCloseBox) {
            ScreenDriver::CloseBox(ScreenId::Review);
        } else {
            QVERIFY(ScreenDriver::Click(ScreenId::Review, "CommandButton1"));
        }
        QCOMPARE(driver.Open(), Ids({ScreenId::Title, ScreenId::HalfRight}));
        QCOMPARE(ScreenDriver::Text(ScreenId::HalfRight, "Label4"), " 3");
        QCOMPARE(ScreenDriver::Text(ScreenId::HalfRight, "Label8"), " 7");
        for (int i = 1; i <= kGameFieldCount; ++i) {
            // Every field matches the snapshot, so opening and closing the review never writes to
            // the record.
            QCOMPARE(driver.Record().Text(static_cast<GameField>(i)), record.at(i - 1));
        }
    }
    PressOk(driver);
    QCOMPARE(Scores(driver.Record()), QStringList({" 3", " 7"}));
}

void TestGamePlay::LeavingAGame_data() {
    QTest::addColumn<ScreenId>("where");
    QTest::addColumn<bool>("byCloseBox");
    QTest::addColumn<bool>("scoreboardStays");
    // "Termina gioco" empties the scoreboard; a close box on any screen keeps " 10" to "0".
    QTest::newRow("Termina gioco") << ScreenId::Question << false << false;
    QTest::newRow("Termina gioco at a second attempt") << ScreenId::Retry << false << false;
    QTest::newRow("question close box") << ScreenId::Question << true << true;
    QTest::newRow("retry close box") << ScreenId::Retry << true << true;
    QTest::newRow("right screen close box") << ScreenId::Right << true << true;
    QTest::newRow("half-right screen close box") << ScreenId::HalfRight << true << true;
    QTest::newRow("missed screen close box") << ScreenId::Missed << true << true;
    QTest::newRow("final screen close box") << ScreenId::Final << true << true;
}

void TestGamePlay::LeavingAGame() {
    QFETCH(ScreenId, where);
    QFETCH(bool, byCloseBox);
    QFETCH(bool, scoreboardStays);

    ScreenDriver driver;
    StartGame(driver, "Ada", true);
    Choose(driver, Answer::Best);
    PressOk(driver);  // a scoreboard of " 10" to "0"
    switch (where) {
        case ScreenId::Retry:
            Choose(driver, Answer::Wrong);
            break;
        case ScreenId::Right:
            Choose(driver, Answer::Best);
            break;
        case ScreenId::HalfRight:
            Choose(driver, Answer::Good);
            break;
        case ScreenId::Missed:
            Choose(driver, Answer::Wrong);
            PressOk(driver);
            Choose(driver, Answer::Wrong);
            break;
        // Two misses on every remaining entry reach the final screen while the scores stay at 10
        // to 0.
        case ScreenId::Final:
            while (driver.Top() == ScreenId::Question) {
                Choose(driver, Answer::Wrong);
                PressOk(driver);
                Choose(driver, Answer::Wrong);
                PressOk(driver);
            }
            break;
        default:
            break;
    }
    // OK on the retry screen brings back the question for the second attempt, and "Termina gioco"
    // is pressed there, so the question screen is what must be on top.
    if (!byCloseBox && where == ScreenId::Retry) {
        PressOk(driver);  // "Termina gioco" during the second attempt
        where = ScreenId::Question;
    }
    QCOMPARE(driver.Top(), where);
    // Taken before leaving, to show that leaving writes nothing to the counter.
    const QString counter = driver.Record().Text(GameField::QuestionCounter);
    if (byCloseBox) {
        ScreenDriver::CloseBox(where);
    } else {
        QVERIFY(ScreenDriver::Click(ScreenId::Question, "CommandButton1"));
    }
    QCOMPARE(driver.Open(), Ids{ScreenId::Title});
    // Only the title screen's widget is left alive.
    QCOMPARE(ScreenDriver::ScreenWidgetsAlive(), 1);
    // Whatever the screen wrote on opening stays; nothing is added on the way out.
    QCOMPARE(driver.Record().Text(GameField::QuestionCounter), counter);
    // Title Label3 and the record agree: the old score, or empty after "Termina gioco".
    const QStringList expected = scoreboardStays ? QStringList{" 10", "0"} : QStringList{"", ""};
    QCOMPARE(Scores(driver.Record()), expected);
    QCOMPARE(ScreenDriver::Text(ScreenId::Title, "Label3"), expected.at(0));

    // The next game starts both scores at "0".
    StartGame(driver, "Bea", false);
    QCOMPARE(Scores(driver.Record()), QStringList({"0", "0"}));
    QCOMPARE(driver.Record().PresentedEntry(), 1);
}

void TestGamePlay::FinalScreenNamesTheWinner_data() {
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QStringList>("labels");
    // The labels are winner's name, winner's score, loser's name, loser's score; at a draw the
    // child comes first.
    QTest::newRow("child wins") << " 37"
                                << " 20" << QStringList{"Ada", "37", "Zubbo lo gnomo", "20"};
    QTest::newRow("host wins") << " 20"
                               << " 40" << QStringList{"Zubbo lo gnomo", "40", "Ada", "20"};
    QTest::newRow("a draw goes to the child")
        << "0"
        << "0" << QStringList{"Ada", "0", "Zubbo lo gnomo", "0"};
}

void TestGamePlay::FinalScreenNamesTheWinner() {
    QFETCH(QString, player);
    QFETCH(QString, host);
    QFETCH(QStringList, labels);

    ScreenDriver driver;
    // The record is set up directly instead of by play; with the counter at 50, opening the
    // question screen leads straight to the final screen, as it does once the last entry has been
    // asked.
    driver.Record().SetText(GameField::NameOrAttempt, "Ada");
    driver.Record().StartNewGame(1);
    driver.Record().SetText(GameField::PlayerScore, player);
    driver.Record().SetText(GameField::HostScore, host);
    driver.Record().WriteNumber(GameField::QuestionCounter, 50);
    driver.Flow().OpenScreen(ScreenId::Question);
    // Lets the screen changes run before the open screens are checked.
    ScreenDriver::Settle();
    QCOMPARE(driver.Open(), Ids({ScreenId::Title, ScreenId::Final}));
    const QStringList shown{ScreenDriver::Text(ScreenId::Final, "Label3"),
                            ScreenDriver::Text(ScreenId::Final, "Label5"),
                            ScreenDriver::Text(ScreenId::Final, "Label7"),
                            ScreenDriver::Text(ScreenId::Final, "Label9")};
    QCOMPARE(shown, labels);
}

void TestGamePlay::FinalOkEmptiesTheScoreboard() {
    ScreenDriver driver;
    StartGame(driver, "Ada", true);
    while (driver.Top() == ScreenId::Question) {
        Choose(driver, Answer::Best);
        PressOk(driver);
    }
    QCOMPARE(driver.Top(), ScreenId::Final);
    // "Stampa" any number of times keeps the screen and the record as they are.
    QVERIFY(ScreenDriver::Click(ScreenId::Final, "CommandButton2"));
    QVERIFY(ScreenDriver::Click(ScreenId::Final, "CommandButton2"));
    QCOMPARE(driver.Top(), ScreenId::Final);
    // Twelve best forest answers give 120 to 0, and pressing "Stampa" changes neither the screen
    // nor the scores.
    QCOMPARE(Scores(driver.Record()), QStringList({" 120", "0"}));
    // Waits, since the print job is opened off the press rather than within it.
    QTRY_VERIFY(driver.GameUnderTest().Printer().IsJobOpen());
    PressOk(driver);
    QCOMPARE(driver.Open(), Ids{ScreenId::Title});
    // OK clears fields 1 to 5 and the title's Label1 to Label5, but the counter keeps " 50".
    for (int i = 1; i <= 5; ++i) {
        QCOMPARE(driver.Record().Text(static_cast<GameField>(i)), QString());
        QCOMPARE(ScreenDriver::Text(ScreenId::Title, QStringLiteral("Label%1").arg(i)), QString());
    }
    QCOMPARE(driver.Record().Text(GameField::QuestionCounter), " 50");
}

void TestGamePlay::EveryEntryFitsItsScreens_data() {
    QTest::addColumn<bool>("forest");
    QTest::addColumn<bool>("good");
    // Good answers show the half-right and review screens; two misses show the missed screen, so
    // every text of the bank is seen in each place it appears.
    QTest::newRow("gnome topic, good answers") << false << true;
    QTest::newRow("gnome topic, wrong twice") << false << false;
    QTest::newRow("forest topic, good answers") << true << true;
    QTest::newRow("forest topic, wrong twice") << true << false;
}

// Every text of the bank is seen whole where the game shows it: the question
// and its answers on the question and review screens, the best answer as the
// host's answer on the half-right screen and as the right answer on the missed
// screen.
void TestGamePlay::EveryEntryFitsItsScreens() {
    QFETCH(bool, forest);
    QFETCH(bool, good);
    const QStringList questionLabels{"Label1", "Label2", "Label3", "Label4"};

    ScreenDriver driver;
    StartGame(driver, "Ada", forest);
    QStringList faults;  // all of them, not only the first
    // Each fault is tagged with the entry on show, and checking goes on so one run lists every cut
    // text.
    const auto look = [&](ScreenId id, const QStringList& labels) {
        const QString cut = CutTexts(id, labels);
        if (!cut.isEmpty()) {
            faults << QStringLiteral("entry %1: %2").arg(driver.Record().PresentedEntry()).arg(cut);
        }
    };
    while (driver.Top() == ScreenId::Question) {
        look(ScreenId::Question, questionLabels);
        if (good) {
            Choose(driver, Answer::Good);
            QCOMPARE(driver.Top(), ScreenId::HalfRight);
            look(ScreenId::HalfRight, {"Label9"});
            // The review is opened from the half-right screen to check the question and answers
            // there as well, then closed before OK.
            QVERIFY(ScreenDriver::Click(ScreenId::HalfRight, "CommandButton2"));
            QCOMPARE(driver.Top(), ScreenId::Review);
            look(ScreenId::Review, questionLabels);
            QVERIFY(ScreenDriver::Click(ScreenId::Review, "CommandButton1"));
        } else {
            Choose(driver, Answer::Wrong);
            PressOk(driver);
            Choose(driver, Answer::Wrong);
            QCOMPARE(driver.Top(), ScreenId::Missed);
            look(ScreenId::Missed, {"Label3"});
        }
        PressOk(driver);
    }
    QCOMPARE(driver.Top(), ScreenId::Final);
    // All faults are printed together, one per line, on failure.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
}

ZUBBO_WIDGET_TEST_MAIN(TestGamePlay)
#include "test_game_play.moc"
