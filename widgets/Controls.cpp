/*
 * Tells a click from other mouse traffic and paints a framed picture. ClickTracker remembers
 * whether a left press started, and on release reports a click only if that release is also left
 * and lands inside the widget, then resets. ClickLabel and PictureFrame send both mouse events
 * through their tracker and, on a click, call Press, which emits Clicked.
 */
#include "Controls.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

void ClickTracker::Press(const QMouseEvent* event) {
    // Any other button's press clears the state, so a right press then left release is no click.
    pressed_ = event->button() == Qt::LeftButton;
}

bool ClickTracker::Release(const QWidget* widget, const QMouseEvent* event) {
    const bool clicked = pressed_ && event->button() == Qt::LeftButton &&
                         widget->rect().contains(event->position().toPoint());
    // Reset on every release, so a later release without a fresh press never counts.
    pressed_ = false;
    return clicked;
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    click_.Press(event);
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (click_.Release(this, event)) {
        Press();
    }
}

PictureFrame::PictureFrame(const QPixmap& picture, QWidget* parent)
    : QWidget(parent), picture_(picture) {
    setCursor(Qt::PointingHandCursor);
}

void PictureFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The system's face colour, not the window's, shows beside the picture.
    painter.fillRect(rect(), QGuiApplication::palette().color(QPalette::Button));
    // Natural size: one picture pixel to one device-independent pixel.
    const QSizeF size = picture_.deviceIndependentSize();
    // E.g. a frame 100 wide with a 60-wide picture gives left 20; a wider picture gives a negative
    // offset, trimmed by the clip.
    const QPointF topLeft((width() - size.width()) / 2.0, (height() - size.height()) / 2.0);
    // One pixel in, so the picture never covers the border drawn after it.
    painter.setClipRect(rect().adjusted(1, 1, -1, -1));
    painter.drawPixmap(QRectF(topLeft, size), picture_, QRectF(picture_.rect()));
    painter.setClipping(false);
    painter.setPen(palette().color(QPalette::WindowText));
    // Shrunk by one because a one-pixel pen's rectangle covers width plus one pixels.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PictureFrame::mousePressEvent(QMouseEvent* event) {
    click_.Press(event);
    event->accept();
}

void PictureFrame::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (click_.Release(this, event)) {
        Press();
    }
}
