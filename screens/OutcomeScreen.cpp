/*
 * Holds the building blocks the outcome screens share: labels in the common fonts, points boxes
 * with a common description, frames, and the OK and "?" buttons. Each subclass constructor lays
 * out its screen through these helpers. MakePlayerPart must run before ShowPlayerPart and
 * PlayerPointsShown, which use the labels it stores. MakeOkButton must run before
 * MakeReviewButton, which puts ok_ first in the tab order. "?" asks the flow for the review, and
 * OK goes to the subclass's CommandButton1_Click.
 */
#include "OutcomeScreen.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "GameRecord.h"

OutcomeScreen::OutcomeScreen(ScreenId id, GameContext context, QWidget* owner)
    : ScreenDialog(id, context, owner) {}

QLabel* OutcomeScreen::Heading(const QString& name, const Look::Box& box, const QString& text) {
    return Look::MakeLabel(this, name, box, text, Look::ComicHeading());
}

QLabel* OutcomeScreen::Text(QWidget* parent, const QString& name, const Look::Box& box,
                            const QString& text) {
    return Look::MakeLabel(parent, name, box, text, Look::Comic());
}

QLabel* OutcomeScreen::PointsBox(QWidget* parent, const QString& name, const Look::Box& box,
                                 const QString& text) {
    QLabel* points = Look::MakePointsBox(parent, name, box, text, Look::Comic());
    Look::Describe(points, QStringLiteral("punti"));
    return points;
}

QFrame* OutcomeScreen::Frame(const QString& name, const Look::Box& box,
                             const QString& accessibleName) {
    return Look::MakeFrame(this, name, box, accessibleName);
}

void OutcomeScreen::MakeOkButton(const Look::Box& box) {
    ok_ = Look::MakeButton(this, QStringLiteral("CommandButton1"), box, QStringLiteral("OK"),
                           Look::Comic());
    Look::Describe(ok_, QStringLiteral("Vai avanti"));
    // The slot is the virtual CommandButton1_Click, so a click runs the subclass's handler.
    connect(ok_, &QPushButton::clicked, this, &OutcomeScreen::CommandButton1_Click);
    ok_->setFocus();
}

void OutcomeScreen::MakeReviewButton(const Look::Box& box) {
    QPushButton* review = Look::MakeButton(this, QStringLiteral("CommandButton2"), box,
                                           QStringLiteral("?"), Look::Comic());
    review->setAccessibleName(QStringLiteral("Rileggi la domanda"));
    Look::Describe(review, QStringLiteral("Mostra di nuovo la domanda e le risposte"));
    connect(review, &QPushButton::clicked, this, &OutcomeScreen::CommandButton2_Click);
    // OK comes first in the focus order, so it has the focus on opening.
    setTabOrder(ok_, review);
}

void OutcomeScreen::MakePlayerPart(const Look::Box& frame) {
    QFrame* part = Frame(QStringLiteral("Frame1"), frame, QStringLiteral("I tuoi punti"));
    playerName_ = Text(part, QStringLiteral("Label1"), {24, 12, 324, 24});
    Text(part, QStringLiteral("Label3"), {30, 54, 96, 24}, QStringLiteral("per te punti:"));
    playerPoints_ = PointsBox(part, QStringLiteral("Label4"), {234, 48, 30, 24});
}

Points OutcomeScreen::ShowPlayerPart(Outcome outcome) {
    Look::SetLabelText(playerName_, Record().Text(GameField::PlayerName));
    // The points depend on both the outcome and the attempt number read from the record, so this
    // must run before the attempt is reset.
    const Points points = OutcomePoints(outcome, Record().ReadNumber(GameField::NameOrAttempt));
    Look::SetLabelText(playerPoints_, NumberForm(points.player));
    return points;
}

QString OutcomeScreen::PlayerPointsShown() const {
    // Returns the displayed text, which the subclasses pass to AddOutcomePoints so the points
    // added match what the child saw.
    return playerPoints_->text();
}

void OutcomeScreen::CommandButton2_Click() {
    Move(ScreenEvent::ReviewAsked);
}
