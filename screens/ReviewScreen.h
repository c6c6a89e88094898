#pragma once

#include "QuestionLayout.h"
#include "ScreenDialog.h"

// Shows the question presented last, read-only, over the outcome screen.
class ReviewScreen : public ScreenDialog {
    Q_OBJECT

public:
    ReviewScreen(GameContext context, QWidget* owner);

    QStringList SpokenLines() const override;

    void RunOpeningStep() override { UserForm_Activate(); }

    void UserForm_Activate();
    void CommandButton1_Click();

private:
    QuestionLayout layout_;
};
