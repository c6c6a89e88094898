#include "SpeechText.h"

#include <algorithm>

namespace {

bool EndsInStop(const QString& text) {
    static const QString kStops = QStringLiteral(".,;:!?");
    return !text.isEmpty() && kStops.contains(text.back());
}

// Cuts a text at a character boundary, never through a surrogate pair.
QString CutAt(const QString& text, int length) {
    if (length < text.size() && length > 0 && text.at(length - 1).isHighSurrogate()) {
        --length;
    }
    return text.left(length);
}

QString CutLongWords(const QString& text) {
    QStringList words = text.split(u' ');
    for (QString& word : words) {
        if (word.size() > kLongestSpokenWord) {
            word = CutAt(word, kLongestSpokenWord);
        }
    }
    return words.join(u' ');
}

bool EndsSentence(const QString& text) {
    return !text.isEmpty() && (text.back() == u'.' || text.back() == u'!' || text.back() == u'?');
}

// The first letter of a text made a capital, if it is a small letter.
void Raise(QString& text) {
    if (!text.isEmpty() && text.front().isLower()) {
        text.front() = text.front().toUpper();
    }
}

// A word in capitals is a heading shouting, not letters to spell out: it is
// said as a word, in sentence case. Its first letter stays a capital where a
// sentence starts, since the speech engine ends a sentence at a stop only
// before a capital.
QString QuietCapitals(const QString& text) {
    QStringList words = text.split(u' ');
    bool sentenceStarts = true;
    for (QString& word : words) {
        if (word.size() > 1 && word == word.toUpper() && word != word.toLower()) {
            word = word.toLower();
            if (sentenceStarts) {
                const auto letter =
                    std::find_if(word.begin(), word.end(), [](QChar c) { return c.isLetter(); });
                if (letter != word.end()) {
                    *letter = letter->toUpper();
                }
            }
        }
        if (!word.isEmpty()) {
            sentenceStarts = EndsSentence(word);
        }
    }
    return words.join(u' ');
}

QString CutLongLine(const QString& text) {
    if (text.size() <= kLongestSpokenLine) {
        return text;
    }
    const QString cut = CutAt(text, kLongestSpokenLine);
    // End on a whole word where there is one to end on.
    const int lastBlank = cut.lastIndexOf(u' ');
    return lastBlank > 0 ? cut.left(lastBlank) : cut;
}

}  // namespace

QString SpeechText(const QString& shown) {
    // Only as much as a line may hold needs working on; blanks are squeezed
    // later, so keep room for them.
    QString text = shown.left(kLongestSpokenLine * 8);
    // Breaks, tabs and fixed blanks are blanks to the ear. (Loops here, no
    // regular expressions: this runs for every line of every screen, on the
    // GUI thread, and for the title before its first paint.)
    for (QChar& c : text) {
        if (c == u'\r' || c == u'\n' || c == u'\t' || c == QChar(0x00A0)) {
            c = u' ';
        }
    }
    text = text.trimmed();
    // The dash that opens an answer, but not a minus sign before a number.
    if (text.size() > 1 && text.at(0) == u'-' && text.at(1).isSpace()) {
        qsizetype start = 1;
        while (start < text.size() && text.at(start).isSpace()) {
            ++start;
        }
        text.remove(0, start);
    }
    // A run of blanks is where the screen leaves a gap: a pause, unless the
    // text pauses there already.
    QString paused;
    paused.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size();) {
        if (text.at(i) != u' ' || i + 1 == text.size() || text.at(i + 1) != u' ') {
            paused += text.at(i++);
            continue;
        }
        while (i < text.size() && text.at(i) == u' ') {
            ++i;
        }
        const bool pausesAlready =
            paused.isEmpty() || paused.back().isSpace() || EndsInStop(paused);
        paused += pausesAlready ? QStringLiteral(" ") : QStringLiteral(", ");
    }
    return CutLongLine(QuietCapitals(CutLongWords(paused))).trimmed();
}

QStringList SpeechLines(const QStringList& shown) {
    QStringList lines;
    for (const QString& line : shown) {
        QString text = SpeechText(line);
        if (text.isEmpty()) {
            continue;
        }
        if (!EndsInStop(text)) {
            text += u'.';
        }
        // Each line a sentence of its own, unless the line before leads into
        // it with a comma or a colon.
        if (lines.isEmpty() || EndsSentence(lines.constLast())) {
            Raise(text);
        }
        lines << text;
    }
    return lines;
}

QString SpeechUtterance(const QStringList& shown) {
    return SpeechLines(shown).join(u' ');
}
