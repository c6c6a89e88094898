#pragma once

#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <cmath>

// A push button as it really shows: read from the pixels of its window as
// drawn, never from its palette, at the window's device pixel ratio. Places are
// given in the button's own (device-independent) pixels.
class ButtonPixels {
public:
    enum Side { kTop, kLeft, kBottom, kRight };

    explicit ButtonPixels(const QPushButton* button)
        : button_(button), image_(button->window()->grab().toImage()) {
        ratio_ = static_cast<int>(std::lround(image_.devicePixelRatio()));
        origin_ = button->mapTo(button->window(), QPoint(0, 0)) * ratio_;
    }

    int Ratio() const { return ratio_; }

    // The device pixels of the button alone.
    QImage Picture() const { return image_.copy(QRect(origin_, button_->size() * ratio_)); }

    // The colours of the device pixels in an area, leaving out a part of it;
    // count: how many pixels were read.
    QSet<QRgb> Colours(const QRect& area, const QRect& except = QRect(),
                       int* count = nullptr) const {
        QSet<QRgb> colours;
        int read = 0;
        ForEachPixel(area, except, [&](QPoint device) {
            colours.insert(Rgb(device));
            ++read;
        });
        if (count != nullptr) {
            *count = read;
        }
        return colours;
    }

    // One line of the border, 0 the outermost; the corners, where two edges
    // meet, are left out.
    QRect Edge(Side side, int line) const {
        const int w = button_->width();
        const int h = button_->height();
        switch (side) {
            case kTop:
                return {2, line, w - 4, 1};
            case kLeft:
                return {line, 2, 1, h - 4};
            case kBottom:
                return {2, h - 1 - line, w - 4, 1};
            case kRight:
                return {w - 1 - line, 2, 1, h - 4};
        }
        return {};
    }

    // The face inside the border and a focus mark.
    QRect Inside() const { return button_->rect().adjusted(5, 5, -5, -5); }

    // Where the caption's strokes stand when it is centred, with room for a
    // pressed caption's shift and for smoothing.
    QRect Caption() const {
        const QFontMetrics metrics(button_->font());
        const QRect line = metrics.boundingRect(button_->rect(), Qt::AlignCenter, button_->text());
        return metrics.tightBoundingRect(button_->text())
            .translated(line.left(), line.top() + metrics.ascent())
            .adjusted(-2, -2, 3, 3);
    }

    // The device pixels in an area that are not of the given colour, as the
    // smallest rectangle around them, in device pixels of the button.
    QRect InkBox(const QRect& area, QRgb face) const {
        QRect box;
        ForEachPixel(area, QRect(), [&](QPoint device) {
            if (Rgb(device) != face) {
                box |= QRect(device - origin_, QSize(1, 1));
            }
        });
        return box;
    }

    static QString Names(const QSet<QRgb>& colours) {
        QStringList names;
        for (QRgb colour : colours) {
            names << QColor(colour).name();
        }
        names.sort();
        return names.join(u' ');
    }

private:
    QRgb Rgb(QPoint device) const { return image_.pixel(device) | 0xFF000000u; }

    template <typename Visit>
    void ForEachPixel(const QRect& area, const QRect& except, Visit visit) const {
        for (int y = area.top() * ratio_; y < (area.bottom() + 1) * ratio_; ++y) {
            for (int x = area.left() * ratio_; x < (area.right() + 1) * ratio_; ++x) {
                if (!except.contains(x / ratio_, y / ratio_)) {
                    visit(origin_ + QPoint(x, y));
                }
            }
        }
    }

    const QPushButton* button_;
    QImage image_;
    int ratio_ = 1;
    QPoint origin_;
};

// A classic push button in its face colour: the face flat, the caption centred
// on it, and the border raised (light top and left edges, dark bottom and right
// ones, dark grey inside black) or, while the button is down, sunken. Every
// line of the border is one colour along its length and across its width in
// device pixels, so that it stays sharp at any device pixel ratio.
inline void VerifyButtonLook(const QPushButton* button, const QColor& face, bool sunken) {
    const ButtonPixels pixels(button);
    int faceRead = 0;
    const QSet<QRgb> faceShown = pixels.Colours(pixels.Inside(), pixels.Caption(), &faceRead);
    QVERIFY2(faceShown == QSet<QRgb>{face.rgb()},
             qPrintable(QStringLiteral("face shows %1, designed %2")
                            .arg(ButtonPixels::Names(faceShown), face.name())));
    // Enough of the face is read for the check above to mean something.
    QVERIFY2(faceRead >= 40 * pixels.Ratio() * pixels.Ratio(),
             qPrintable(QString::number(faceRead)));

    QRgb edge[4][2] = {};
    for (ButtonPixels::Side side :
         {ButtonPixels::kTop, ButtonPixels::kLeft, ButtonPixels::kBottom, ButtonPixels::kRight}) {
        for (int line = 0; line < 2; ++line) {
            const QSet<QRgb> colours = pixels.Colours(pixels.Edge(side, line));
            QVERIFY2(colours.size() == 1,
                     qPrintable(QStringLiteral("border side %1 line %2 shows %3")
                                    .arg(side)
                                    .arg(line)
                                    .arg(ButtonPixels::Names(colours))));
            edge[side][line] = *colours.constBegin();
        }
    }
    const int faceGrey = qGray(face.rgb());
    const auto grey = [&](ButtonPixels::Side side, int line) { return qGray(edge[side][line]); };
    if (sunken) {
        QVERIFY(grey(ButtonPixels::kTop, 0) < faceGrey);
        QVERIFY(grey(ButtonPixels::kLeft, 0) < faceGrey);
        QVERIFY(grey(ButtonPixels::kBottom, 0) > grey(ButtonPixels::kTop, 0));
        QVERIFY(grey(ButtonPixels::kRight, 0) > grey(ButtonPixels::kLeft, 0));
    } else {
        for (ButtonPixels::Side lit : {ButtonPixels::kTop, ButtonPixels::kLeft}) {
            QVERIFY2(grey(lit, 0) > faceGrey, qPrintable(QColor(edge[lit][0]).name()));
        }
        for (ButtonPixels::Side shaded : {ButtonPixels::kBottom, ButtonPixels::kRight}) {
            QVERIFY2(grey(shaded, 0) < faceGrey, qPrintable(QColor(edge[shaded][0]).name()));
            QVERIFY(grey(shaded, 1) > grey(shaded, 0));
            QVERIFY(grey(shaded, 1) < grey(ButtonPixels::kTop, 0));
        }
    }

    // The caption stands in the middle, a pixel to the right while pressed.
    const QRect ink = pixels.InkBox(pixels.Inside(), face.rgb());
    QVERIFY(!ink.isEmpty());
    const double middle = (button->width() / 2.0 + (sunken ? 1 : 0)) * pixels.Ratio();
    const double inkMiddle = (ink.left() + ink.right() + 1) / 2.0;
    QVERIFY2(std::abs(inkMiddle - middle) <= 2.0 * pixels.Ratio(),
             qPrintable(QStringLiteral("caption centred at %1, button's middle %2")
                            .arg(inkMiddle)
                            .arg(middle)));
}
