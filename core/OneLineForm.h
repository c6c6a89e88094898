#pragma once

#include <QString>

// How a text that a child typed or pasted stands on one line, on every screen
// and in the printout alike: each line break, tab or other control character
// becomes one blank (the name box, for its part, shows line breaks and most
// controls as blanks, and a tab as a wider gap); every other character stays
// as it is. The game keeps the text itself unchanged.
QString OneLineForm(const QString& text);
