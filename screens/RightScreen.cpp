#include "RightScreen.h"

#include <QLabel>

#include "GameRecord.h"
#include "Judging.h"

RightScreen::RightScreen(GameContext context, QWidget* owner)
    : OutcomeScreen(ScreenId::Right, context, owner, 390, 343.5) {
    Heading(QStringLiteral("Label2"), {138, 12, 120, 24}, QStringLiteral("ECCELLENTE"));
    QFrame* child =
        Frame(QStringLiteral("Frame1"), {6, 48, 366, 96}, QStringLiteral("I tuoi punti"));
    playerName_ = Text(child, QStringLiteral("Label1"), {24, 12, 324, 24});
    Text(child, QStringLiteral("Label3"), {30, 54, 96, 24}, QStringLiteral("per te punti:"));
    playerPoints_ = PointsBox(child, QStringLiteral("Label4"), {234, 48, 30, 24});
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
    Look::SetLabelText(playerName_, Record().Text(GameField::PlayerName));
    const Points points =
        OutcomePoints(Outcome::Right, Record().ReadNumber(GameField::NameOrAttempt));
    Look::SetLabelText(playerPoints_, NumberForm(points.player));
    ResetAttempt(Record());
}

void RightScreen::CommandButton1_Click() {
    AddOutcomePoints(Record(), playerPoints_->text());
    BackToQuestion();
}
