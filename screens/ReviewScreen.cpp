/*
 * Shows the current entry of the bank again, read-only, in the question layout with plain labels.
 * Each opening looks the entry up from the record and fills the window title, the accessible name,
 * the question and the three answers. Ok only tells the flow the review is done.
 */
#include "ReviewScreen.h"

#include <QPushButton>

#include "GameRecord.h"
#include "QuestionBank.h"

ReviewScreen::ReviewScreen(GameContext context, QWidget* owner)
    : ScreenDialog(ScreenId::Review, context, owner) {
    // Plain QLabel here, unlike the question screen's ClickLabel, so nothing on this screen can be
    // chosen.
    layout_ = MakeQuestionLayout<QLabel>(this, {{18, 6, 432, 48}, {3, 54, 456, 138}});
    QPushButton* ok = Look::MakeButton(this, QStringLiteral("CommandButton1"), {210, 204, 54, 36},
                                       QStringLiteral("Ok"), Look::Comic());
    Look::Describe(ok, QStringLiteral("Torna al risultato"));
    connect(ok, &QPushButton::clicked, this, &ReviewScreen::CommandButton1_Click);
    ok->setFocus();
}

void ReviewScreen::UserForm_Activate() {
    const QuizEntry& entry = EntryAt(CurrentEntry(Record()));
    Look::SetWindowTitle(this, entry.SectionTitle);
    setAccessibleName(QStringLiteral("La domanda: %1").arg(entry.SectionTitle));
    Look::SetLabelText(layout_.question, entry.QuestionText);
    for (int i = 0; i < 3; ++i) {
        Look::SetLabelText(layout_.answers[i], entry.AnswerTexts[i]);
    }
}

void ReviewScreen::CommandButton1_Click() {
    Move(ScreenEvent::ReviewDone);
}

// Like the question screen.
QStringList ReviewScreen::SpokenLines() const {
    return SpokenQuestion(this);
}
