#pragma once

#include <QByteArray>

// The game places its own fixed-size windows: the title centred on the desktop, every dialog
// centred on the window beneath it. A Wayland client cannot place its windows, and Qt 6.4 gives
// the compositor no hint that a dialog belongs on its owner, so on GNOME the windows would open
// wherever mutter puts them. Where an X server runs beside the compositor (XWayland on a Wayland
// desktop, or a plain X11 desktop), the game therefore asks Qt for X11, and for Wayland only if
// X11 fails; a platform named by the user always wins.

// The value for QT_QPA_PLATFORM, given its present value and that of DISPLAY; empty for "leave
// Qt's own choice".
QByteArray PreferredPlatform(const QByteArray& requested, const QByteArray& display);

// Sets QT_QPA_PLATFORM accordingly. Call it before the QApplication is made.
void PreferX11WhereThereIsX();
