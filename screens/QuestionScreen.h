#pragma once

#include <array>

#include "QuestionBank.h"
#include "ScreenDialog.h"

class QLabel;
class ClickLabel;

// Where the quiz is played: each opening presents the next entry of the bank,
// or, once the game is over, gives way to the final screen.
class QuestionScreen : public ScreenDialog, public QuestionView {
    Q_OBJECT

public:
    QuestionScreen(GameContext context, QWidget* owner);

    QStringList SpokenLines() const override;

    void RunOpeningStep() override { UserForm_Activate(); }

    void UserForm_Activate();
    void Label2_Click() { AnswerChosen(1); }
    void Label3_Click() { AnswerChosen(2); }
    void Label4_Click() { AnswerChosen(3); }
    void CommandButton1_Click();

    // How the bank shows an entry here.
    void SetSectionTitle(const QString& title) override;
    void ShowQuestion(const QString& text) override;
    void ShowAnswer(int number, const QString& text) override;
    QString AnswerShown(int number) const override;

private:
    void AnswerChosen(int number);

    QLabel* question_;
    std::array<ClickLabel*, 3> answers_{};
    bool answered_ = false;
};
