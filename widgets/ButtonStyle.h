#pragma once

#include <QProxyStyle>

// The program's style: Fusion, except for push buttons, which are drawn as the
// classic raised button that the screens were designed with. The face is one
// flat colour, the button's own (the palette's button colour), whatever the
// state: no gradient, no lighter face under the mouse. The border is raised,
// with light top and left edges and dark grey and black bottom and right ones,
// and turns sunken while the button is down, the caption moving with it. The
// focus shows as a dotted rectangle inside the border, on top of the face.
// Buttons carry their caption alone, even in the system's message boxes.
class ButtonStyle : public QProxyStyle {
public:
    ButtonStyle();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    using QProxyStyle::polish;
    void polish(QWidget* widget) override;
};
