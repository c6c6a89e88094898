#pragma once

#include "OutcomeScreen.h"

// The child chose the good answer and the host the best: points for both.
class HalfRightScreen : public OutcomeScreen {
    Q_OBJECT

public:
    HalfRightScreen(GameContext context, QWidget* owner);

    QStringList SpokenLines() const override;

    void UserForm_Activate() override;
    void CommandButton1_Click() override;

private:
    QLabel* hostAnswer_;
    QLabel* hostPoints_;
};
