#pragma once

#include <QLineEdit>
#include <memory>

class QTextLayout;

// The name box: Qt's line box, except with a very long text. Qt lays out the
// whole text of a line box at every change, which takes a good part of a
// second for a pasted name of a hundred thousand characters, and seconds for
// some (a long run of combining marks). Past kLongText characters the box lets
// Qt keep and edit the text without laying it out (Qt's no-echo mode), and
// draws only the stretch around the cursor, far more than fits in the box. It
// then moves the cursor, deletes forward, copies and places the cursor by
// mouse itself, since Qt's line box needs its layout for those. Pastes and
// drops that make the text long switch the box over before the text comes in.
// Undo and redo do nothing on a long text (Qt's no-echo mode would empty the
// box instead), and the history starts again whenever the box switches, so
// that no undo brings back a long text to be laid out whole.
class NameBox : public QLineEdit {
    Q_OBJECT

public:
    static constexpr int kLongText = 2000;

    explicit NameBox(QWidget* parent);
    ~NameBox() override;

    // Whether the box holds a text too long to be laid out whole.
    bool IsLong() const { return echoMode() == NoEcho; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct Stretch;

    void FitToLength();
    void SetLong(bool longText);
    void PrepareFor(qsizetype incoming);
    void Paste(const QString& incoming);
    void CopySelection(bool cut);
    Stretch Shown() const;
    int PositionAt(qreal x) const;
    void MoveCursorTo(int position, bool select);
};
