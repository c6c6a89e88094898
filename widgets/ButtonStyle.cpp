#include "ButtonStyle.h"

#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// The classic edge colours; they do not follow the face, so that a button of
// any colour has the same border.
const QColor kHighlight{0xFF, 0xFF, 0xFF};
const QColor kShadow{0x80, 0x80, 0x80};
const QColor kDarkShadow{0x00, 0x00, 0x00};

// The focus mark stands this far inside the button's edge, clear of the border.
constexpr int kFocusInset = 4;

// Every line is filled as whole pixels, so that it stays sharp at any device
// pixel ratio: a pen would straddle two device pixels at a ratio of 2.
void DrawEdges(QPainter* painter, const QRect& rect, const QColor& topLeft,
               const QColor& bottomRight) {
    // The bottom and right lines take the corners that the two pairs share.
    painter->fillRect(rect.left(), rect.top(), rect.width() - 1, 1, topLeft);
    painter->fillRect(rect.left(), rect.top(), 1, rect.height() - 1, topLeft);
    painter->fillRect(rect.left(), rect.bottom(), rect.width(), 1, bottomRight);
    painter->fillRect(rect.right(), rect.top(), 1, rect.height(), bottomRight);
}

void DrawBorder(QPainter* painter, const QRect& rect, const QColor& face, bool sunken) {
    const QRect inner = rect.adjusted(1, 1, -1, -1);
    if (sunken) {
        DrawEdges(painter, rect, kDarkShadow, kHighlight);
        DrawEdges(painter, inner, kShadow, face);
    } else {
        DrawEdges(painter, rect, kHighlight, kDarkShadow);
        DrawEdges(painter, inner, face, kShadow);
    }
}

// A rectangle of every other pixel, in the checkerboard of the classic focus
// mark.
void DrawFocusMark(QPainter* painter, const QRect& rect, const QColor& ink) {
    if (rect.width() < 2 || rect.height() < 2) {
        return;
    }
    const auto dot = [&](int x, int y) {
        if ((x - rect.left() + y - rect.top()) % 2 == 0) {
            painter->fillRect(x, y, 1, 1, ink);
        }
    };
    for (int x = rect.left(); x <= rect.right(); ++x) {
        dot(x, rect.top());
        dot(x, rect.bottom());
    }
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        dot(rect.left(), y);
        dot(rect.right(), y);
    }
}

}  // namespace

ButtonStyle::ButtonStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void ButtonStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_PushButton || button == nullptr ||
        (button->features & QStyleOptionButton::CommandLinkButton)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const bool sunken = button->state & (State_Sunken | State_On);
    const QColor face = button->palette.color(QPalette::Button);
    painter->fillRect(button->rect, face);
    DrawBorder(painter, button->rect, face, sunken);

    // Fusion centres the caption in the given box; a pressed caption moves
    // down and right by a pixel, with the border.
    QStyleOptionButton caption = *button;
    caption.state &= ~(State_Sunken | State_On);
    if (sunken) {
        caption.rect.translate(1, 1);
    }
    QProxyStyle::drawControl(CE_PushButtonLabel, &caption, painter, widget);

    if (button->state & State_HasFocus) {
        const QRect mark =
            button->rect.adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset);
        DrawFocusMark(painter, mark, button->palette.color(QPalette::ButtonText));
    }
}

int ButtonStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) {
        return 0;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void ButtonStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    // Nothing changes under the mouse, so entering and leaving need no repaint.
    if (qobject_cast<QPushButton*>(widget) != nullptr) {
        widget->setAttribute(Qt::WA_Hover, false);
    }
}
