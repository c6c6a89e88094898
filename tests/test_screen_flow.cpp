/*
 * Tests ScreenFlow, the stack of open screens, by driving it with a FakeMaker whose FakeWindows do
 * nothing but append lines to one shared log. Each test starts the flow and opens screens, then
 * checks two things: the order of the make, step, show, discard and quit entries, and the
 * resulting OpenScreens list. FakeMaker::steps can attach an opening step to a ScreenId, so a
 * window can close itself and open its successor while its own step is running. Table-driven rows
 * check that every move returned by Succession() is tried. Other rows check that moves outside it,
 * or moves asked for by a screen that is not on top, change nothing.
 */
#include <QSet>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "ScreenFlow.h"
#include "Succession.h"

namespace {

// A window that only records what the screen moves do to it.
struct FakeWindow : ScreenWindow {
    // log is a reference to the maker's list, so every window writes into the same sequence;
    // openingStep may be empty when no step was registered for the id.
    FakeWindow(ScreenId id, ScreenWindow* owner, QStringList& log,
               std::function<void(ScreenId)> openingStep)
        : id(id), owner(owner), log(log), openingStep(std::move(openingStep)) {}
    ScreenId Id() const override { return id; }
    void RunOpeningStep() override {
        log << "step " + FormName(id);
        // An empty std::function means no step was registered, and calling it would throw
        // std::bad_function_call, so it is tested first.
        if (openingStep) {
            openingStep(id);
        }
    }
    void Present() override { log << "show " + FormName(id); }
    // Not deleted here: the opening step that discards its own window is
    // still running on it. The maker frees it, as deleteLater would.
    void Discard() override { log << "discard " + FormName(id); }

    ScreenId id;
    ScreenWindow* owner;
    // The referenced list lives in the FakeMaker, which owns every FakeWindow through made; log is
    // declared before made there, so the windows are destroyed first and never outlive the list.
    QStringList& log;
    std::function<void(ScreenId)> openingStep;
};

struct FakeMaker : ScreenMaker {
    // Records the owner's id, attaches any registered step, keeps the window alive in made and
    // hands out a raw pointer. The pointer stays valid until the maker itself goes away, because
    // Discard never deletes.
    ScreenWindow* MakeScreen(ScreenId id, ScreenWindow* owner) override {
        if (owner != nullptr) {
            // Only non-null owners are recorded, so the title screen that Start opens over nothing
            // adds no entry; after opening the name screen, owners is just {Title}.
            owners << owner->Id();
        }
        auto it = steps.find(id);
        made.push_back(
            std::make_unique<FakeWindow>(id, owner, log, it == steps.end() ? nullptr : it->second));
        log << "make " + FormName(id);
        // made holds unique_ptrs, so growing the vector moves pointers, not windows, and pointers
        // returned earlier stay valid.
        return made.back().get();
    }
    void QuitProgram() override { log << "quit"; }

    QStringList log;
    QList<ScreenId> owners;
    // Steps are copied into each window when it is made, so a step must be registered before the
    // screen is opened.
    std::map<ScreenId, std::function<void(ScreenId)>> steps;
    std::vector<std::unique_ptr<FakeWindow>> made;
};

using Ids = QList<ScreenId>;

// The screens open while a screen is on top in a game: the review screen over
// an outcome screen, every other dialog over the title screen.
Ids OpenWith(ScreenId top) {
    if (top == ScreenId::Title) {
        return {ScreenId::Title};
    }
    // The review screen is always placed over the right-answer screen here, which is why the
    // "review ok" row expects {Title, Right} afterwards.
    if (top == ScreenId::Review) {
        return {ScreenId::Title, ScreenId::Right, ScreenId::Review};
    }
    return {ScreenId::Title, top};
}

// The first id is taken to be the title screen that Start opens, and mid(1) skips it; an empty
// list still runs Start and opens nothing more.
void OpenAll(ScreenFlow& flow, const Ids& ids) {
    flow.Start();
    for (ScreenId id : ids.mid(1)) {
        flow.OpenScreen(id);
    }
}

}  // namespace

Q_DECLARE_METATYPE(ScreenEvent)

class TestScreenFlow : public QObject {
    Q_OBJECT

private slots:
    void OpeningStepRunsBeforeShowing();
    void OpeningStepThatMovesOnIsNeverShown();
    void CloseBoxFallsBack_data();
    void CloseBoxFallsBack();
    void OnlyLegalMovesOpen();
    void EveryMoveOfTheGame_data();
    void EveryMoveOfTheGame();
    void MovesOutsideTheTableAreRefused_data();
    void MovesOutsideTheTableAreRefused();
    void DepthStaysConstantOverALongRun();
    void EndProgramClosesEverything();
};

void TestScreenFlow::OpeningStepRunsBeforeShowing() {
    FakeMaker maker;
    ScreenFlow flow(maker);
    flow.Start();
    flow.OpenScreen(ScreenId::Name);
    // The name screen is stepped after it is made and before it is shown, while the title screen
    // opened by Start is shown with no step entry.
    QCOMPARE(maker.log, QStringList({"make UserForm1", "show UserForm1", "make UserForm2",
                                     "step UserForm2", "show UserForm2"}));
    // The name screen opens over the title screen, the title screen over nothing.
    QCOMPARE(maker.owners, QList<ScreenId>({ScreenId::Title}));
    QCOMPARE(flow.OpenScreens(), Ids({ScreenId::Title, ScreenId::Name}));
}

void TestScreenFlow::OpeningStepThatMovesOnIsNeverShown() {
    FakeMaker maker;
    ScreenFlow flow(maker);
    // The question screen at the end of a game hands over to the final screen.
    maker.steps[ScreenId::Question] = [&flow](ScreenId id) {
        flow.CloseScreen(id);
        flow.OpenScreen(ScreenId::Final);
    };
    flow.Start();
    // Clearing after Start keeps the title screen's make and show entries out of the comparison.
    maker.log.clear();
    flow.OpenScreen(ScreenId::Question);
    // The question screen is discarded without ever being shown; the final screen then goes
    // through the full make, step and show sequence.
    QCOMPARE(maker.log, QStringList({"make UserForm9", "step UserForm9", "discard UserForm9",
                                     "make UserForm10", "step UserForm10", "show UserForm10"}));
    QCOMPARE(flow.OpenScreens(), Ids({ScreenId::Title, ScreenId::Final}));
}

void TestScreenFlow::CloseBoxFallsBack_data() {
    QTest::addColumn<Ids>("opened");
    QTest::addColumn<Ids>("after");
    QTest::newRow("name screen") << Ids{ScreenId::Name} << Ids{ScreenId::Title};
    QTest::newRow("question screen") << Ids{ScreenId::Question} << Ids{ScreenId::Title};
    QTest::newRow("final screen") << Ids{ScreenId::Final} << Ids{ScreenId::Title};
    // Two-screen rows open an outcome screen first and the review over it, so the close box falls
    // back to the outcome screen, not the title.
    QTest::newRow("review over half-right")
        << Ids{ScreenId::HalfRight, ScreenId::Review} << Ids{ScreenId::Title, ScreenId::HalfRight};
    QTest::newRow("review over missed")
        << Ids{ScreenId::Missed, ScreenId::Review} << Ids{ScreenId::Title, ScreenId::Missed};
}

void TestScreenFlow::CloseBoxFallsBack() {
    QFETCH(Ids, opened);
    QFETCH(Ids, after);
    FakeMaker maker;
    ScreenFlow flow(maker);
    flow.Start();
    for (ScreenId id : opened) {
        flow.OpenScreen(id);
    }
    maker.log.clear();
    // constLast is the screen on top, the only one whose close box is honoured.
    flow.CloseBoxPressed(opened.constLast());
    QCOMPARE(flow.OpenScreens(), after);
    // Nothing runs on the way back: the screen beneath is neither made nor stepped again.
    QCOMPARE(maker.log, QStringList({"discard " + FormName(opened.constLast())}));
    QVERIFY(!flow.HasEnded());
}

void TestScreenFlow::OnlyLegalMovesOpen() {
    FakeMaker maker;
    ScreenFlow flow(maker);
    flow.Start();
    flow.OpenScreen(ScreenId::Review);  // never over the title screen
    QCOMPARE(flow.OpenScreens(), Ids{ScreenId::Title});
    flow.OpenScreen(ScreenId::Retry);
    flow.OpenScreen(ScreenId::Review);    // the retry screen has no "?"
    flow.OpenScreen(ScreenId::Question);  // close before open
    QCOMPARE(flow.OpenScreens(), Ids({ScreenId::Title, ScreenId::Retry}));
    flow.CloseScreen(ScreenId::Question);  // only the running screen closes itself
    QCOMPARE(flow.OpenScreens(), Ids({ScreenId::Title, ScreenId::Retry}));
    flow.CloseBoxPressed(ScreenId::Title);  // blocked beneath a dialog
    QVERIFY(!flow.HasEnded());
}

// Each row puts `from` on top using OpenWith, sends one event and gives the expected stack; an
// empty stack means the run has ended.
void TestScreenFlow::EveryMoveOfTheGame_data() {
    QTest::addColumn<ScreenId>("from");
    QTest::addColumn<ScreenEvent>("event");
    QTest::addColumn<Ids>("after");  // empty: the run has ended
    using S = ScreenId;
    using E = ScreenEvent;
    const struct {
        const char* name;
        S from;
        E event;
        Ids after;
    } kRows[] = {
        {"picture starts a run", S::Title, E::PictureClicked, {S::Title, S::Name}},
        {"fine gioco", S::Title, E::FinishPressed, {}},
        {"title close box", S::Title, E::CloseBoxPressed, {}},
        {"name entered", S::Name, E::NameEntered, {S::Title, S::Invitation}},
        {"yes", S::Invitation, E::PlayAccepted, {S::Title, S::Topic}},
        {"no", S::Invitation, E::PlayDeclined, {S::Title}},
        {"topic", S::Topic, E::TopicChosen, {S::Title, S::Question}},
        {"good answer", S::Question, E::GoodAnswerChosen, {S::Title, S::HalfRight}},
        {"best answer", S::Question, E::BestAnswerChosen, {S::Title, S::Right}},
        {"wrong answer", S::Question, E::WrongAnswerChosen, {S::Title, S::Retry}},
        {"wrong again", S::Question, E::WrongAgainChosen, {S::Title, S::Missed}},
        {"game over", S::Question, E::GameOver, {S::Title, S::Final}},
        {"termina gioco", S::Question, E::GameLeft, {S::Title}},
        {"retry ok", S::Retry, E::OkPressed, {S::Title, S::Question}},
        {"half-right ok", S::HalfRight, E::OkPressed, {S::Title, S::Question}},
        {"right ok", S::Right, E::OkPressed, {S::Title, S::Question}},
        {"missed ok", S::Missed, E::OkPressed, {S::Title, S::Question}},
        {"half-right ?", S::HalfRight, E::ReviewAsked, {S::Title, S::HalfRight, S::Review}},
        {"right ?", S::Right, E::ReviewAsked, {S::Title, S::Right, S::Review}},
        {"missed ?", S::Missed, E::ReviewAsked, {S::Title, S::Missed, S::Review}},
        {"review ok", S::Review, E::ReviewDone, {S::Title, S::Right}},
        {"final ok", S::Final, E::FinalOkPressed, {S::Title}},
    };
    // Pairs of ints stand in for (screen, event), since QPair<int, int> has a qHash for QSet.
    QSet<QPair<int, int>> listed;
    for (const auto& row : kRows) {
        QTest::newRow(row.name) << row.from << row.event << row.after;
        listed.insert({int(row.from), int(row.event)});
    }
    // Every dialog's close box falls back to the window beneath.
    for (int number = int(S::Name); number <= int(S::Review); ++number) {
        const auto id = static_cast<S>(number);
        Ids after = OpenWith(id);
        after.removeLast();
        QTest::addRow("%s close box", qPrintable(FormName(id)))
            << id << E::CloseBoxPressed << after;
        listed.insert({number, int(E::CloseBoxPressed)});
    }
    // No move of the game goes untried here.
    for (const ScreenMove& move : Succession()) {
        QVERIFY2(listed.contains({int(move.from), int(move.event)}),
                 qPrintable(FormName(move.from) + " " + EventName(move.event)));
    }
}

void TestScreenFlow::EveryMoveOfTheGame() {
    QFETCH(ScreenId, from);
    QFETCH(ScreenEvent, event);
    QFETCH(Ids, after);
    FakeMaker maker;
    ScreenFlow flow(maker);
    OpenAll(flow, OpenWith(from));
    maker.log.clear();
    // The event is always sent from the screen on top, as OpenWith built it.
    flow.Move(from, event);
    QCOMPARE(flow.OpenScreens(), after);
    // An ended flow and an empty stack must agree in both directions.
    QCOMPARE(flow.HasEnded(), after.isEmpty());
    // A screen that gives way is discarded before its successor is made.
    const ScreenMove* move = FindMove(from, event);
    QVERIFY(move != nullptr);
    // Only moves that close and then open are checked for order: the first two log entries must
    // discard `from` and then make `to`.
    if (move->step == ScreenStep::CloseThenOpen) {
        QCOMPARE(maker.log.mid(0, 2),
                 QStringList({"discard " + FormName(from), "make " + FormName(move->to)}));
    }
}

// Each row gives a stack to open, a sender and an event that must be refused.
void TestScreenFlow::MovesOutsideTheTableAreRefused_data() {
    QTest::addColumn<Ids>("open");
    QTest::addColumn<ScreenId>("from");
    QTest::addColumn<ScreenEvent>("event");
    using S = ScreenId;
    using E = ScreenEvent;
    QTest::newRow("retry has no ?") << Ids{S::Title, S::Retry} << S::Retry << E::ReviewAsked;
    QTest::newRow("title has no ok") << Ids{S::Title} << S::Title << E::OkPressed;
    QTest::newRow("an answer on the name screen")
        << Ids{S::Title, S::Name} << S::Name << E::BestAnswerChosen;
    // A move of the game, asked for by a screen that is not on top.
    QTest::newRow("title beneath a dialog")
        << Ids{S::Title, S::Topic} << S::Title << E::FinishPressed;
    QTest::newRow("outcome beneath the review")
        << Ids{S::Title, S::Right, S::Review} << S::Right << E::OkPressed;
    QTest::newRow("a screen gone") << Ids{S::Title, S::Topic} << S::Name << E::NameEntered;
}

void TestScreenFlow::MovesOutsideTheTableAreRefused() {
    QFETCH(Ids, open);
    QFETCH(ScreenId, from);
    QFETCH(ScreenEvent, event);
    FakeMaker maker;
    ScreenFlow flow(maker);
    OpenAll(flow, open);
    maker.log.clear();
    flow.Move(from, event);
    // An unchanged stack and an empty log show that nothing was made, stepped, shown or discarded.
    QCOMPARE(flow.OpenScreens(), open);
    QVERIFY(maker.log.isEmpty());
    QVERIFY(!flow.HasEnded());
}

// Ten thousand rounds of question, half-right, review and back must never stack more than three
// screens: Title, HalfRight, Review.
void TestScreenFlow::DepthStaysConstantOverALongRun() {
    FakeMaker maker;
    ScreenFlow flow(maker);
    flow.Start();
    int deepest = 0;
    // Measures the depth after each close-then-open pair; the review screen is measured
    // separately, right after it is opened.
    auto move = [&](ScreenId from, ScreenId to) {
        flow.CloseScreen(from);
        flow.OpenScreen(to);
        deepest = std::max(deepest, int(flow.OpenScreens().size()));
    };
    flow.OpenScreen(ScreenId::Name);
    move(ScreenId::Name, ScreenId::Invitation);
    move(ScreenId::Invitation, ScreenId::Topic);
    move(ScreenId::Topic, ScreenId::Question);
    for (int answer = 0; answer < 10000; ++answer) {
        move(ScreenId::Question, ScreenId::HalfRight);
        flow.OpenScreen(ScreenId::Review);
        deepest = std::max(deepest, int(flow.OpenScreens().size()));
        flow.CloseScreen(ScreenId::Review);
        move(ScreenId::HalfRight, ScreenId::Question);
    }
    QCOMPARE(deepest, 3);
    QCOMPARE(flow.OpenScreens(), Ids({ScreenId::Title, ScreenId::Question}));
}

void TestScreenFlow::EndProgramClosesEverything() {
    FakeMaker maker;
    ScreenFlow flow(maker);
    flow.Start();
    flow.OpenScreen(ScreenId::Right);
    flow.OpenScreen(ScreenId::Review);
    maker.log.clear();
    // Screens are discarded from the top down, review, right-answer, then title, and quit comes
    // only after all three.
    flow.EndProgram();
    QCOMPARE(maker.log,
             QStringList({"discard UserForm11", "discard UserForm7", "discard UserForm1", "quit"}));
    QVERIFY(flow.HasEnded());
    QVERIFY(flow.OpenScreens().isEmpty());
    flow.OpenScreen(ScreenId::Name);  // nothing runs after the end
    QVERIFY(flow.OpenScreens().isEmpty());
}

// Runs without a GUI, since the fakes create no widgets.
QTEST_GUILESS_MAIN(TestScreenFlow)
#include "test_screen_flow.moc"
