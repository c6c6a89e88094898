#include "GamePlayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include "GameRecord.h"

namespace {

// Far more questions than a topic holds, each answered twice: a game that goes on longer has
// lost its end, and the benchmark stops instead of looping for ever.
constexpr int kMostQuestionsPerGame = 200;

// Four in ten best, three in ten good, three in ten wrong (roll is 0 to 9): every outcome
// screen comes up, and now and then a wrong answer is followed by a second wrong one.
Answer AnswerFor(int roll) {
    return roll < 4 ? Answer::Best : roll < 7 ? Answer::Good : Answer::Wrong;
}

}  // namespace

GamePlayer::GamePlayer(ScreenDriver& driver, MoveSeen moveSeen)
    : driver_(driver), moveSeen_(std::move(moveSeen)) {
    qApp->installEventFilter(this);
}

GamePlayer::~GamePlayer() {
    qApp->removeEventFilter(this);
}

bool GamePlayer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        painted_.insert(watched);
    }
    return false;
}

bool GamePlayer::Fail(const QString& error) {
    error_ = error;
    return false;
}

bool GamePlayer::Move(const std::function<void()>& input) {
    const QList<ScreenId> before = driver_.Open();
    painted_.clear();
    QElapsedTimer timer;
    timer.start();
    input();
    const qint64 nanoseconds = timer.nsecsElapsed();
    const QList<ScreenId> after = driver_.Open();
    if (after == before) {
        return Fail(QStringLiteral("no move from %1").arg(FormName(before.constLast())));
    }
    // A screen that was already open (the one beneath a closed dialog) need not paint again.
    const ScreenId to = after.constLast();
    if (!before.contains(to) && !painted_.contains(ScreenDriver::Window(to))) {
        ++unpaintedMoves_;
    }
    if (moveSeen_) {
        moveSeen_(before.constLast(), to, nanoseconds);
    }
    return true;
}

bool GamePlayer::ClickMove(ScreenId id, const QString& control) {
    QWidget* widget = ScreenDriver::Control(id, control);
    if (widget == nullptr) {
        return Fail(QStringLiteral("%1 shows no %2").arg(FormName(id), control));
    }
    return Move([widget] { ScreenDriver::Click(widget); });
}

bool GamePlayer::PlayGame(int number) {
    random_.seed(static_cast<unsigned>(number) + 1);
    const bool forest = number % 2 == 1;
    if (driver_.Open() != QList<ScreenId>{ScreenId::Title}) {
        return Fail(QStringLiteral("a game must start on the title screen alone"));
    }
    if (!ClickMove(ScreenId::Title, QStringLiteral("Image1"))) {
        return false;
    }
    ScreenDriver::Type(QStringLiteral("Ada"));
    if (!Move([] { ScreenDriver::Key(Qt::Key_Return); }) ||
        !ClickMove(ScreenId::Invitation, QStringLiteral("CommandButton1")) ||
        !ClickMove(ScreenId::Topic,
                   forest ? QStringLiteral("CommandButton2") : QStringLiteral("CommandButton1"))) {
        return false;
    }
    for (int asked = 0; driver_.Top() != ScreenId::Final; ++asked) {
        if (asked > kMostQuestionsPerGame) {
            return Fail(QStringLiteral("the game does not end"));
        }
        if (!AnswerQuestion() || !LeaveOutcome()) {
            return false;
        }
    }
    if (number % 10 == 0 &&
        !ScreenDriver::Click(ScreenId::Final, QStringLiteral("CommandButton2"))) {
        return Fail(QStringLiteral("the final screen has no Stampa button"));
    }
    return ClickMove(ScreenId::Final, QStringLiteral("CommandButton1"));
}

bool GamePlayer::PlayGames(int count, const std::function<void(int number)>& afterGame) {
    for (int number = 0; number < count; ++number) {
        if (!PlayGame(number)) {
            return Fail(QStringLiteral("game %1: %2").arg(number).arg(error_));
        }
        if (afterGame) {
            afterGame(number);
        }
    }
    return true;
}

bool GamePlayer::AnswerQuestion() {
    if (driver_.Top() != ScreenId::Question) {
        return Fail(QStringLiteral("no question where one was due"));
    }
    const int number = driver_.NumberOf(AnswerFor(static_cast<int>(random_() % 10)));
    return ClickMove(ScreenId::Question, QStringLiteral("Label%1").arg(number + 1));
}

bool GamePlayer::LeaveOutcome() {
    const ScreenId outcome = driver_.Top();
    if (!IsOutcomeScreen(outcome)) {
        return Fail(QStringLiteral("%1 is no outcome screen").arg(FormName(outcome)));
    }
    // One time in five the child looks at the question again before going on.
    if (outcome != ScreenId::Retry && random_() % 5 == 0 &&
        (!ClickMove(outcome, QStringLiteral("CommandButton2")) ||
         !ClickMove(ScreenId::Review, QStringLiteral("CommandButton1")))) {
        return false;
    }
    return ClickMove(outcome, QStringLiteral("CommandButton1"));
}
