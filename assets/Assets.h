#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// Starts reading the system's font set-up (fontconfig's configuration files and font caches) on a
// thread of its own, so that it runs while the program connects to the display. The first use of
// the fonts waits for it. Call it in main() before the QApplication exists, once the program has
// made its own changes to the environment (the reading thread looks at it); calling it again does
// nothing, and a program that never calls it reads the set-up when it first needs it.
void StartReadingFontSetUp();

// Makes the built-in picture, icon and fonts usable. The screens ask for "Comic Sans MS" and
// "Tahoma"; where a machine lacks them, both names are made to resolve to the bundled look-alikes,
// so every QFont built from those names just works. Needs the QGuiApplication to exist; calling it
// again does nothing.
void LoadAssets();

// The part of LoadAssets() that the title screen needs to show itself as it opens: its regular
// face, and the picture and icon started decoding on a thread of their own. The bold face and the
// small text's face, which no other window than the title shows before a dialog opens, are left
// for LoadAssets(), which must run before a window shows text in them.
void LoadFirstScreenAssets();

// The gnome host seen through the magnifying glass: 220 x 221 pixels, no transparency.
QPixmap TitlePicture();

// The gnome's head, the icon shared by the title, invitation, topic, question and outcome screens.
QIcon WindowIcon();

// The families that QFont("Comic Sans MS") and QFont("Tahoma") resolve to on this machine.
QString ComicFamily();
QString SansFamily();
