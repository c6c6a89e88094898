#pragma once

#include "OutcomeScreen.h"

// Both wrong at the first attempt: the same question comes again.
class RetryScreen : public OutcomeScreen {
    Q_OBJECT

public:
    RetryScreen(GameContext context, QWidget* owner);

    QStringList SpokenLines() const override;

    void UserForm_Activate() override;
    void CommandButton1_Click() override;
};
