/*
 * Builds the screen that greets the child and asks whether to play, with lavender Sì and No
 * buttons. UserForm_Initialize, the opening step, fills the greeting from the record through
 * Greeting, so it uses the name stored on the previous screen. Sì only asks the flow to move on.
 * No first empties the scoreboard and then moves, so a declined game leaves no points behind.
 */
#include "InvitationScreen.h"

#include <QLabel>
#include <QPushButton>

#include "GameRecord.h"
#include "Look.h"
#include "Players.h"

InvitationScreen::InvitationScreen(GameContext context, QWidget* owner)
    : ScreenDialog(ScreenId::Invitation, context, owner) {
    greeting_ = Look::MakeLabel(this, QStringLiteral("Label2"), {18, 18, 252, 24}, QString(),
                                Look::Comic());
    Look::MakeLabel(this, QStringLiteral("Label3"), {42, 60, 186, 30},
                    QStringLiteral("Vuoi giocare con me?"), Look::Comic());

    // The buttons use Tahoma at the text size, while the labels use the Comic face.
    const QFont buttonFont = Look::Tahoma(Look::kTextPoints);
    QPushButton* yes = Look::MakeButton(this, QStringLiteral("CommandButton1"), {72, 108, 30, 24},
                                        QStringLiteral("Si"), buttonFont);
    QPushButton* no = Look::MakeButton(this, QStringLiteral("CommandButton2"), {168, 108, 30, 24},
                                       QStringLiteral("No"), buttonFont);
    for (QPushButton* button : {yes, no}) {
        Look::SetBackground(button, Look::kLavender);
    }
    Look::Describe(yes, QStringLiteral("Sì, voglio giocare"));
    Look::Describe(no, QStringLiteral("No, torna all'inizio"));
    connect(yes, &QPushButton::clicked, this, &InvitationScreen::CommandButton1_Click);
    connect(no, &QPushButton::clicked, this, &InvitationScreen::CommandButton2_Click);
    setTabOrder(yes, no);
    // Sì comes first in the tab order and takes the focus, so a key press at opening accepts.
    yes->setFocus();
}

void InvitationScreen::UserForm_Initialize() {
    Look::SetLabelText(greeting_, Greeting(Record()));
}

void InvitationScreen::CommandButton1_Click() {
    Move(ScreenEvent::PlayAccepted);
}

void InvitationScreen::CommandButton2_Click() {
    Record().ClearScoreboard();
    Move(ScreenEvent::PlayDeclined);
}

// The greeting with the child's name, the invitation, and the two answers
// that the buttons give.
QStringList InvitationScreen::SpokenLines() const {
    return ShownTexts(this, {"Label2", "Label3", "CommandButton1", "CommandButton2"});
}
