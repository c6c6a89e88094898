#pragma once

#include "ScreenDialog.h"

class QLabel;

// Names the winner and the loser with their points; "Stampa" prints the two
// score lines, "OK" empties the scoreboard.
class FinalScreen : public ScreenDialog {
    Q_OBJECT

public:
    FinalScreen(GameContext context, QWidget* owner);

    QStringList SpokenLines() const override;

    void RunOpeningStep() override { UserForm_Activate(); }

    void UserForm_Activate();
    void CommandButton1_Click();
    void CommandButton2_Click();

private:
    void ShowPrintProblem();

    QLabel* winnerName_;
    QLabel* winnerPoints_;
    QLabel* loserName_;
    QLabel* loserPoints_;
};
