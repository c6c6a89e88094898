#pragma once

#include "ScreenDialog.h"

class QLineEdit;

// The host introduces himself and asks the child's name. There is no button:
// leaving the name box, by Enter, Tab, Shift+Tab or a click into the hidden
// second box, takes the name and moves on.
class NameScreen : public ScreenDialog {
    Q_OBJECT

public:
    NameScreen(GameContext context, QWidget* owner);
    ~NameScreen() override;

    QStringList SpokenLines() const override;

    void TextBox1_Exit();

private:
    void FocusMoved(QWidget* from, QWidget* to);

    QLineEdit* textBox1_;
    QLineEdit* textBox2_;
    bool exited_ = false;
};
