#pragma once

#include "OutcomeScreen.h"

// The child chose the best answer and the host was wrong: points for the child.
class RightScreen : public OutcomeScreen {
    Q_OBJECT

public:
    RightScreen(GameContext context, QWidget* owner);

    QStringList SpokenLines() const override;

    void UserForm_Activate() override;
    void CommandButton1_Click() override;
};
