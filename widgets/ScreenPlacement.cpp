#include "ScreenPlacement.h"

#include <QRegion>
#include <algorithm>
#include <limits>

namespace {

bool WhollyOn(const QRect& rect, const QList<QRect>& screens) {
    QRegion outside(rect);
    for (const QRect& screen : screens) {
        outside -= screen;
    }
    return outside.isEmpty();
}

// How far a point lies outside a rectangle, squared; 0 inside.
qint64 DistanceSquared(const QPoint& point, const QRect& rect) {
    const qint64 dx = std::max({rect.left() - point.x(), 0, point.x() - rect.right()});
    const qint64 dy = std::max({rect.top() - point.y(), 0, point.y() - rect.bottom()});
    return dx * dx + dy * dy;
}

// The screen that shows most of rect; where none shows any, the one nearest its centre.
const QRect& NearestScreen(const QRect& rect, const QList<QRect>& screens) {
    const QRect* nearest = &screens.first();
    qint64 mostShown = -1;
    qint64 leastDistance = std::numeric_limits<qint64>::max();
    for (const QRect& screen : screens) {
        const QRect shown = rect.intersected(screen);
        const qint64 area = shown.isEmpty() ? 0 : qint64(shown.width()) * shown.height();
        const qint64 distance = DistanceSquared(rect.center(), screen);
        if (area > mostShown || (area == mostShown && distance < leastDistance)) {
            nearest = &screen;
            mostShown = area;
            leastDistance = distance;
        }
    }
    return *nearest;
}

// A start that keeps a length wholly within the span, or at the span's start if it is longer.
int Clamped(int start, int length, int spanStart, int spanLength) {
    if (length >= spanLength) {
        return spanStart;
    }
    return std::clamp(start, spanStart, spanStart + spanLength - length);
}

}  // namespace

QRect CentredOn(const QSize& size, const QRect& area) {
    QRect rect(QPoint(), size);
    rect.moveCenter(area.center());
    return rect;
}

QRect PlaceOnScreens(const QRect& frame, const QRect& designed, const QList<QRect>& screens) {
    if (screens.isEmpty() || WhollyOn(frame, screens)) {
        return frame;
    }
    if (WhollyOn(designed, screens)) {
        return designed;
    }
    const QRect& screen = NearestScreen(designed, screens);
    return QRect(Clamped(designed.left(), designed.width(), screen.left(), screen.width()),
                 Clamped(designed.top(), designed.height(), screen.top(), screen.height()),
                 designed.width(), designed.height());
}
