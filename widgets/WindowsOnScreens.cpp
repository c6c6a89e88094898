/*
 * Puts the game's visible windows back onto the screens' available areas after the screens are
 * added or removed, the primary screen changes, or a screen's geometry changes. Screen signals
 * only restart a single-shot zero-interval timer, so a burst of them leads to one BringBack.
 * BringBack visits windows with owners before the windows they own. It records each computed place
 * so a dialog is centred on where its owner is going, not where the window system last reported
 * it.
 */
#include "WindowsOnScreens.h"

#include <QApplication>
#include <QHash>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "ScreenPlacement.h"

namespace {

// Counts the parent widgets above a window. A window with no parent counts 0, and each dialog
// counts one more than its owner.
int Depth(const QWidget* window) {
    int depth = 0;
    for (const QWidget* owner = window->parentWidget(); owner != nullptr;
         owner = owner->parentWidget()) {
        ++depth;
    }
    return depth;
}

// The game's own windows on the screen, each after the window it opened over.
QList<QWidget*> ShownWindows() {
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = widget->windowType();
        // Hidden windows, and types such as popups and tool windows, are left alone.
        if (widget->isVisible() && (type == Qt::Window || type == Qt::Dialog)) {
            windows << widget;
        }
    }
    // Owners have smaller depths, so they are placed before the windows they own. BringBack relies
    // on this order to find an owner's new place already in its table.
    std::stable_sort(windows.begin(), windows.end(),
                     [](const QWidget* a, const QWidget* b) { return Depth(a) < Depth(b); });
    return windows;
}

}  // namespace

WindowsOnScreens::WindowsOnScreens() {
    afterChanges_.setSingleShot(true);
    // Zero makes the timeout fire once control is back in the event loop. start() on a running
    // timer restarts it, so several signals in one pass give one timeout.
    afterChanges_.setInterval(0);
    connect(&afterChanges_, &QTimer::timeout, this, &WindowsOnScreens::BringBack);
    const auto changed = [this] { afterChanges_.start(); };
    connect(qApp, &QGuiApplication::screenAdded, this, [this, changed](QScreen* screen) {
        // A new screen's geometry signals are connected before the pass runs.
        Watch(screen);
        changed();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, changed);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, changed);
    for (QScreen* screen : QGuiApplication::screens()) {
        Watch(screen);
    }
}

void WindowsOnScreens::Watch(QScreen* screen) {
    const auto changed = [this] { afterChanges_.start(); };
    connect(screen, &QScreen::geometryChanged, this, changed);
    connect(screen, &QScreen::availableGeometryChanged, this, changed);
}

void WindowsOnScreens::BringBack() {
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens << screen->availableGeometry();
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    // With no screens there is nowhere to put windows, so they stay put.
    if (screens.isEmpty() || primary == nullptr) {
        return;
    }
    // Where each window stands once moved: a move reaches frameGeometry() only when the window
    // system confirms it, and the windows above it are centred on the new place.
    QHash<const QWidget*, QRect> placed;
    for (QWidget* window : ShownWindows()) {
        const QRect frame = window->frameGeometry();
        const QWidget* owner = window->parentWidget();
        const QRect beneath = owner == nullptr ? primary->availableGeometry()
                                               : placed.value(owner, owner->frameGeometry());
        const QRect place = PlaceOnScreens(frame, CentredOn(frame.size(), beneath), screens);
        placed.insert(window, place);
        // move() sets the frame's top left, the same corner frameGeometry gives, so the place is
        // used as it is.
        if (place != frame) {
            window->move(place.topLeft());
        }
    }
}
