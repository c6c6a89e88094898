#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

// The eleven screens, numbered as their forms.
enum class ScreenId {
    Title = 1,
    Name,
    Invitation,
    Topic,
    Retry,
    HalfRight,
    Right,
    Missed,
    Question,
    Final,
    Review,
};

// What happens on a screen that moves the game on (Succession.h).
enum class ScreenEvent;

// "UserForm1" ... "UserForm11".
QString FormName(ScreenId id);

// What the screen moves need of a window. The widget layer implements it; the
// tests of the moves implement it with plain objects.
class ScreenWindow {
public:
    virtual ~ScreenWindow() = default;

    virtual ScreenId Id() const = 0;

    // The screen's opening step (UserForm_Initialize or UserForm_Activate).
    // Runs once per opening, before the user can act on the screen.
    virtual void RunOpeningStep() {}

    // Shows the window modally, centred on the window beneath it.
    virtual void Present() = 0;

    // Makes the window vanish at once. It is destroyed as soon as the handler
    // that is running has returned; the screen moves never touch it again.
    virtual void Discard() = 0;
};

class ScreenMaker {
public:
    virtual ~ScreenMaker() = default;

    // Creates a screen afresh from its design. owner is the window it opens
    // over, or nullptr for the title screen.
    virtual ScreenWindow* MakeScreen(ScreenId id, ScreenWindow* owner) = 0;

    // Ends the run once every screen has been discarded.
    virtual void QuitProgram() = 0;
};

// The one dispatcher of screen moves. It keeps the title screen, the current
// dialog and, at most, a review screen above an outcome screen; no move ever
// nests a modal loop, so however long a run lasts the stack never grows.
class ScreenFlow : public QObject {
    Q_OBJECT

public:
    explicit ScreenFlow(ScreenMaker& maker, QObject* parent = nullptr);
    ~ScreenFlow() override;

    // Shows the title screen on an empty desktop.
    void Start();

    // The move that the succession table gives for this event on the screen
    // on top: it closes, opens its successor, closes and then opens, or ends
    // the run. A move the table does not hold, or asked for by a screen that
    // is not on top, is refused.
    void Move(ScreenId from, ScreenEvent event);

    // The window's close box (or the window manager's close request). A dialog
    // falls back to the window beneath it; the title screen ends the run.
    void CloseBoxPressed(ScreenId id);

    // The steps a move is made of. The screens make their moves through
    // Move(); tests also use these to set up a state directly.

    // Opens a dialog over the window on top: creates it, runs its opening
    // step, then shows it (unless the opening step has already moved on).
    void OpenScreen(ScreenId id);

    // Closes the screen whose handler is running; it must be the one on top.
    void CloseScreen(ScreenId id);

    // Ends the run at once: every window closes and nothing further runs.
    void EndProgram();

    QList<ScreenId> OpenScreens() const;
    // For tests: whether the program has been told to end.
    bool HasEnded() const { return ended_; }

signals:
    void ScreensChanged();
    void ProgramEnded();

private:
    bool MayOpen(ScreenId id) const;

    ScreenMaker& maker_;
    QList<ScreenWindow*> open_;
    bool ended_ = false;
};

Q_DECLARE_METATYPE(ScreenId)
