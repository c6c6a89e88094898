#include "LineLayout.h"

#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextOption>

namespace {

constexpr int kPieceLength = 2000;

// Where the piece that starts at start ends: at the last character boundary
// within reach, or, inside a "character" of thousands of combining marks, at
// the reach itself, but never between the halves of a surrogate pair.
int PieceEnd(const QString& text, int start) {
    const int reach = start + kPieceLength;
    if (reach >= text.size()) {
        return int(text.size());
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + start,
                               kPieceLength + 1);
    finder.setPosition(kPieceLength);
    const qsizetype boundary = finder.isAtBoundary() ? kPieceLength : finder.toPreviousBoundary();
    if (boundary > 0) {
        return start + int(boundary);
    }
    return text.at(reach - 1).isHighSurrogate() ? reach - 1 : reach;
}

}  // namespace

bool ForEachLine(const QString& text, const QFont& font, QPaintDevice* device, qreal width,
                 const std::function<bool(const QTextLine& line)>& take) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    int start = 0;
    do {
        const int end = PieceEnd(text, start);
        QTextLayout layout(text.mid(start, end - start), font, device);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
        }
        layout.endLayout();
        // The last line of a piece may go on in the next: it is laid out
        // again there, unless it is the piece's only line.
        const int count = layout.lineCount();
        const int done = end == text.size() || count <= 1 ? count : count - 1;
        for (int i = 0; i < done; ++i) {
            if (!take(layout.lineAt(i))) {
                return false;
            }
        }
        start = done == count ? end : start + layout.lineAt(done).textStart();
    } while (start < text.size());
    return true;
}
