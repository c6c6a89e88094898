#pragma once

#include <QFont>
#include <QString>
#include <QtGlobal>
#include <functional>

class QPaintDevice;
class QTextLine;

// Breaks one line of the printout into the lines that fit the page width: at
// word boundaries where there are any, anywhere else where there are none.
// The text is laid out a piece of a couple of thousand characters at a time,
// the last line of each piece going on into the next, so that the time grows
// with the length of the text alone; Qt's text shaping slows down far faster
// than that on some texts of hundreds of thousands of characters, such as one
// long run of combining marks, or one word without blanks.
//
// take: called with each line in order while it is laid out; false stops.
// Returns false if take stopped it.
bool ForEachLine(const QString& text, const QFont& font, QPaintDevice* device, qreal width,
                 const std::function<bool(const QTextLine& line)>& take);
