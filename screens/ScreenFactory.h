#pragma once

#include <memory>

#include "GameContext.h"
#include "ScreenFlow.h"

class TitleScreen;

// Makes each screen afresh from its design when the screen moves ask for it.
class ScreenFactory : public ScreenMaker {
public:
    ScreenFactory();
    ~ScreenFactory() override;

    // The context is known only once the flow that uses this factory exists.
    void SetContext(GameContext* context) { context_ = context; }

    ScreenWindow* MakeScreen(ScreenId id, ScreenWindow* owner) override;
    void QuitProgram() override;

    TitleScreen* Title() const { return title_.get(); }

private:
    GameContext* context_ = nullptr;
    std::unique_ptr<TitleScreen> title_;
};
