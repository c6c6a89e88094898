#include "OneLineForm.h"

namespace {

bool ShownAsBlank(QChar c) {
    // C0 controls (tab and line feed among them), the Unicode line breaks, and
    // the placeholder for an embedded object, which a line box shows as blanks.
    return c.unicode() < 0x20 || c.unicode() == 0x85 || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter;
}

}  // namespace

QString OneLineForm(const QString& text) {
    QString line = text;
    for (QChar& c : line) {
        if (ShownAsBlank(c)) {
            c = u' ';
        }
    }
    return line;
}
