#include <QTest>
#include <functional>

#include "FakeSpeaker.h"
#include "QuestionBank.h"
#include "ScreenDriver.h"
#include "ScreenVoice.h"
#include "SpokenScreen.h"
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

// A point of a control where the pointer stays: its middle, or a corner of a
// frame (whose middle is an answer).
QPoint PointOf(QWidget* control) {
    return control->objectName().startsWith(QStringLiteral("Frame")) ? QPoint(4, 4)
                                                                     : control->rect().center();
}

// The hand moves the mouse onto a point of a control, through its window.
// The offscreen platform keeps a pointer position of its own, which it gives
// to a window that later opens under it: that follows too (after the move, so
// that the move is the one that changes the pointer's position).
void MovePointer(QWidget* control, QPoint inside) {
    QWidget* window = control->window();
    const QPoint point = control->mapTo(window, inside);
    QTest::mouseMove(window->windowHandle(), point);
    QCursor::setPos(window->mapToGlobal(point));
    ScreenDriver::Settle();
}

// The pointer goes onto a control and stays there.
void RestOn(ScreenId id, const QString& name, int milliseconds) {
    QWidget* control = ScreenDriver::Control(id, name);
    QVERIFY(control != nullptr);
    MovePointer(control, PointOf(control));
    QTest::qWait(milliseconds);
    ScreenDriver::Settle();
}

// Moves the pointer onto a control, then clicks there: the pointer stays
// where it clicked.
void ClickInPlace(ScreenId id, const QString& name) {
    QWidget* control = ScreenDriver::Control(id, name);
    QVERIFY(control != nullptr);
    MovePointer(control, control->rect().center());
    ScreenDriver::Click(control);
}

// A text as a line of speech begins.
QString Raised(QString text) {
    text[0] = text.at(0).toUpper();
    return text;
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
    void StillPointerSaysNothing_data();
    void StillPointerSaysNothing();
    void CrossingEventsAloneSayNothing_data();
    void CrossingEventsAloneSayNothing();
    void PressStopsTheWait_data();
    void PressStopsTheWait();
    void ClickOnASpokenAnswerStillAnswers();
    void TitleSpeaksRightAfterItsFirstPaint();
};

// What each screen says when it opens, as the child reaches it.
void TestScreenSpeech::EachScreenSays_data() {
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("text");

    QTest::newRow("title") << Steps([](ScreenDriver&) {}) << "UserForm1"
                           << "Cliccare sull'immagine per iniziare.";
    QTest::newRow("name")
        << Steps(ToName) << "UserForm2"
        << "Ciao, mi chiamo Zubbo, e tu, come ti chiami? Scrivi il tuo nome e premi "
           "Invio.";
    QTest::newRow("invitation") << Steps(ToInvitation) << "UserForm3"
                                << "Felice di conoscerti Ada. Vuoi giocare con me? Si. No.";
    QTest::newRow("topic") << Steps(ToTopic) << "UserForm4"
                           << "Ti sfido a rispondere a delle domande. Scegli tu l'argomento: "
                              "Gli gnomi. Il bosco.";
    QTest::newRow("question") << Steps(ToQuestion) << "UserForm9" << Question1();
    QTest::newRow("right") << Steps(ToRight) << "UserForm7"
                           << "Eccellente. Ada. Per te punti: 10. Peccato. Zubbo, hai sbagliato: "
                              "per te punti: 0.";
    QTest::newRow("half right")
        << Steps(ToHalfRight) << "UserForm6"
        << "Bene. Ada. Per te punti: 5. Eccellente. Zubbo, perché hai risposto: si allontanano, "
           "poi danno l'allarme. Per te punti: 10.";
    QTest::newRow("retry") << Steps(ToRetry) << "UserForm5"
                           << "Peccato. Avete sbagliato entrambi, meglio riprovare!";
    QTest::newRow("missed") << Steps(ToMissed) << "UserForm8"
                            << "Peccato. Avete di nuovo sbagliato entrambi, cercate di stare più "
                               "attenti! La risposta giusta era: si allontanano, poi danno "
                               "l'allarme.";
    QTest::newRow("review") << Steps(ToReview) << "UserForm11" << Question1();
    QTest::newRow("final") << Steps(ToFinal) << "UserForm10"
                           << "Ed eccoci arrivati alla conclusione. Ha vinto: Ada. Con punti: 120. "
                              "Invece ha perso: Zubbo lo gnomo. Con punti: 0. Stampa. Ok.";
    QTest::newRow("title again after a game") << Steps([](ScreenDriver& d) {
        ToFinal(d);
        ScreenDriver::Click(ScreenId::Final, "CommandButton1");
    }) << "UserForm1"
                                              << "Cliccare sull'immagine per iniziare.";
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
    QTest::newRow("leaving the question: the title on top says its hint again")
        << Steps(ToQuestion)
        << Steps([](ScreenDriver&) { ScreenDriver::Click(ScreenId::Question, "CommandButton1"); })
        << QStringList{"UserForm1"} << "UserForm1";
    QTest::newRow("close box of the name screen: the title's hint again")
        << Steps(ToName) << Steps([](ScreenDriver&) { ScreenDriver::CloseBox(ScreenId::Name); })
        << QStringList{"UserForm1"} << "UserForm1";
    QTest::newRow("no thanks: the title's hint again")
        << Steps(ToInvitation)
        << Steps([](ScreenDriver&) { ScreenDriver::Click(ScreenId::Invitation, "CommandButton2"); })
        << QStringList{"UserForm1"} << "UserForm1";
    QTest::newRow("final OK: the title's hint again") << Steps(ToFinal) << Steps([](ScreenDriver&) {
        ScreenDriver::Click(ScreenId::Final, "CommandButton1");
    }) << QStringList{"UserForm1"} << "UserForm1";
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
                            << Raised(EntryAt(kFirstGnomeEntry).AnswerTexts[1].mid(2)) + u'.';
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
    QTest::newRow("title picture says the hint")
        << Steps([](ScreenDriver&) {}) << int(ScreenId::Title) << "Image1" << rest
        << "Cliccare sull'immagine per iniziare.";
    QTest::newRow("title picture after a game") << Steps([](ScreenDriver& d) {
        ToInvitation(d);
        ScreenDriver::Click(ScreenId::Invitation, "CommandButton2");
    }) << int(ScreenId::Title) << "Image1" << rest
                                                << "Cliccare sull'immagine per iniziare.";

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
    // Resting on longer, or moving about on it, says it only once.
    QTest::qWait(ScreenVoice::kRestMilliseconds + 100);
    QWidget* on = ScreenDriver::Control(ScreenId(screen), control);
    MovePointer(on, PointOf(on) + QPoint(1, 1));
    QTest::qWait(ScreenVoice::kRestMilliseconds + 100);
    QCOMPARE(speaker.said.size(), saidBefore + 1);
}

// The text of the screen on top under the pointer, as the pointer resting on
// it would say it.
QString TextUnderPointer(ScreenDriver& driver) {
    QWidget* top = ScreenDriver::Window(driver.Top());
    for (QWidget* w = top->childAt(top->mapFromGlobal(QCursor::pos())); w != nullptr && w != top;
         w = w->parentWidget()) {
        if (!RestingText(w).isEmpty()) {
            return RestingText(w);
        }
    }
    return {};
}

// A screen that opens under a pointer that stays where it clicked is read in
// full, however long the pointer then rests on one of its texts.
void TestScreenSpeech::StillPointerSaysNothing_data() {
    QTest::addColumn<Steps>("before");
    QTest::addColumn<Steps>("last");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("text");

    QTest::newRow("outcome opens under the answer clicked")
        << Steps(ToQuestion) << Steps([](ScreenDriver& d) {
               ClickInPlace(ScreenId::Question,
                            QStringLiteral("Label%1").arg(d.NumberOf(Answer::Best) + 1));
           })
        << "UserForm7"
        << "Eccellente. Ada. Per te punti: 10. Peccato. Zubbo, hai sbagliato: per te punti: 0.";
    QTest::newRow("topic opens under Si")
        << Steps(ToInvitation)
        << Steps([](ScreenDriver&) { ClickInPlace(ScreenId::Invitation, "CommandButton1"); })
        << "UserForm4"
        << "Ti sfido a rispondere a delle domande. Scegli tu "
           "l'argomento: Gli gnomi. Il bosco.";
    QTest::newRow("question opens under the topic") << Steps(ToTopic) << Steps([](ScreenDriver&) {
        ClickInPlace(ScreenId::Topic, "CommandButton1");
    }) << "UserForm9" << Question1();
}

void TestScreenSpeech::StillPointerSaysNothing() {
    QFETCH(Steps, before);
    QFETCH(Steps, last);
    QFETCH(QString, screen);
    QFETCH(QString, text);

    SpeakingGame game;
    const FakeSpeaker& speaker = game.speaker;
    game.Play(before);
    const int saidBefore = speaker.said.size();
    game.Play(last);
    // The pointer is on a text of the new screen: resting there would say it.
    QVERIFY(!TextUnderPointer(game.driver).isEmpty());
    QTest::qWait(ScreenVoice::kRestMilliseconds + 300);
    ScreenDriver::Settle();
    QCOMPARE(speaker.ScreensSaid(saidBefore), QStringList{screen});
    QCOMPARE(speaker.LastText(), text);
    QCOMPARE(speaker.SpeakingAbout(), screen);
}

// What the window system sends when a window maps under the pointer, or when
// a control appears under it, is not the pointer moving onto a text.
void TestScreenSpeech::CrossingEventsAloneSayNothing_data() {
    QTest::addColumn<bool>("toTheControl");
    QTest::newRow("window entered") << false;
    QTest::newRow("control entered") << true;
}

void TestScreenSpeech::CrossingEventsAloneSayNothing() {
    QFETCH(bool, toTheControl);

    SpeakingGame game;
    const FakeSpeaker& speaker = game.speaker;
    game.Play(ToQuestion);
    const int saidBefore = speaker.said.size();
    QWidget* label = ScreenDriver::Control(ScreenId::Question, "Label1");
    QWidget* window = label->window();
    const QPoint point = label->mapTo(window, label->rect().center());
    const QPoint global = window->mapToGlobal(point);
    if (toTheControl) {
        QEnterEvent enter(label->rect().center(), point, global);
        QCoreApplication::sendEvent(label, &enter);
    } else {
        QEnterEvent enter(point, point, global);
        QCoreApplication::sendEvent(window->windowHandle(), &enter);
    }
    QTest::qWait(ScreenVoice::kRestMilliseconds + 300);
    ScreenDriver::Settle();
    QCOMPARE(speaker.said.size(), saidBefore);
    QCOMPARE(speaker.SpeakingAbout(), "UserForm9");
}

// A click or a key while the pointer rests is not resting: the text under the
// pointer is not said.
void TestScreenSpeech::PressStopsTheWait_data() {
    QTest::addColumn<bool>("click");
    QTest::newRow("click") << true;
    QTest::newRow("key") << false;
}

void TestScreenSpeech::PressStopsTheWait() {
    QFETCH(bool, click);

    SpeakingGame game;
    const FakeSpeaker& speaker = game.speaker;
    game.Play(ToQuestion);
    const int saidBefore = speaker.said.size();
    // The question itself, which does nothing when clicked.
    QWidget* question = ScreenDriver::Control(ScreenId::Question, "Label1");
    MovePointer(question, question->rect().center());
    if (click) {
        ScreenDriver::Click(question);
    } else {
        ScreenDriver::Key(Qt::Key_Tab);
    }
    QTest::qWait(ScreenVoice::kRestMilliseconds + 300);
    ScreenDriver::Settle();
    QCOMPARE(game.driver.Top(), ScreenId::Question);
    QCOMPARE(speaker.said.size(), saidBefore);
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

// The title says its hint at the first turn of the event loop after its first
// paint, ahead of the start-up work that waits for that paint.
void TestScreenSpeech::TitleSpeaksRightAfterItsFirstPaint() {
    QTemporaryDir dir;
    FakeSpeaker speaker;
    ScreenVoice voice(speaker);
    Game game(std::make_unique<ScorePrinter>(dir.filePath(QStringLiteral("out.pdf"))));
    game.Start();
    QVERIFY(!game.AfterTitlePainted().IsPast());
    QStringList saidByThen{QStringLiteral("<not yet>")};
    game.AfterTitlePainted().Add([&] { saidByThen = speaker.ScreensSaid(); });
    QTRY_VERIFY_WITH_TIMEOUT(game.AfterTitlePainted().IsPast(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(saidByThen, QStringList{"UserForm1"}, 10000);
}

ZUBBO_WIDGET_TEST_MAIN(TestScreenSpeech)
#include "test_screen_speech.moc"
