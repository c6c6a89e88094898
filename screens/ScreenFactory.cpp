/*
 * Builds each screen when the screen moves ask for it. The title screen is kept in title_ and
 * owned by the factory. Every other screen is a new dialog, parented to the owner's widget.
 * MakeScreen reads the context given through SetContext, so SetContext must come before the first
 * screen is made.
 */
#include "ScreenFactory.h"

#include <QCoreApplication>

#include "FinalScreen.h"
#include "HalfRightScreen.h"
#include "InvitationScreen.h"
#include "MissedScreen.h"
#include "NameScreen.h"
#include "QuestionScreen.h"
#include "RetryScreen.h"
#include "ReviewScreen.h"
#include "RightScreen.h"
#include "TitleScreen.h"
#include "TopicScreen.h"

ScreenFactory::ScreenFactory() = default;
ScreenFactory::~ScreenFactory() = default;

ScreenWindow* ScreenFactory::MakeScreen(ScreenId id, ScreenWindow* owner) {
    // context_ must already point to a context, or this dereference fails.
    const GameContext& context = *context_;
    // The cast gives null when the owner is not a QWidget or is null, and the dialog then has no
    // parent widget.
    auto* ownerWidget = dynamic_cast<QWidget*>(owner);
    switch (id) {
        case ScreenId::Title:
            // Making the title again replaces the title screen held before, and the old one is
            // destroyed.
            title_ = std::make_unique<TitleScreen>(context);
            return title_.get();
        case ScreenId::Name:
            return new NameScreen(context, ownerWidget);
        case ScreenId::Invitation:
            return new InvitationScreen(context, ownerWidget);
        case ScreenId::Topic:
            return new TopicScreen(context, ownerWidget);
        case ScreenId::Retry:
            return new RetryScreen(context, ownerWidget);
        case ScreenId::HalfRight:
            return new HalfRightScreen(context, ownerWidget);
        case ScreenId::Right:
            return new RightScreen(context, ownerWidget);
        case ScreenId::Missed:
            return new MissedScreen(context, ownerWidget);
        case ScreenId::Question:
            return new QuestionScreen(context, ownerWidget);
        case ScreenId::Final:
            return new FinalScreen(context, ownerWidget);
        case ScreenId::Review:
            return new ReviewScreen(context, ownerWidget);
    }
    // The switch handles every ScreenId, so reaching this line is marked as impossible.
    Q_UNREACHABLE();
}

void ScreenFactory::QuitProgram() {
    QCoreApplication::quit();
}
