#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// Where the game's fixed-size windows stand on the screens. Rectangles are whole windows, title
// bar and frame included, in desktop coordinates; screens are their available areas (without
// panels and docks).

// A rectangle of the given size centred on area: the place each window opens at, on the window
// beneath it or, for the title screen, on the desktop.
QRect CentredOn(const QSize& size, const QRect& area);

// Where a window at frame belongs once the screens are as given. A window wholly on the screens
// stays where it is, even across two of them, as the user may have put it there. Any other
// window goes to its designed place (designed: centred on the window beneath it, or on the
// desktop) if that is wholly on the screens; else onto the screen nearest its designed place,
// as close to that place as the screen allows. A window larger than that screen keeps its top
// left corner, and with it the title bar and close box, on the screen.
QRect PlaceOnScreens(const QRect& frame, const QRect& designed, const QList<QRect>& screens);
