/*
 * Keeps the open windows as a stack in open_, bottom to top, and turns each screen event into the
 * step its succession row gives. Start puts the title screen at the bottom. Move finds the row and
 * checks that the asking screen is on top, then closes, opens, closes and then opens, or ends the
 * run. OpenScreen asks MayOpen before it creates a window over the top one. Once EndProgram has
 * set ended_ and discarded every window, no call changes the stack again.
 */
#include "ScreenFlow.h"

#include <QtGlobal>

#include "Succession.h"

// The enum starts at 1 and counts up in form order, so ScreenId::Question, the ninth, gives
// "UserForm9".
QString FormName(ScreenId id) {
    return QStringLiteral("UserForm%1").arg(static_cast<int>(id));
}

ScreenFlow::ScreenFlow(ScreenMaker& maker, QObject* parent) : QObject(parent), maker_(maker) {}

ScreenFlow::~ScreenFlow() {
    // From the top down, so each dialog is discarded before the window it was opened over.
    for (auto it = open_.crbegin(); it != open_.crend(); ++it) {
        (*it)->Discard();
    }
}

void ScreenFlow::Start() {
    // Only once, and only on an empty stack: a second call, or one after the end, does nothing.
    if (ended_ || !open_.isEmpty()) {
        return;
    }
    ScreenWindow* title = maker_.MakeScreen(ScreenId::Title, nullptr);
    open_.append(title);
    title->Present();
    emit ScreensChanged();
}

bool ScreenFlow::MayOpen(ScreenId id) const {
    if (ended_ || open_.isEmpty() || id == ScreenId::Title) {
        return false;
    }
    // As the succession has it: a screen opens over the one that opens it, and
    // a screen that takes another's place opens over the title screen, the only
    // window that stays beneath a dialog.
    const ScreenId top = open_.constLast()->Id();
    // In a CloseThenOpen move the old screen is already gone when this runs, so the title is on
    // top. Example: Name closing and opening Invitation finds the Name→Invitation row with Title
    // on top and is allowed.
    for (const ScreenMove& move : Succession()) {
        if (move.to == id && ((move.step == ScreenStep::Open && move.from == top) ||
                              (move.step == ScreenStep::CloseThenOpen && top == ScreenId::Title))) {
            return true;
        }
    }
    return false;
}

void ScreenFlow::OpenScreen(ScreenId id) {
    if (!MayOpen(id)) {
        qWarning("ScreenFlow: %s cannot open over %s", qPrintable(FormName(id)),
                 open_.isEmpty() ? "nothing" : qPrintable(FormName(open_.constLast()->Id())));
        return;
    }
    ScreenWindow* screen = maker_.MakeScreen(id, open_.constLast());
    open_.append(screen);
    screen->RunOpeningStep();
    // The question screen's opening step may already have closed it and opened
    // the final screen in its place.
    if (!ended_ && !open_.isEmpty() && open_.constLast() == screen) {
        screen->Present();
    }
    emit ScreensChanged();
}

void ScreenFlow::CloseScreen(ScreenId id) {
    // The title screen at the bottom never closes this way; only EndProgram removes it.
    if (open_.size() < 2 || open_.constLast()->Id() != id) {
        return;
    }
    ScreenWindow* screen = open_.takeLast();
    screen->Discard();
    emit ScreensChanged();
}

void ScreenFlow::Move(ScreenId from, ScreenEvent event) {
    const ScreenMove* move = FindMove(from, event);
    if (move == nullptr) {
        qWarning("ScreenFlow: %s has no move on %s", qPrintable(FormName(from)), EventName(event));
        return;
    }
    // Checked after the lookup, so a move the table lacks is always warned of, while a known move
    // asked by a screen not on top is dropped silently.
    if (ended_ || open_.isEmpty() || open_.constLast()->Id() != from) {
        return;
    }
    switch (move->step) {
        case ScreenStep::Open:
            OpenScreen(move->to);
            return;
        case ScreenStep::Close:
            CloseScreen(from);
            return;
        case ScreenStep::CloseThenOpen:
            CloseScreen(from);
            OpenScreen(move->to);
            return;
        case ScreenStep::EndRun:
            EndProgram();
            return;
    }
}

void ScreenFlow::CloseBoxPressed(ScreenId id) {
    Move(id, ScreenEvent::CloseBoxPressed);
}

void ScreenFlow::EndProgram() {
    if (ended_) {
        return;
    }
    ended_ = true;
    while (!open_.isEmpty()) {
        open_.takeLast()->Discard();
    }
    emit ScreensChanged();
    emit ProgramEnded();
    maker_.QuitProgram();
}

QList<ScreenId> ScreenFlow::OpenScreens() const {
    QList<ScreenId> ids;
    ids.reserve(open_.size());
    for (const ScreenWindow* screen : open_) {
        ids.append(screen->Id());
    }
    return ids;
}
