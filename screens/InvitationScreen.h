#pragma once

#include "ScreenDialog.h"

class QLabel;

// Greets the child by the name just entered and asks whether to play.
class InvitationScreen : public ScreenDialog {
    Q_OBJECT

public:
    InvitationScreen(GameContext context, QWidget* owner);

    QStringList SpokenLines() const override;

    void RunOpeningStep() override { UserForm_Initialize(); }

    void UserForm_Initialize();
    void CommandButton1_Click();
    void CommandButton2_Click();

private:
    QLabel* greeting_;
};
