/*
 * Builds the closing screen, which on each opening fills the winner and loser names and points
 * from the standing worked out from the game record. The constructor lays out the fixed texts and
 * keeps pointers to the four labels that change, and UserForm_Activate, run as the opening step,
 * writes into them. "Stampa" hands the score lines to the run's shared printer, whose refusal
 * comes back later by signal and is shown once as a message that does not block. "OK" empties the
 * scoreboard, then asks the screen flow to move on.
 */
#include "FinalScreen.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "GameRecord.h"
#include "Look.h"
#include "Players.h"
#include "ScorePrinter.h"

FinalScreen::FinalScreen(GameContext context, QWidget* owner)
    : ScreenDialog(ScreenId::Final, context, owner) {
    const QFont text = Look::Comic();
    Look::MakeLabel(this, QStringLiteral("Label1"), {18, 18, 252, 24},
                    QStringLiteral("Ed eccoci arrivati alla conclusione") + QString(26, u' '),
                    text);
    Look::MakeLabel(this, QStringLiteral("Label2"), {108, 54, 108, 24}, QStringLiteral("HA VINTO:"),
                    Look::ComicHeading());
    winnerName_ = Look::MakeLabel(this, QStringLiteral("Label3"), {30, 90, 144, 18}, {}, text);
    Look::MakeLabel(this, QStringLiteral("Label4"), {42, 120, 72, 18}, QStringLiteral("con punti:"),
                    text);
    // The points go into boxes made by MakePointsBox rather than plain labels; both are kept so
    // the opening step can fill them.
    winnerPoints_ =
        Look::MakePointsBox(this, QStringLiteral("Label5"), {228, 120, 42, 18}, {}, text);
    Look::MakeLabel(this, QStringLiteral("Label6"), {72, 168, 144, 18},
                    QStringLiteral("invece ha perso:"), text);
    loserName_ = Look::MakeLabel(this, QStringLiteral("Label7"), {36, 204, 144, 18}, {}, text);
    Look::MakeLabel(this, QStringLiteral("Label8"), {48, 240, 72, 18}, QStringLiteral("con punti:"),
                    text);
    loserPoints_ =
        Look::MakePointsBox(this, QStringLiteral("Label9"), {222, 240, 42, 18}, {}, text);

    QPushButton* ok = Look::MakeButton(this, QStringLiteral("CommandButton1"), {144, 276, 42, 24},
                                       QStringLiteral("OK"), text);
    QPushButton* print = Look::MakeButton(this, QStringLiteral("CommandButton2"), {18, 270, 72, 30},
                                          QStringLiteral("Stampa"), text);
    Look::Describe(ok, QStringLiteral("Torna all'inizio"));
    Look::Describe(print, QStringLiteral("Stampa i punteggi"));
    // Both points boxes get the same description, so a screen reader hears "punti" on either one.
    for (QLabel* points : {winnerPoints_, loserPoints_}) {
        Look::Describe(points, QStringLiteral("punti"));
    }
    connect(ok, &QPushButton::clicked, this, &FinalScreen::CommandButton1_Click);
    connect(print, &QPushButton::clicked, this, &FinalScreen::CommandButton2_Click);
    // OK comes before Stampa in the tab order and takes the focus at opening, so a key press there
    // acts on OK first.
    setTabOrder(ok, print);
    ok->setFocus();
    // The print system answers a moment after the press, from its own thread.
    connect(&Context().printer, &ScorePrinter::LinesRefused, this, &FinalScreen::ShowPrintProblem);
}

void FinalScreen::UserForm_Activate() {
    // The standing is recomputed from the record at each opening, so the labels show the record as
    // it is when the screen opens, not as it was when the screen was built.
    const Standing standing = FinalStanding(Record());
    Look::SetLabelText(winnerName_, standing.winnerName);
    Look::SetLabelText(winnerPoints_, PlainNumberForm(standing.winnerPoints));
    Look::SetLabelText(loserName_, standing.loserName);
    Look::SetLabelText(loserPoints_, PlainNumberForm(standing.loserPoints));
}

void FinalScreen::CommandButton2_Click() {
    // PrintLines only hands the lines over; a refusal arrives later through LinesRefused, which
    // the constructor connects to ShowPrintProblem.
    Context().printer.PrintLines(ScoreLines(Record()));
}

void FinalScreen::ShowPrintProblem() {
    // Once is enough for several refused presses; a screen already closed says nothing.
    if (!isVisible() || findChild<QMessageBox*>(QStringLiteral("PrintProblem")) != nullptr) {
        return;
    }
    // The message is opened with open() rather than exec(), so no nested event loop runs. With
    // WA_DeleteOnClose it frees itself when closed, and its object name is what the check above
    // looks for.
    auto* message = new QMessageBox(QMessageBox::Information, QStringLiteral(" "),
                                    QStringLiteral("Oh no, la stampante non risponde!\n"
                                                   "Chiedi aiuto a un adulto."),
                                    QMessageBox::Ok, this);
    message->setObjectName(QStringLiteral("PrintProblem"));
    message->setAttribute(Qt::WA_DeleteOnClose);
    message->setFont(Look::Comic());
    message->open();
}

void FinalScreen::CommandButton1_Click() {
    // The scoreboard is emptied before the move, so whichever screen the flow opens next starts
    // from a clear scoreboard.
    Record().ClearScoreboard();
    Move(ScreenEvent::FinalOkPressed);
}

// The conclusion, the winner with the points, the loser with the points, then
// the two buttons, from left to right.
QStringList FinalScreen::SpokenLines() const {
    return ShownTexts(this, {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7",
                             "Label8", "Label9", "CommandButton2", "CommandButton1"});
}
