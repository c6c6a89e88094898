/*
 * Tells the child that both answers were wrong and, on opening, prepares the record for a second
 * try at the same question. OK only asks the flow to move on, and no "?" button is made.
 */
#include "RetryScreen.h"

#include "Judging.h"

RetryScreen::RetryScreen(GameContext context, QWidget* owner)
    : OutcomeScreen(ScreenId::Retry, context, owner) {
    Heading(QStringLiteral("Label2"), {90, 36, 102, 30}, QStringLiteral("PECCATO "));
    Text(this, QStringLiteral("Label1"), {30, 96, 246, 54},
         QStringLiteral("Avete sbagliato entrambi, meglio riprovare!"));
    MakeOkButton({132, 174, 42, 24});
}

void RetryScreen::UserForm_Activate() {
    PrepareRetry(Record());
}

void RetryScreen::CommandButton1_Click() {
    Move(ScreenEvent::OkPressed);
}

// The heading and the message.
QStringList RetryScreen::SpokenLines() const {
    return ShownTexts(this, {"Label2", "Label1"});
}
