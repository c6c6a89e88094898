#include <QtTest>
#include <functional>

#include "FakeSpeaker.h"
#include "QuestionBank.h"
#include "ScreenDriver.h"
#include "ScreenVoice.h"
#include "WidgetTestMain.h"

namespace {

using Steps = std::function<void(ScreenDriver&)>;

// The game is played by these steps, each as a person does it.
void ToName(ScreenDriver&) {
    ScreenDriver::Click(ScreenId::Title, "Image1");
}
void ToInvitation(ScreenDriver& driver) {
    ToName(driver);
    ScreenDriver::Type(QStringLiteral("Ada"));
    ScreenDriver::Key(Qt::Key_Return);
}
void ToTopic(ScreenDriver& driver) {
    ToInvitation(driver);
    ScreenDriver::Click(ScreenId::Invitation, "CommandButton1");
}
void ToQuestion(ScreenDriver& driver) {
    ToTopic(driver);
    ScreenDriver::Click(ScreenId::Topic, "CommandButton1");
}
void Choose(ScreenDriver& driver, Answer kind) {
    ScreenDriver::Click(ScreenId::Question,
                        QStringLiteral("Label%1").arg(driver.NumberOf(kind) + 1));
}
void ToRight(ScreenDriver& driver) {
    ToQuestion(driver);
    Choose(driver, Answer::Best);
}
void ToHalfRight(ScreenDriver& driver) {
    ToQuestion(driver);
    Choose(driver, Answer::Good);
}
void ToRetry(ScreenDriver& driver) {
    ToQuestion(driver);
    Choose(driver, Answer::Wrong);
}
void ToMissed(ScreenDriver& driver) {
    ToRetry(driver);
    ScreenDriver::Click(ScreenId::Retry, "CommandButton1");
    Choose(driver, Answer::Wrong);
}
void ToReview(ScreenDriver& driver) {
    ToRight(driver);
    ScreenDriver::Click(ScreenId::Right, "CommandButton2");
}
// The forest topic, every answer the best, up to the final screen.
void ToFinal(ScreenDriver& driver) {
    ToTopic(driver);
    ScreenDriver::Click(ScreenId::Topic, "CommandButton2");
    while (driver.Top() == ScreenId::Question) {
        Choose(driver, Answer::Best);
        ScreenDriver::Click(driver.Top(), "CommandButton1");
    }
}

// Lets every painted screen say its piece.
void LetSpeak() {
    ScreenDriver::Settle();
    QTest::qWait(20);
    ScreenDriver::Settle();
}

// The pointer goes to the middle of a control, or to a corner of a frame
// (whose middle is an answer), and stays there.
void RestOn(ScreenId id, const QString& name, int milliseconds) {
    QWidget* control = ScreenDriver::Control(id, name);
    QVERIFY(control != nullptr);
    QWidget* window = control->window();
    const QPoint inside =
        name.startsWith(QStringLiteral("Frame")) ? QPoint(4, 4) : control->rect().center();
    const QPoint point = control->mapTo(window, inside);
    // The pointer comes into the window first, as the windowing system tells it.
    QEnterEvent enter(point, point, window->mapToGlobal(point));
    QCoreApplication::sendEvent(window->windowHandle(), &enter);
    QTest::mouseMove(window->windowHandle(), point);
    QTest::qWait(milliseconds);
    ScreenDriver::Settle();
}

QString Question1() {
    const QuizEntry& entry = EntryAt(kFirstGnomeEntry);
    QStringList answers;
    for (const QString& answer : entry.AnswerTexts) {
        answers << answer.mid(2);  // without the dash
    }
    return entry.QuestionText + QStringLiteral(" Prima risposta: ") + answers[0] +
           QStringLiteral(". Seconda risposta: ") + answers[1] +
           QStringLiteral(". Terza risposta: ") + answers[2] + u'.';
}

// A game whose screens speak into a fake, the voice set up before the first
// screen opens, as in the program.
struct SpeakingGame {
    FakeSpeaker speaker;
    ScreenVoice voice{speaker};
    ScreenDriver driver;

    // Plays the steps, then lets every screen shown say its piece.
    void Play(const Steps& steps) {
        steps(driver);
        LetSpeak();
    }
};

}  // namespace

Q_DECLARE_METATYPE(Steps)

class TestScreenSpeech : public QObject {
    Q_OBJECT

private slots:
    void init() { QCursor::setPos(0, 0); }

    void EachScreenSays_data();
    void EachScreenSays();
    void SpeechStops_data();
    void SpeechStops();
    void RestingPointerSaysOneText_data();
    void RestingPointerSaysOneText();
    void ClickOnASpokenAnswerStillAnswers();
};

// What each screen says when it opens, as the child reaches it.
void TestScreenSpeech::EachScreenSays_data() {
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("text");

    QTest::newRow("title") << Steps([](ScreenDriver&) {}) << "UserForm1"
                           << "Cliccare sull'immagine per iniziare.";
    QTest::newRow("name") << Steps(ToName) << "UserForm2"
                          << "Ciao, mi chiamo Zubbo, e tu, come ti chiami?";
    QTest::newRow("invitation") << Steps(ToInvitation) << "UserForm3"
                                << "Felice di conoscerti Ada. Vuoi giocare con me?";
    QTest::newRow("topic") << Steps(ToTopic) << "UserForm4"
                           << "Ti sfido a rispondere a delle domande. Scegli tu l'argomento: "
                              "Gli gnomi. Il bosco.";
    QTest::newRow("question") << Steps(ToQuestion) << "UserForm9" << Question1();
    QTest::newRow("right") << Steps(ToRight) << "UserForm7"
                           << "eccellente. Ada. per te punti: 10. peccato. Zubbo, hai sbagliato: "
                              "per te punti: 0.";
    QTest::newRow("half right")
        << Steps(ToHalfRight) << "UserForm6"
        << "bene. Ada. per te punti: 5. eccellente. Zubbo, perché hai risposto: si allontanano, "
           "poi danno l'allarme. per te punti: 10.";
    QTest::newRow("retry") << Steps(ToRetry) << "UserForm5"
                           << "peccato. Avete sbagliato entrambi, meglio riprovare!";
    QTest::newRow("missed") << Steps(ToMissed) << "UserForm8"
                            << "peccato. Avete di nuovo sbagliato entrambi, cercate di stare più "
                               "attenti! La risposta giusta era: si allontanano, poi danno "
                               "l'allarme.";
    QTest::newRow("review") << Steps(ToReview) << "UserForm11" << Question1();
    QTest::newRow("final") << Steps(ToFinal) << "UserForm10"
                           << "Ed eccoci arrivati alla conclusione. ha vinto: Ada. con punti: 120. "
                              "invece ha perso: Zubbo lo gnomo. con punti: 0.";
}

void TestScreenSpeech::EachScreenSays() {
    QFETCH(Steps, steps);
    QFETCH(QString, screen);
    QFETCH(QString, text);

    SpeakingGame game;
    game.Play(steps);
    const FakeSpeaker& speaker = game.speaker;
    QCOMPARE(speaker.said.constLast().screen, screen);
    QCOMPARE(speaker.LastText(), text);
    QCOMPARE(speaker.SpeakingAbout(), screen);
    QCOMPARE(speaker.saidOutOfSight, QStringList());
}

// When speech stops, and what is said next: "said" lists the screens spoken
// about during the last step, in order; "speaking" the one still speaking.
void TestScreenSpeech::SpeechStops_data() {
    QTest::addColumn<Steps>("before");
    QTest::addColumn<Steps>("last");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QString>("speaking");

    QTest::newRow("an answer replaces the question by the outcome")
        << Steps(ToQuestion) << Steps([](ScreenDriver& d) { Choose(d, Answer::Best); })
        << QStringList{"UserForm7"} << "UserForm7";
    QTest::newRow("review over an outcome speaks instead of it")
        << Steps(ToRight)
        << Steps([](ScreenDriver&) { ScreenDriver::Click(ScreenId::Right, "CommandButton2"); })
        << QStringList{"UserForm11"} << "UserForm11";
    QTest::newRow("review closed: silence, the outcome beneath says nothing more")
        << Steps(ToReview)
        << Steps([](ScreenDriver&) { ScreenDriver::Click(ScreenId::Review, "CommandButton1"); })
        << QStringList{} << "";
    QTest::newRow("last outcome's OK: the question closes at once, only the final speaks")
        << Steps([](ScreenDriver& d) {
               ToTopic(d);
               ScreenDriver::Click(ScreenId::Topic, "CommandButton2");
               while (d.Record().PresentedEntry() != 49) {
                   Choose(d, Answer::Best);
                   ScreenDriver::Click(d.Top(), "CommandButton1");
               }
               Choose(d, Answer::Best);
           })
        << Steps([](ScreenDriver&) { ScreenDriver::Click(ScreenId::Right, "CommandButton1"); })
        << QStringList{"UserForm10"} << "UserForm10";
    QTest::newRow("leaving the question for the title: silence")
        << Steps(ToQuestion)
        << Steps([](ScreenDriver&) { ScreenDriver::Click(ScreenId::Question, "CommandButton1"); })
        << QStringList{} << "";
    QTest::newRow("close box of the name screen: silence")
        << Steps(ToName) << Steps([](ScreenDriver&) { ScreenDriver::CloseBox(ScreenId::Name); })
        << QStringList{} << "";
    QTest::newRow("fine gioco: silence") << Steps([](ScreenDriver&) {}) << Steps([](ScreenDriver&) {
        ScreenDriver::Click(ScreenId::Title, "CommandButton1");
    }) << QStringList{} << "";
    QTest::newRow("title minimised: silence")
        << Steps([](ScreenDriver&) {})
        << Steps([](ScreenDriver&) { ScreenDriver::Window(ScreenId::Title)->showMinimized(); })
        << QStringList{} << "";
}

void TestScreenSpeech::SpeechStops() {
    QFETCH(Steps, before);
    QFETCH(Steps, last);
    QFETCH(QStringList, said);
    QFETCH(QString, speaking);

    SpeakingGame game;
    const FakeSpeaker& speaker = game.speaker;
    game.Play(before);
    QVERIFY(!speaker.SpeakingAbout().isEmpty());
    const int saidBefore = speaker.said.size();
    game.Play(last);
    QCOMPARE(speaker.ScreensSaid(saidBefore), said);
    QCOMPARE(speaker.SpeakingAbout(), speaking);
    QCOMPARE(speaker.saidOutOfSight, QStringList());
}

// The pointer resting on a control for half a second says its one text;
// moving on sooner, or resting on what shows nothing, says nothing.
void TestScreenSpeech::RestingPointerSaysOneText_data() {
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("milliseconds");
    QTest::addColumn<QString>("text");

    const int question = int(ScreenId::Question);
    const int rest = ScreenVoice::kRestMilliseconds + 150;
    QTest::newRow("answer") << Steps(ToQuestion) << question << "Label3" << rest
                            << EntryAt(kFirstGnomeEntry).AnswerTexts[1].mid(2) + u'.';
    QTest::newRow("question") << Steps(ToQuestion) << question << "Label1" << rest
                              << EntryAt(kFirstGnomeEntry).QuestionText;
    QTest::newRow("button") << Steps(ToQuestion) << question << "CommandButton1" << rest
                            << "Termina gioco.";
    QTest::newRow("points box") << Steps(ToRight) << int(ScreenId::Right) << "Label4" << rest
                                << "10.";
    QTest::newRow("sign button says its name") << Steps(ToRight) << int(ScreenId::Right)
                                               << "CommandButton2" << rest << "Rileggi la domanda.";
    QTest::newRow("title hint") << Steps([](ScreenDriver&) {}) << int(ScreenId::Title) << "Label11"
                                << rest << "Cliccare sull'immagine per iniziare.";
    QTest::newRow("too short a rest")
        << Steps(ToQuestion) << question << "Label3" << ScreenVoice::kRestMilliseconds / 3 << "";
    QTest::newRow("picture has no text")
        << Steps([](ScreenDriver&) {}) << int(ScreenId::Title) << "Image1" << rest << "";
    QTest::newRow("frame has no text") << Steps(ToQuestion) << question << "Frame1" << rest << "";
}

void TestScreenSpeech::RestingPointerSaysOneText() {
    QFETCH(Steps, steps);
    QFETCH(int, screen);
    QFETCH(QString, control);
    QFETCH(int, milliseconds);
    QFETCH(QString, text);

    SpeakingGame game;
    const FakeSpeaker& speaker = game.speaker;
    game.Play(steps);
    const int saidBefore = speaker.said.size();
    RestOn(ScreenId(screen), control, milliseconds);
    if (text.isEmpty()) {
        QCOMPARE(speaker.said.size(), saidBefore);
        return;
    }
    QCOMPARE(speaker.said.size(), saidBefore + 1);
    QCOMPARE(speaker.LastText(), text);
    QCOMPARE(speaker.said.constLast().screen, FormName(ScreenId(screen)));
    // Resting on longer says it only once.
    QTest::qWait(ScreenVoice::kRestMilliseconds + 100);
    QCOMPARE(speaker.said.size(), saidBefore + 1);
}

// A click on an answer while it is being read out answers it, once.
void TestScreenSpeech::ClickOnASpokenAnswerStillAnswers() {
    SpeakingGame game;
    const FakeSpeaker& speaker = game.speaker;
    ScreenDriver& driver = game.driver;
    game.Play(ToQuestion);
    const QString answer = QStringLiteral("Label%1").arg(driver.NumberOf(Answer::Best) + 1);
    RestOn(ScreenId::Question, answer, ScreenVoice::kRestMilliseconds + 150);
    QCOMPARE(speaker.said.constLast().screen, "UserForm9");
    ScreenDriver::Click(ScreenId::Question, answer);
    LetSpeak();
    QCOMPARE(driver.Open(), QList<ScreenId>({ScreenId::Title, ScreenId::Right}));
    QCOMPARE(speaker.SpeakingAbout(), "UserForm7");
    // The title beneath, under the pointer or not, says nothing while a dialog is open.
    RestOn(ScreenId::Title, "Label11", ScreenVoice::kRestMilliseconds + 150);
    QCOMPARE(speaker.SpeakingAbout(), "UserForm7");
    QCOMPARE(speaker.saidOutOfSight, QStringList());
}

ZUBBO_WIDGET_TEST_MAIN(TestScreenSpeech)
#include "test_screen_speech.moc"
