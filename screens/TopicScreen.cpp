/*
 * Builds the topic dialog: three labels of challenge and two light green topic buttons. Either
 * button starts a new game in the record at its topic's first entry, then asks the screen moves
 * for the TopicChosen move. For speech, the first sentence, which is split over two labels, is
 * joined into a single line.
 */
#include "TopicScreen.h"

#include <QPushButton>

#include "GameRecord.h"
#include "Look.h"
#include "QuestionBank.h"

TopicScreen::TopicScreen(GameContext context, QWidget* owner)
    : ScreenDialog(ScreenId::Topic, context, owner) {
    Look::MakeLabel(this, QStringLiteral("Label2"), {18, 24, 186, 18},
                    QStringLiteral("Ti sfido a rispondere a delle"), Look::Comic());
    Look::MakeLabel(this, QStringLiteral("Label3"), {18, 54, 186, 18}, QStringLiteral("domande. "),
                    Look::Comic());
    Look::MakeLabel(this, QStringLiteral("Label4"), {18, 84, 186, 24},
                    QStringLiteral("Scegli tu l'argomento:"), Look::Comic());

    QPushButton* gnomes =
        Look::MakeButton(this, QStringLiteral("CommandButton1"), {18, 126, 126, 30},
                         QStringLiteral("Gli gnomi"), Look::Comic());
    QPushButton* forest =
        Look::MakeButton(this, QStringLiteral("CommandButton2"), {18, 168, 126, 30},
                         QStringLiteral("Il bosco"), Look::Comic());
    for (QPushButton* button : {gnomes, forest}) {
        Look::SetBackground(button, Look::kLightGreen);
    }
    Look::Describe(gnomes, QStringLiteral("Domande sugli gnomi"));
    Look::Describe(forest, QStringLiteral("Domande sul bosco"));
    connect(gnomes, &QPushButton::clicked, this, &TopicScreen::CommandButton1_Click);
    connect(forest, &QPushButton::clicked, this, &TopicScreen::CommandButton2_Click);
    // Tab goes from gnomes to forest, and the keyboard starts on gnomes.
    setTabOrder(gnomes, forest);
    gnomes->setFocus();
}

// This is the gnomes topic; CommandButton2_Click is the same for the forest, with only the first
// entry differing.
void TopicScreen::CommandButton1_Click() {
    StartGameAt(kFirstGnomeEntry);
}

void TopicScreen::CommandButton2_Click() {
    StartGameAt(kFirstForestEntry);
}

// The record's new game begins at firstEntry before the move is asked, so the move happens with
// the chosen topic's game already started.
void TopicScreen::StartGameAt(int firstEntry) {
    Record().StartNewGame(firstEntry);
    Move(ScreenEvent::TopicChosen);
}

// The challenge, whose first sentence runs over two labels, and the two topics.
QStringList TopicScreen::SpokenLines() const {
    // "Ti sfido a rispondere a delle" and "domande. " become one line joined by a space. With the
    // label and both buttons added after it, that gives four lines when all are shown.
    QStringList lines{ShownTexts(this, {"Label2", "Label3"}).join(u' ')};
    return lines << ShownTexts(this, {"Label4", "CommandButton1", "CommandButton2"});
}
