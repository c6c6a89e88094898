#pragma once

#include <QWidget>
#include <array>

#include "GameContext.h"
#include "GameRecord.h"
#include "ScreenFlow.h"
#include "SpokenScreen.h"

class QLabel;
class QMoveEvent;
class QPushButton;
class PictureFrame;

// The main window: the picture that starts a run, "fine gioco", and the
// scoreboard. Its labels Label1 to Label10 show the game record's ten fields;
// the last five are drawn in the window's own colour and never seen.
class TitleScreen : public QWidget, public ScreenWindow, public SpokenScreen {
    Q_OBJECT

public:
    explicit TitleScreen(GameContext context);

    QStringList SpokenLines() const override;
    QString TextUnderPointer(const QWidget* control) const override;
    bool SpeaksAgainOnTop() const override { return true; }

    ScreenId Id() const override { return ScreenId::Title; }
    void Present() override;
    void Discard() override;

    void Image1_Click();
    void CommandButton1_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void CentreOnDesktop();
    void ShowField(GameField field, const QString& text);

    GameContext context_;
    std::array<QLabel*, kGameFieldCount> fieldLabels_{};
    bool discarded_ = false;
    bool framed_ = false;
};
