#pragma once

#include <QColor>

#include "ScreenFlow.h"

class QWidget;

// Each screen's window as one row: what the form is called, its client size in
// points, its colour, its font, what a screen reader calls it, its title and
// its icon. The controls on it are the screen's own.
struct WindowDesign {
    enum class Font { Comic, Tahoma };
    // A dialog without an icon of its own would show its owner's.
    enum class Icon { Common, None };

    ScreenId id;
    double width;
    double height;
    QColor background;
    Font font;
    const char* accessibleName;
    // An empty title shows an empty title bar.
    const char* title;
    Icon icon;
};

// Gives the window its form name, fixed size, colour, font, accessible name,
// title and icon from its row.
void BuildWindow(QWidget* window, ScreenId id);
