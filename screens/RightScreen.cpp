/*
 * Shows the right-answer outcome: the child's frame with the points earned, and a host frame whose
 * points box shows a fixed 0. On opening it shows the child's part for Outcome::Right, then resets
 * the attempt. OK adds only the child's displayed points to the record and moves on.
 */
#include "RightScreen.h"

#include <QLabel>

#include "GameRecord.h"
#include "Judging.h"

RightScreen::RightScreen(GameContext context, QWidget* owner)
    : OutcomeScreen(ScreenId::Right, context, owner) {
    Heading(QStringLiteral("Label2"), {138, 12, 120, 24}, QStringLiteral("ECCELLENTE"));
    MakePlayerPart({6, 48, 366, 96});
    Heading(QStringLiteral("Label5"), {132, 150, 96, 24}, QStringLiteral("PECCATO"));
    QFrame* host =
        Frame(QStringLiteral("Frame2"), {6, 180, 372, 120}, QStringLiteral("I punti di Zubbo"));
    Text(host, QStringLiteral("Label6"), {24, 18, 198, 24},
         QStringLiteral("Zubbo,  hai sbagliato:"));
    Text(host, QStringLiteral("Label7"), {24, 60, 96, 24}, QStringLiteral("per te punti:"));
    // The host earns nothing here: the box shows a fixed nought.
    PointsBox(host, QStringLiteral("Label8"), {228, 66, 30, 24}, QStringLiteral("0"));
    MakeOkButton({126, 312, 42, 24});
    MakeReviewButton({12, 312, 24, 25.5});
}

void RightScreen::UserForm_Activate() {
    ShowPlayerPart(Outcome::Right);
    // The reset comes after ShowPlayerPart, which reads the attempt number to work out the points.
    ResetAttempt(Record());
}

void RightScreen::CommandButton1_Click() {
    // Unlike the half-right screen, no host points are passed here.
    AddOutcomePoints(Record(), PlayerPointsShown());
    Move(ScreenEvent::OkPressed);
}

// The child's part, then Zubbo's: headings, names and the points.
QStringList RightScreen::SpokenLines() const {
    return ShownTexts(
        this, {"Label2", "Label1", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8"});
}
