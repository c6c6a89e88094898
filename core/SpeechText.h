#pragma once

#include <QString>
#include <QStringList>

// How the texts that a screen shows are read aloud, or handed to a screen
// reader: as a person would read them to a child.

// One text made ready to be spoken: the leading "- " that marks an answer is
// dropped (it is not "meno"), a run of blanks becomes a pause, a number keeps
// no padding (" 10" is "10"), a word too long to be a word is cut to a
// sensible length, and so is a text too long for anyone to listen to; a word
// in capitals is spoken as a word, not spelt out, in sentence case ("PECCATO"
// is "Peccato", "HA VINTO:" is "Ha vinto:"). The result is empty when there is
// nothing to say.
QString SpeechText(const QString& shown);

// The lines of a screen, each made ready as above, the empty ones left out,
// each ending in a full stop unless it already ends in a stop of its own, so
// that they can be joined into one utterance with a blank between them. Each
// line is heard as a sentence of its own: its first letter is raised to a
// capital unless the line before ends in a comma or a colon and leads into it
// (a speech engine reads on past a full stop followed by a small letter, so
// that "10. peccato" would be heard as one).
QStringList SpeechLines(const QStringList& shown);

// The lines made ready and joined into one text: what is said of a screen.
QString SpeechUtterance(const QStringList& shown);

// Longest word and longest line that are spoken; what lies beyond is cut.
inline constexpr int kLongestSpokenWord = 40;
inline constexpr int kLongestSpokenLine = 200;
