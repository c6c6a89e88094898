#include "ScreenFlow.h"

#include <QtGlobal>

QString FormName(ScreenId id) {
    return QStringLiteral("UserForm%1").arg(static_cast<int>(id));
}

bool IsOutcomeScreen(ScreenId id) {
    return id == ScreenId::Retry || id == ScreenId::HalfRight || id == ScreenId::Right ||
           id == ScreenId::Missed;
}

ScreenFlow::ScreenFlow(ScreenMaker& maker, QObject* parent) : QObject(parent), maker_(maker) {}

ScreenFlow::~ScreenFlow() {
    for (auto it = open_.crbegin(); it != open_.crend(); ++it) {
        (*it)->Discard();
    }
}

void ScreenFlow::Start() {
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
    const ScreenId top = open_.constLast()->Id();
    if (top == ScreenId::Title) {
        return id != ScreenId::Review;
    }
    // The one screen that opens over a dialog: the review screen, over the
    // half-right, right or missed screen that asked for it.
    return id == ScreenId::Review &&
           (top == ScreenId::HalfRight || top == ScreenId::Right || top == ScreenId::Missed);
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
    if (open_.size() < 2 || open_.constLast()->Id() != id) {
        return;
    }
    ScreenWindow* screen = open_.takeLast();
    screen->Discard();
    emit ScreensChanged();
}

void ScreenFlow::CloseBoxPressed(ScreenId id) {
    if (ended_ || open_.isEmpty() || open_.constLast()->Id() != id) {
        return;
    }
    if (id == ScreenId::Title) {
        EndProgram();
        return;
    }
    CloseScreen(id);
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
