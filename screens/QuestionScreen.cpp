/*
 * Builds the quiz screen from the shared question layout with clickable answer labels, and serves
 * as the QuestionView through which OpenQuestion shows each entry. Each opening asks OpenQuestion
 * for the next step, and when it reports ShowFinal the screen moves on with GameOver instead. A
 * click on an answer is judged once, and its outcome chooses the next move. "Termina gioco"
 * empties the scoreboard and leaves.
 */
#include "QuestionScreen.h"

#include <QFrame>
#include <QPushButton>

#include "Controls.h"
#include "GameRecord.h"
#include "Judging.h"
#include "Look.h"
#include "QuestionLayout.h"

QuestionScreen::QuestionScreen(GameContext context, QWidget* owner)
    : ScreenDialog(ScreenId::Question, context, owner) {
    const QuestionLayout layout =
        MakeQuestionLayout<ClickLabel>(this, {{30, 6, 414, 48}, {0, 60, 462, 138}});
    question_ = layout.question;
    for (int i = 0; i < 3; ++i) {
        // The layout hands back plain label pointers; the cast holds because the layout was built
        // with ClickLabel.
        answers_[i] = static_cast<ClickLabel*>(layout.answers[i]);
    }
    for (int i = 0; i < 3; ++i) {
        Look::Describe(answers_[i],
                       QStringLiteral("Risposta %1: clicca per sceglierla").arg(i + 1));
    }
    connect(answers_[0], &ClickLabel::Clicked, this, &QuestionScreen::Label2_Click);
    connect(answers_[1], &ClickLabel::Clicked, this, &QuestionScreen::Label3_Click);
    connect(answers_[2], &ClickLabel::Clicked, this, &QuestionScreen::Label4_Click);

    QPushButton* quit =
        Look::MakeButton(this, QStringLiteral("CommandButton1"), {264, 210, 126, 36},
                         QStringLiteral("Termina gioco"), Look::Comic());
    Look::Describe(quit, QStringLiteral("Lascia il gioco e torna all'inizio"));
    connect(quit, &QPushButton::clicked, this, &QuestionScreen::CommandButton1_Click);
    quit->setFocus();
}

void QuestionScreen::UserForm_Activate() {
    if (OpenQuestion(Record(), *this) == QuestionStep::ShowFinal) {
        Move(ScreenEvent::GameOver);
    }
}

void QuestionScreen::SetSectionTitle(const QString& title) {
    Look::SetWindowTitle(this, title);
    setAccessibleName(QStringLiteral("Domanda: %1").arg(title));
}

void QuestionScreen::ShowQuestion(const QString& text) {
    Look::SetLabelText(question_, text);
}

void QuestionScreen::ShowAnswer(int number, const QString& text) {
    // Answer numbers run from 1 to 3. at() throws on any other number: 4, for example, gives index
    // 3, past the end of the array.
    Look::SetLabelText(answers_.at(number - 1), text);
}

QString QuestionScreen::AnswerShown(int number) const {
    return answers_.at(number - 1)->text();
}

void QuestionScreen::AnswerChosen(int number) {
    // The flag stays set for the life of this screen, so a second click before the window goes is
    // not judged again.
    if (answered_) {
        return;
    }
    answered_ = true;
    const Outcome outcome = JudgeAnswer(Record(), number);
    Move(AnswerEvent(outcome));
}

void QuestionScreen::CommandButton1_Click() {
    Record().ClearScoreboard();
    Move(ScreenEvent::GameLeft);
}

QStringList QuestionScreen::SpokenLines() const {
    return SpokenQuestion(this);
}
