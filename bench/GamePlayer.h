#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <random>

#include "ScreenDriver.h"

// Plays whole games through the windows, as a child would: clicks and keys go to the controls.
// A fixed mix of best, good and wrong answers, second looks at the question and print-outs makes
// every kind of screen move come up. Every move is timed from the input until the screen it
// shows has been painted.
class GamePlayer : public QObject {
public:
    // from: the screen on top before the input; to: the one on top after it.
    using MoveSeen = std::function<void(ScreenId from, ScreenId to, qint64 nanoseconds)>;

    explicit GamePlayer(ScreenDriver& driver, MoveSeen moveSeen = {});
    ~GamePlayer() override;

    // One game, from the title screen back to it. The number picks the topic and the answers,
    // so that the same number always plays the same game. False, with Error() set, when a screen
    // or control that the game should show is missing.
    bool PlayGame(int number);

    // Games 0 to count - 1 in turn; afterGame, if given, is called with each number played.
    // False, with Error() naming the game, at the first that fails.
    bool PlayGames(int count, const std::function<void(int number)>& afterGame = {});

    QString Error() const { return error_; }
    // Moves whose new screen had not been painted when the move was over; should stay 0.
    int UnpaintedMoves() const { return unpaintedMoves_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Fail(const QString& error);
    bool Move(const std::function<void()>& input);
    bool ClickMove(ScreenId id, const QString& control);
    bool AnswerQuestion();
    bool LeaveOutcome();

    ScreenDriver& driver_;
    MoveSeen moveSeen_;
    std::minstd_rand random_;
    QSet<QObject*> painted_;
    int unpaintedMoves_ = 0;
    QString error_;
};
