#pragma once

#include "OutcomeScreen.h"

// Both wrong again at the second attempt: shows the right answer.
class MissedScreen : public OutcomeScreen {
    Q_OBJECT

public:
    MissedScreen(GameContext context, QWidget* owner);

    QStringList SpokenLines() const override;

    void UserForm_Activate() override;
    void CommandButton1_Click() override;

private:
    QLabel* rightAnswer_;
};
