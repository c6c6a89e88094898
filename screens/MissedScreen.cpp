#include "MissedScreen.h"

#include <QLabel>

#include "GameRecord.h"
#include "Judging.h"

MissedScreen::MissedScreen(GameContext context, QWidget* owner)
    : OutcomeScreen(ScreenId::Missed, context, owner) {
    Heading(QStringLiteral("Label2"), {84, 6, 102, 30}, QStringLiteral("PECCATO "));
    // The run of blanks fills out the second line, so that the last words
    // stand on a line of their own just above the right answer.
    Text(this, QStringLiteral("Label1"), {24, 42, 246, 60},
         QStringLiteral("Avete di nuovo sbagliato entrambi, cercate di stare più attenti!") +
             QString(40, u' ') + QStringLiteral("La risposta giusta era:"));
    rightAnswer_ = Text(this, QStringLiteral("Label3"), {24, 114, 240, 42});
    MakeOkButton({108, 180, 42, 24});
    MakeReviewButton({12, 180, 24, 25.5});
}

void MissedScreen::UserForm_Activate() {
    ResetAttempt(Record());
    Look::SetLabelText(rightAnswer_, Record().Text(GameField::MessageText));
}

void MissedScreen::CommandButton1_Click() {
    Move(ScreenEvent::OkPressed);
}

// The heading, the message and the right answer.
QStringList MissedScreen::SpokenLines() const {
    return ShownTexts(this, {"Label2", "Label1", "Label3"});
}
