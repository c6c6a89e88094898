#pragma once

#include <QDialog>

#include "GameContext.h"
#include "ScreenFlow.h"
#include "SpokenScreen.h"
#include "Succession.h"

class GameRecord;

// A dialog screen: made afresh at each opening, modal over the window beneath
// it, and discarded when it closes. Its close box hands the decision to the
// screen moves, which fall back to the window beneath.
class ScreenDialog : public QDialog, public ScreenWindow, public SpokenScreen {
    Q_OBJECT

public:
    ScreenDialog(ScreenId id, GameContext context, QWidget* owner);

    ScreenId Id() const override { return id_; }
    void Present() override;
    void Discard() override;

protected:
    GameRecord& Record() const { return context_.record; }
    ScreenFlow& Flow() const { return context_.flow; }
    GameContext Context() const { return context_; }

    // Asks for this screen's move on the event, as the succession table has
    // it; a handler does its work on the record first, and this last.
    void Move(ScreenEvent event);

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ScreenId id_;
    GameContext context_;
    bool discarded_ = false;
};
