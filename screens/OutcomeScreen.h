#pragma once

#include "Judging.h"
#include "Look.h"
#include "ScreenDialog.h"

class QFrame;
class QLabel;
class QPushButton;

// What the four outcome screens share: the pink look, the headings, the
// points boxes and frames, the OK button that comes first in the focus order,
// and the "?" button that shows the question again.
class OutcomeScreen : public ScreenDialog {
    Q_OBJECT

public:
    void RunOpeningStep() override { UserForm_Activate(); }
    virtual void UserForm_Activate() = 0;
    virtual void CommandButton1_Click() = 0;
    void CommandButton2_Click();

protected:
    OutcomeScreen(ScreenId id, GameContext context, QWidget* owner);

    QLabel* Heading(const QString& name, const Look::Box& box, const QString& text);
    QLabel* Text(QWidget* parent, const QString& name, const Look::Box& box,
                 const QString& text = QString());
    QLabel* PointsBox(QWidget* parent, const QString& name, const Look::Box& box,
                      const QString& text = QString());
    QFrame* Frame(const QString& name, const Look::Box& box, const QString& accessibleName);
    void MakeOkButton(const Look::Box& box);
    void MakeReviewButton(const Look::Box& box);

    // The child's part of the half-right and right screens: a frame with the
    // child's name and the points earned.
    void MakePlayerPart(const Look::Box& frame);
    // Shows the child's name and works out the points of this outcome at the
    // current attempt; the child's share goes into the player points box.
    Points ShowPlayerPart(Outcome outcome);
    QString PlayerPointsShown() const;

private:
    QPushButton* ok_ = nullptr;
    QLabel* playerName_ = nullptr;
    QLabel* playerPoints_ = nullptr;
};
