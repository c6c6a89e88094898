#pragma once

#include "ScreenDialog.h"

// The host challenges the child and lets the child pick the topic; either
// button starts a new game.
class TopicScreen : public ScreenDialog {
    Q_OBJECT

public:
    TopicScreen(GameContext context, QWidget* owner);

    QStringList SpokenLines() const override;

    void CommandButton1_Click();
    void CommandButton2_Click();

private:
    void StartGameAt(int firstEntry);
};
