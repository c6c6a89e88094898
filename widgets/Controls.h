#pragma once

#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include "PressAccessible.h"

class QMouseEvent;

// Tells a click (a left press and release over the same control) from other
// mouse traffic.
class ClickTracker {
public:
    void Press(const QMouseEvent* event);
    bool Release(const QWidget* widget, const QMouseEvent* event);

private:
    bool pressed_ = false;
};

// A label that answers a click anywhere on its box.
class ClickLabel : public QLabel, public Pressable {
    Q_OBJECT

public:
    using QLabel::QLabel;

    void Press() override { emit Clicked(); }

signals:
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ClickTracker click_;
};

// A picture frame: the picture at its natural size, centred and cut to the
// frame, the face colour where it does not reach, and a thin single-line
// border. The whole frame answers a click.
class PictureFrame : public QWidget, public Pressable {
    Q_OBJECT

public:
    PictureFrame(const QPixmap& picture, QWidget* parent);

    void Press() override { emit Clicked(); }

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
    ClickTracker click_;
};
