/*
 * Drives the program's opening screens through ScreenDriver: the title, the name box, the
 * invitation, the topic screen and the end of the program. Each case builds a fresh ScreenDriver,
 * acts with clicks, keys and typed text, then checks which screens driver.Open() lists, their
 * label texts, the focused widget and the fields of driver.Record(). Data-driven cases supply the
 * ways of leaving the name box and the screens whose close box is pressed. Two helpers turn a
 * Leave value into a key or click and read the first five record fields.
 */
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>

#include "Assets.h"
#include "Look.h"
#include "ScreenDriver.h"
#include "WidgetTestMain.h"

namespace {

// The record's MessageText holds this prefix alone, while the invitation's Label2 shows it
// followed by the stored name; the trailing blank separates the two, e.g. "Felice di conoscerti
// Ada".
const QString kGreetingPrefix = QStringLiteral("Felice di conoscerti ");

// The ways of leaving the name box; each row of LeavingTheNameBox_data picks one, so every way is
// tried with and without a typed name.
enum class Leave { Enter, Tab, ShiftTab, ClickHiddenBox };

// Shift+Tab is sent as Key_Backtab with the Shift modifier, the key Qt reports for that
// combination; ClickHiddenBox clicks the name screen's "TextBox2" control.
void LeaveNameBox(Leave how) {
    switch (how) {
        case Leave::Enter:
            ScreenDriver::Key(Qt::Key_Return);
            break;
        case Leave::Tab:
            ScreenDriver::Key(Qt::Key_Tab);
            break;
        case Leave::ShiftTab:
            ScreenDriver::Key(Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Leave::ClickHiddenBox:
            ScreenDriver::Click(ScreenId::Name, "TextBox2");
            break;
    }
}

// Casts the integers 1 to 5 to GameField and collects each field's text in that order, so
// NoClearsTheScoreboard can compare all five at once against five empty strings.
QStringList Scoreboard(GameRecord& record) {
    QStringList fields;
    for (int i = 1; i <= 5; ++i) {
        fields << record.Text(static_cast<GameField>(i));
    }
    return fields;
}

}  // namespace

// Lets QTest::addColumn<Leave> and QFETCH carry Leave through the data table.
Q_DECLARE_METATYPE(Leave)

class TestRunStart : public QObject {
    Q_OBJECT

private slots:
    void StartsOnAnEmptyTitleScreen();
    void OnlyThePictureStartsARun();
    void LeavingTheNameBox_data();
    void LeavingTheNameBox();
    void ClicksBesideTheNameBoxChangeNothing();
    void ALongNameIsKeptWhole();
    void NoClearsTheScoreboard();
    void YesOpensTheTopicScreenAndWritesNothing();
    void CloseBoxesFallBackWithoutWriting_data();
    void CloseBoxesFallBackWithoutWriting();
    void TitleScreenTakesNoInputBeneathADialog();
    void EndingTheProgram_data();
    void EndingTheProgram();
};

void TestRunStart::StartsOnAnEmptyTitleScreen() {
    ScreenDriver driver;
    QCOMPARE(driver.Open(), QList<ScreenId>{ScreenId::Title});
    // Labels 1 to 10 start empty; only Label11 carries the prompt.
    for (int i = 1; i <= 10; ++i) {
        QCOMPARE(ScreenDriver::Text(ScreenId::Title, QStringLiteral("Label%1").arg(i)), QString());
    }
    QCOMPARE(ScreenDriver::Text(ScreenId::Title, "Label11"), "Cliccare sull'immagine per iniziare");
    QCOMPARE(QApplication::focusWidget(), ScreenDriver::Control(ScreenId::Title, "CommandButton1"));

    // The title opens with its regular face alone; the bold face and the small text's face
    // follow right after its first paint, before anything can ask for them.
    QVERIFY(QTest::qWaitForWindowExposed(ScreenDriver::Window(ScreenId::Title)));
    // The bold and small faces load after the first paint, so the checks poll with QTRY until that
    // point has passed.
    QTRY_VERIFY(driver.GameUnderTest().AfterTitlePainted().IsPast());
    QTRY_COMPARE(QFontInfo(Look::ComicHeading()).styleName(), QStringLiteral("Bold"));
    QCOMPARE(QFontInfo(Look::ComicHeading()).family(), ComicFamily());
    QCOMPARE(QFontInfo(Look::Tahoma()).family(), SansFamily());
}

void TestRunStart::OnlyThePictureStartsARun() {
    ScreenDriver driver;
    QVERIFY(ScreenDriver::Click(ScreenId::Title, "Label11"));
    // Neither a click on the prompt label nor one at (640, 20) in the window opens a screen.
    ScreenDriver::ClickAt(ScreenDriver::Window(ScreenId::Title), {640, 20});
    QCOMPARE(driver.Open(), QList<ScreenId>{ScreenId::Title});
    // Even the strips beside the picture belong to its frame.
    ScreenDriver::ClickAt(ScreenDriver::Control(ScreenId::Title, "Image1"), {2, 100});
    // A click two pixels inside the picture's left edge opens the name screen above the title.
    QCOMPARE(driver.Open(), QList<ScreenId>({ScreenId::Title, ScreenId::Name}));
    auto* box = qobject_cast<QLineEdit*>(ScreenDriver::Control(ScreenId::Name, "TextBox1"));
    QVERIFY(box != nullptr);
    QCOMPARE(box->text(), QString());
    QCOMPARE(QApplication::focusWidget(), box);
}

void TestRunStart::LeavingTheNameBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Leave>("how");
    QTest::addColumn<QString>("stored");

    QTest::newRow("name, Enter") << "Ada" << Leave::Enter << "Ada";
    QTest::newRow("name, Tab") << "Ada" << Leave::Tab << "Ada";
    QTest::newRow("name, Shift+Tab") << "Ada" << Leave::ShiftTab << "Ada";
    QTest::newRow("name, click on the hidden box") << "Ada" << Leave::ClickHiddenBox << "Ada";
    // Only an empty name is replaced by "bimbo", whichever way the box is left.
    QTest::newRow("empty, Enter") << "" << Leave::Enter << "bimbo";
    QTest::newRow("empty, Tab") << "" << Leave::Tab << "bimbo";
    QTest::newRow("empty, Shift+Tab") << "" << Leave::ShiftTab << "bimbo";
    QTest::newRow("empty, click") << "" << Leave::ClickHiddenBox << "bimbo";
    // Blanks alone count as a name and are stored unchanged, not trimmed.
    QTest::newRow("three blanks are a name") << "   " << Leave::Enter << "   ";
    QTest::newRow("blanks and case kept") << "  gIAN Luca " << Leave::Tab << "  gIAN Luca ";
    QTest::newRow("accents") << "Niccolò" << Leave::Enter << "Niccolò";
    QTest::newRow("digits stay text") << "007" << Leave::Enter << "007";
    QTest::newRow("markup stays text") << "<b>Ugo</b> & Co" << Leave::Enter << "<b>Ugo</b> & Co";
}

void TestRunStart::LeavingTheNameBox() {
    QFETCH(QString, typed);
    QFETCH(Leave, how);
    QFETCH(QString, stored);

    ScreenDriver driver;
    QVERIFY(ScreenDriver::Click(ScreenId::Title, "Image1"));
    ScreenDriver::Type(typed);
    QCOMPARE(driver.Open(), QList<ScreenId>({ScreenId::Title, ScreenId::Name}));
    LeaveNameBox(how);

    // Leaving the box closes the name screen and opens the invitation above the title.
    QCOMPARE(driver.Open(), QList<ScreenId>({ScreenId::Title, ScreenId::Invitation}));
    QCOMPARE(driver.Record().Text(GameField::NameOrAttempt), stored);
    QCOMPARE(driver.Record().Text(GameField::MessageText), kGreetingPrefix);
    QCOMPARE(ScreenDriver::Text(ScreenId::Invitation, "Label2"), kGreetingPrefix + stored);
    QCOMPARE(ScreenDriver::Text(ScreenId::Invitation, "Label3"), "Vuoi giocare con me?");
    QCOMPARE(QApplication::focusWidget(),
             ScreenDriver::Control(ScreenId::Invitation, "CommandButton1"));
    // The name screen is gone, not just hidden.
    QCOMPARE(ScreenDriver::ScreenWidgetsAlive(), 2);
}

void TestRunStart::ClicksBesideTheNameBoxChangeNothing() {
    ScreenDriver driver;
    QVERIFY(ScreenDriver::Click(ScreenId::Title, "Image1"));
    ScreenDriver::Type("Ada");
    // Clicks on the labels and on the window's top strip leave the focus in the box and write no
    // name.
    for (const char* label : {"Label1", "Label2", "Label3"}) {
        QVERIFY(ScreenDriver::Click(ScreenId::Name, label));
    }
    ScreenDriver::ClickAt(ScreenDriver::Window(ScreenId::Name), {320, 10});
    QCOMPARE(driver.Open(), QList<ScreenId>({ScreenId::Title, ScreenId::Name}));
    QCOMPARE(QApplication::focusWidget(), ScreenDriver::Control(ScreenId::Name, "TextBox1"));
    QCOMPARE(driver.Record().Text(GameField::NameOrAttempt), QString());
    // Escape is just a stray key: the screen stays.
    ScreenDriver::Key(Qt::Key_Escape);
    QCOMPARE(driver.Open(), QList<ScreenId>({ScreenId::Title, ScreenId::Name}));
}

void TestRunStart::ALongNameIsKeptWhole() {
    ScreenDriver driver;
    QVERIFY(ScreenDriver::Click(ScreenId::Title, "Image1"));
    // Far beyond Qt's default limit of 32,767 characters for a text box.
    QString name;
    // Each pass adds five characters, e.g. "Giò3 ", so 10,000 passes give 50,000.
    for (int i = 0; i < 10000; ++i) {
        name += QStringLiteral("Giò%1 ").arg(i % 10);
    }
    auto* box = qobject_cast<QLineEdit*>(ScreenDriver::Control(ScreenId::Name, "TextBox1"));
    // setText fills the box directly instead of typing 50,000 keys; QLineEdit truncates it to its
    // maxLength, so the size check below holds only if the box's limit is above 50,000.
    box->setText(name);
    ScreenDriver::Type("!");
    ScreenDriver::Key(Qt::Key_Return);
    // 50,000 characters plus the typed "!" must arrive as 50,001.
    QCOMPARE(driver.Record().Text(GameField::NameOrAttempt).size(), name.size() + 1);
    QCOMPARE(driver.Record().Text(GameField::NameOrAttempt), name + "!");
}

void TestRunStart::NoClearsTheScoreboard() {
    ScreenDriver driver;
    // A scoreboard left by an abandoned game.
    driver.Record().SetText(GameField::NameOrAttempt, "Ada");
    // StartNewGame and AddToScore leave values on the scoreboard, so the clearing below is
    // observable; the title's Label3 shows them as " 10".
    driver.Record().StartNewGame(1);
    driver.Record().AddToScore(GameField::PlayerScore, 10);
    QCOMPARE(ScreenDriver::Text(ScreenId::Title, "Label3"), " 10");

    QVERIFY(ScreenDriver::Click(ScreenId::Title, "Image1"));
    ScreenDriver::Type("Bea");
    ScreenDriver::Key(Qt::Key_Return);
    // The invitation's second button returns to the title, clearing the five scoreboard fields
    // while keeping the new name and the greeting prefix.
    QVERIFY(ScreenDriver::Click(ScreenId::Invitation, "CommandButton2"));

    QCOMPARE(driver.Open(), QList<ScreenId>{ScreenId::Title});
    QCOMPARE(Scoreboard(driver.Record()), QStringList(5, QString()));
    for (int i = 1; i <= 5; ++i) {
        QCOMPARE(ScreenDriver::Text(ScreenId::Title, QStringLiteral("Label%1").arg(i)), QString());
    }
    QCOMPARE(driver.Record().Text(GameField::NameOrAttempt), "Bea");
    QCOMPARE(driver.Record().Text(GameField::MessageText), kGreetingPrefix);
    // Only the title's widgets remain; the name and invitation screens were destroyed.
    QCOMPARE(ScreenDriver::ScreenWidgetsAlive(), 1);

    // And a new run starts again at an empty name box.
    QVERIFY(ScreenDriver::Click(ScreenId::Title, "Image1"));
    auto* box = qobject_cast<QLineEdit*>(ScreenDriver::Control(ScreenId::Name, "TextBox1"));
    QCOMPARE(box->text(), QString());
}

void TestRunStart::YesOpensTheTopicScreenAndWritesNothing() {
    ScreenDriver driver;
    QVERIFY(ScreenDriver::Click(ScreenId::Title, "Image1"));
    ScreenDriver::Type("Ada");
    ScreenDriver::Key(Qt::Key_Tab);
    // A snapshot of all ten record fields, so the step below can be shown to write none of them.
    QStringList before;
    for (int i = 1; i <= 10; ++i) {
        before << driver.Record().Text(static_cast<GameField>(i));
    }
    // Enter on the focused "Si" presses it, as a click would.
    ScreenDriver::Key(Qt::Key_Return);
    QCOMPARE(driver.Open(), QList<ScreenId>({ScreenId::Title, ScreenId::Topic}));
    for (int i = 1; i <= 10; ++i) {
        QCOMPARE(driver.Record().Text(static_cast<GameField>(i)), before.at(i - 1));
    }
}

void TestRunStart::CloseBoxesFallBackWithoutWriting_data() {
    QTest::addColumn<int>("stepsBeforeClosing");
    QTest::addColumn<ScreenId>("closed");
    // stepsBeforeClosing says how far the run goes before the close box: 1 stops at the name
    // screen, 2 also presses Enter to reach the invitation, 3 also presses its first button to
    // reach the topic screen.
    QTest::newRow("name screen") << 1 << ScreenId::Name;
    QTest::newRow("invitation screen") << 2 << ScreenId::Invitation;
    QTest::newRow("topic screen") << 3 << ScreenId::Topic;
}

void TestRunStart::CloseBoxesFallBackWithoutWriting() {
    QFETCH(int, stepsBeforeClosing);
    QFETCH(ScreenId, closed);

    ScreenDriver driver;
    driver.Record().SetText(GameField::NameOrAttempt, "Old");
    // A prior name and StartNewGame(38) leave the record non-empty, so "writes nothing" is tested
    // against real values.
    driver.Record().StartNewGame(38);
    QVERIFY(ScreenDriver::Click(ScreenId::Title, "Image1"));
    ScreenDriver::Type("Ada");
    if (stepsBeforeClosing > 1) {
        ScreenDriver::Key(Qt::Key_Return);
    }
    if (stepsBeforeClosing > 2) {
        QVERIFY(ScreenDriver::Click(ScreenId::Invitation, "CommandButton1"));
    }
    QCOMPARE(driver.Top(), closed);
    QStringList before;
    for (int i = 1; i <= 10; ++i) {
        before << driver.Record().Text(static_cast<GameField>(i));
    }
    ScreenDriver::CloseBox(closed);
    QCOMPARE(driver.Open(), QList<ScreenId>{ScreenId::Title});
    for (int i = 1; i <= 10; ++i) {
        QCOMPARE(driver.Record().Text(static_cast<GameField>(i)), before.at(i - 1));
    }
    // After the fallback the title's Label1 shows "PUNTEGGIO" instead of being cleared as it is
    // after No.
    QCOMPARE(ScreenDriver::Text(ScreenId::Title, "Label1"), "PUNTEGGIO");
    QCOMPARE(ScreenDriver::ScreenWidgetsAlive(), 1);
}

void TestRunStart::TitleScreenTakesNoInputBeneathADialog() {
    ScreenDriver driver;
    QVERIFY(ScreenDriver::Click(ScreenId::Title, "Image1"));
    // With the name screen open, a second click on the picture and a click on the title's first
    // button, which otherwise ends the program, are taken by the click but have no effect.
    QVERIFY(ScreenDriver::Click(ScreenId::Title, "Image1"));
    QVERIFY(ScreenDriver::Click(ScreenId::Title, "CommandButton1"));
    QCOMPARE(driver.Open(), QList<ScreenId>({ScreenId::Title, ScreenId::Name}));
    QVERIFY(!driver.Flow().HasEnded());
}

void TestRunStart::EndingTheProgram_data() {
    QTest::addColumn<bool>("byCloseBox");
    // "fine gioco" presses the title's first button; "close box" closes the title window.
    QTest::newRow("fine gioco") << false;
    QTest::newRow("close box") << true;
}

void TestRunStart::EndingTheProgram() {
    QFETCH(bool, byCloseBox);
    ScreenDriver driver;
    if (byCloseBox) {
        ScreenDriver::CloseBox(ScreenId::Title);
    } else {
        QVERIFY(ScreenDriver::Click(ScreenId::Title, "CommandButton1"));
    }
    QVERIFY(driver.Flow().HasEnded());
    QVERIFY(driver.Open().isEmpty());
    // After the end the title window no longer exists, so the driver finds none.
    QCOMPARE(ScreenDriver::Window(ScreenId::Title), nullptr);
}

ZUBBO_WIDGET_TEST_MAIN(TestRunStart)
#include "test_run_start.moc"
