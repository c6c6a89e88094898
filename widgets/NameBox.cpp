#include "NameBox.h"

#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>

namespace {

// How far the drawn stretch reaches on either side of the cursor: far more
// than the box shows of any script.
constexpr int kShownReach = 200;
// Where a step of the cursor looks for the end of a character.
constexpr int kStepReach = 256;

// Keeps a position off the low half of a surrogate pair.
int Whole(const QString& text, int position) {
    if (position > 0 && position < text.size() && text.at(position).isLowSurrogate()) {
        return position - 1;
    }
    return position;
}

// The next or previous character boundary, looked for within reach only; a
// "character" of thousands of combining marks is crossed a reach at a time.
int Step(const QString& text, int position, bool forward) {
    if (forward) {
        const int length = std::min<int>(kStepReach, int(text.size()) - position);
        if (length <= 0) {
            return position;
        }
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + position,
                                   length);
        const qsizetype next = finder.toNextBoundary();
        return Whole(text, position + int(next > 0 ? next : length));
    }
    const int from = std::max(0, position - kStepReach);
    if (position <= from) {
        return position;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + from,
                               position - from);
    finder.toEnd();
    const qsizetype previous = finder.toPreviousBoundary();
    return Whole(text, from + int(previous > 0 ? previous : 0));
}

// One entry of the name box's menu, in Qt's own words for a line box.
template <class Action>
void AddEntry(QMenu* menu, const char* text, const char* icon, QKeySequence::StandardKey key,
              bool enabled, Action action) {
    QString label = QLineEdit::tr(text);
    if (key != QKeySequence::UnknownKey) {
        label += u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
    }
    QAction* entry = menu->addAction(QIcon::fromTheme(QLatin1String(icon)), label);
    entry->setEnabled(enabled);
    QObject::connect(entry, &QAction::triggered, menu->parent(), action);
}

}  // namespace

struct NameBox::Stretch {
    int start = 0;
    std::unique_ptr<QTextLayout> layout;
    QRectF area;      // where text goes
    qreal shift = 0;  // from the area's left to the stretch's start
};

NameBox::NameBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &NameBox::FitToLength);
}

NameBox::~NameBox() = default;

void NameBox::FitToLength() {
    const bool longText = text().size() > kLongText;
    if (longText != IsLong()) {
        SetLong(longText);
    }
}

void NameBox::SetLong(bool longText) {
    setEchoMode(longText ? NoEcho : Normal);
    // Setting the same text again empties the undo history; the cursor and
    // the selection are put back as they were.
    const int cursor = cursorPosition();
    const int start = selectionStart();
    const int length = int(selectedText().size());
    const bool modified = isModified();
    {
        const QSignalBlocker quiet(this);
        setText(text());
    }
    if (length == 0) {
        setCursorPosition(cursor);
    } else if (cursor == start) {
        setSelection(start + length, -length);
    } else {
        setSelection(start, length);
    }
    setModified(modified);
}

void NameBox::PrepareFor(qsizetype incoming) {
    // Before Qt takes in a long paste: afterwards it would have laid it out.
    if (!IsLong() && text().size() - selectedText().size() + incoming > kLongText) {
        SetLong(true);
    }
}

void NameBox::Paste(const QString& incoming) {
    if (isReadOnly() || (incoming.isEmpty() && !hasSelectedText())) {
        return;
    }
    PrepareFor(incoming.size());
    insert(incoming);
}

void NameBox::CopySelection(bool cut) {
    // Qt's line box copies nothing in no-echo mode.
    if (!hasSelectedText()) {
        return;
    }
    QGuiApplication::clipboard()->setText(selectedText());
    if (cut && !isReadOnly()) {
        del();
    }
}

NameBox::Stretch NameBox::Shown() const {
    const QString all = text();
    const int cursor = cursorPosition();
    Stretch stretch;
    stretch.start = Whole(all, std::max(0, cursor - kShownReach));
    const int end = Whole(all, std::min<int>(int(all.size()), cursor + kShownReach));
    stretch.layout = std::make_unique<QTextLayout>(all.mid(stretch.start, end - stretch.start),
                                                   font(), const_cast<NameBox*>(this));
    stretch.layout->beginLayout();
    stretch.layout->createLine();
    stretch.layout->endLayout();
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    stretch.area = QRectF(style()->subElementRect(QStyle::SE_LineEditContents, &panel, this))
                       .adjusted(2, 1, -2, -1);
    // The cursor stays in sight, as far right as it must.
    const qreal cursorX = stretch.layout->lineAt(0).cursorToX(cursor - stretch.start);
    stretch.shift = -std::max<qreal>(0, cursorX - stretch.area.width() + 1);
    return stretch;
}

int NameBox::PositionAt(qreal x) const {
    const Stretch stretch = Shown();
    return Whole(text(), stretch.start + stretch.layout->lineAt(0).xToCursor(
                                             x - stretch.area.left() - stretch.shift));
}

void NameBox::MoveCursorTo(int position, bool select) {
    if (!select) {
        setCursorPosition(position);
        return;
    }
    const int anchor = !hasSelectedText()                     ? cursorPosition()
                       : cursorPosition() == selectionStart() ? selectionEnd()
                                                              : selectionStart();
    setSelection(anchor, position - anchor);
}

void NameBox::paintEvent(QPaintEvent* event) {
    if (!IsLong()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const Stretch stretch = Shown();
    const QTextLine line = stretch.layout->lineAt(0);
    const QPointF origin(stretch.area.left() + stretch.shift,
                         stretch.area.center().y() - line.height() / 2);
    QList<QTextLayout::FormatRange> selection;
    if (hasSelectedText()) {
        const int from = std::max(selectionStart() - stretch.start, 0);
        const int to = std::min(selectionEnd() - stretch.start, int(line.textLength()));
        if (to > from) {
            QTextLayout::FormatRange range;
            range.start = from;
            range.length = to - from;
            range.format.setBackground(palette().brush(QPalette::Highlight));
            range.format.setForeground(palette().brush(QPalette::HighlightedText));
            selection << range;
        }
    }
    painter.setClipRect(stretch.area);
    painter.setPen(palette().color(QPalette::Text));
    stretch.layout->draw(&painter, origin, selection);
    if (hasFocus()) {
        const qreal x = origin.x() + line.cursorToX(cursorPosition() - stretch.start);
        painter.fillRect(QRectF(x, origin.y(), 1, line.height()), palette().text());
    }
}

void NameBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        Paste(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    if (!IsLong()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const bool select = event->modifiers() & Qt::ShiftModifier;
    const Qt::KeyboardModifiers others =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::ControlModifier | Qt::KeypadModifier);
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
        CopySelection(event->matches(QKeySequence::Cut));
    } else if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        // Nothing to undo on a long text.
    } else if ((event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) && !others) {
        MoveCursorTo(Step(text(), cursorPosition(), event->key() == Qt::Key_Right), select);
    } else if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        if (!hasSelectedText()) {
            setSelection(cursorPosition(), Step(text(), cursorPosition(), true) - cursorPosition());
        }
        del();
    } else {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}

void NameBox::mousePressEvent(QMouseEvent* event) {
    if (!IsLong() || event->button() != Qt::LeftButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    MoveCursorTo(PositionAt(event->position().x()), event->modifiers() & Qt::ShiftModifier);
    event->accept();
}

void NameBox::mouseMoveEvent(QMouseEvent* event) {
    if (!IsLong()) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    if (event->buttons() & Qt::LeftButton) {
        MoveCursorTo(PositionAt(event->position().x()), true);
    }
    event->accept();
}

void NameBox::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
        // The selection pasted at the cursor, as Qt's line box does.
        deselect();
        Paste(clipboard->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void NameBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!IsLong()) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    selectAll();
    event->accept();
}

void NameBox::contextMenuEvent(QContextMenuEvent* event) {
    // Qt's own menu for a line box, its texts and order, built here so that
    // its entries do what the keys do on a long text. The menu stays open
    // while the child chooses, so nothing can be prepared when it opens.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool editable = !isReadOnly();
    const bool selected = hasSelectedText();
    AddEntry(menu, "&Undo", "edit-undo", QKeySequence::Undo,
             editable && isUndoAvailable() && !IsLong(), [this] { undo(); });
    AddEntry(menu, "&Redo", "edit-redo", QKeySequence::Redo,
             editable && isRedoAvailable() && !IsLong(), [this] { redo(); });
    menu->addSeparator();
    AddEntry(menu, "Cu&t", "edit-cut", QKeySequence::Cut, editable && selected,
             [this] { CopySelection(true); });
    AddEntry(menu, "&Copy", "edit-copy", QKeySequence::Copy, selected,
             [this] { CopySelection(false); });
    AddEntry(menu, "&Paste", "edit-paste", QKeySequence::Paste,
             editable && !QGuiApplication::clipboard()->text().isEmpty(),
             [this] { Paste(QGuiApplication::clipboard()->text()); });
    AddEntry(menu, "Delete", "edit-delete", QKeySequence::UnknownKey, editable && selected,
             [this] { del(); });
    menu->addSeparator();
    AddEntry(menu, "Select All", "edit-select-all", QKeySequence::SelectAll, !text().isEmpty(),
             [this] { selectAll(); });
    menu->popup(event->globalPos());
    event->accept();
}

void NameBox::dropEvent(QDropEvent* event) {
    const QString dropped = event->mimeData() != nullptr ? event->mimeData()->text() : QString();
    if (event->source() == this || isReadOnly() || dropped.isEmpty() ||
        (!IsLong() && text().size() + dropped.size() <= kLongText)) {
        QLineEdit::dropEvent(event);
        return;
    }
    // Where it was dropped, told before the box switches over.
    const int position = IsLong() ? PositionAt(event->position().x())
                                  : cursorPositionAt(event->position().toPoint());
    setCursorPosition(position);
    Paste(dropped);
    event->acceptProposedAction();
}
