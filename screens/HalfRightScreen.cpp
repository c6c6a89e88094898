#include "HalfRightScreen.h"

#include <QLabel>

#include "GameRecord.h"
#include "Judging.h"

HalfRightScreen::HalfRightScreen(GameContext context, QWidget* owner)
    : OutcomeScreen(ScreenId::HalfRight, context, owner, 392.25, 353.25) {
    Heading(QStringLiteral("Label2"), {114, 12, 60, 24}, QStringLiteral("BENE "));
    QFrame* child =
        Frame(QStringLiteral("Frame1"), {12, 36, 366, 96}, QStringLiteral("I tuoi punti"));
    playerName_ = Text(child, QStringLiteral("Label1"), {24, 12, 324, 24});
    Text(child, QStringLiteral("Label3"), {30, 54, 96, 24}, QStringLiteral("per te punti:"));
    playerPoints_ = PointsBox(child, QStringLiteral("Label4"), {234, 48, 30, 24});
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
    Look::SetLabelText(playerName_, Record().Text(GameField::PlayerName));
    const Points points =
        OutcomePoints(Outcome::HalfRight, Record().ReadNumber(GameField::NameOrAttempt));
    Look::SetLabelText(playerPoints_, NumberForm(points.player));
    Look::SetLabelText(hostPoints_, NumberForm(points.host));
    ResetAttempt(Record());
}

void HalfRightScreen::CommandButton1_Click() {
    // The points added are the ones shown, not a new look-up.
    AddOutcomePoints(Record(), playerPoints_->text(), hostPoints_->text());
    BackToQuestion();
}
