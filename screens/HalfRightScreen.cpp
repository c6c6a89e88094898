/*
 * Shows the half-right outcome: the child's frame from OutcomeScreen and a second frame with the
 * host's answer and his points. On opening it fills both parts from the record, then resets the
 * attempt. OK adds the points shown in the two boxes to the record before moving on.
 */
#include "HalfRightScreen.h"

#include <QLabel>

#include "GameRecord.h"
#include "Judging.h"

HalfRightScreen::HalfRightScreen(GameContext context, QWidget* owner)
    : OutcomeScreen(ScreenId::HalfRight, context, owner) {
    Heading(QStringLiteral("Label2"), {114, 12, 60, 24}, QStringLiteral("BENE "));
    MakePlayerPart({12, 36, 366, 96});
    Heading(QStringLiteral("Label5"), {102, 144, 120, 24}, QStringLiteral("ECCELLENTE"));
    QFrame* host =
        Frame(QStringLiteral("Frame2"), {12, 174, 372, 132}, QStringLiteral("I punti di Zubbo"));
    Text(host, QStringLiteral("Label6"), {30, 12, 198, 24},
         QStringLiteral("Zubbo, perché hai risposto:"));
    hostAnswer_ = Text(host, QStringLiteral("Label9"), {6, 54, 354, 24});
    Text(host, QStringLiteral("Label7"), {30, 90, 96, 24}, QStringLiteral("per te punti:"));
    hostPoints_ = PointsBox(host, QStringLiteral("Label8"), {234, 90, 30, 24});
    MakeOkButton({126, 318, 42, 24});
    MakeReviewButton({12, 318, 24, 25.5});
}

void HalfRightScreen::UserForm_Activate() {
    Look::SetLabelText(hostAnswer_, Record().Text(GameField::MessageText));
    // ShowPlayerPart fills the child's box and returns both shares, so the host's points come from
    // the same look-up.
    const Points points = ShowPlayerPart(Outcome::HalfRight);
    Look::SetLabelText(hostPoints_, NumberForm(points.host));
    // The reset comes after ShowPlayerPart has read the attempt number, because the points depend
    // on it.
    ResetAttempt(Record());
}

void HalfRightScreen::CommandButton1_Click() {
    // The points added are the ones shown, not a new look-up.
    AddOutcomePoints(Record(), PlayerPointsShown(), hostPoints_->text());
    Move(ScreenEvent::OkPressed);
}

// The child's part, then Zubbo's: headings, names, his answer and the points.
QStringList HalfRightScreen::SpokenLines() const {
    return ShownTexts(this, {"Label2", "Label1", "Label3", "Label4", "Label5", "Label6", "Label9",
                             "Label7", "Label8"});
}
