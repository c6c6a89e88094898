/*
 * Holds one design row per screen window in a table and applies a row to a widget. BuildWindow
 * looks the row up by ScreenId through WindowDesignOf, which turns an id into index id − 1. It
 * then sets the object name, accessible name, fixed size, font, background, title and icon from
 * that row. The table and the clear icon are function-local statics, built on first use and shared
 * by every window built after.
 */
#include "WindowDesigns.h"

#include <QIcon>
#include <QPixmap>
#include <QWidget>
#include <array>

#include "Assets.h"
#include "Look.h"

namespace {

using Font = WindowDesign::Font;
using Icon = WindowDesign::Icon;

// Built on the first call and kept for the program's life. The row at index n must describe the
// screen whose ScreenId converts to n + 1, because WindowDesignOf looks rows up by id − 1.
const std::array<WindowDesign, 11>& WindowDesigns() {
    // In form order, UserForm1 to UserForm11.
    // clang-format off
    static const std::array<WindowDesign, 11> kDesigns{{
        // form               width   height  colour               font          accessible name          title                     icon
        {ScreenId::Title,      492.75, 372.75, Look::kTitleTeal,     Font::Comic,  "Zubbo",                 "",                       Icon::Common},
        {ScreenId::Name,       250.5,  179.25, Look::kLightCyan,     Font::Tahoma, "Come ti chiami?",       "",                       Icon::None},
        {ScreenId::Invitation, 279,    161.25, Look::kLightCyan,     Font::Tahoma, "Vuoi giocare con me?",  "",                       Icon::Common},
        {ScreenId::Topic,      278.25, 222.75, Look::kLightCyan,     Font::Tahoma, "Scegli l'argomento",    "",                       Icon::Common},
        {ScreenId::Retry,      309.75, 222.75, Look::kOutcomePink,   Font::Comic,  "Risultato",             "",                       Icon::Common},
        {ScreenId::HalfRight,  392.25, 353.25, Look::kOutcomePink,   Font::Comic,  "Risultato",             "",                       Icon::Common},
        {ScreenId::Right,      390,    343.5,  Look::kOutcomePink,   Font::Comic,  "Risultato",             "",                       Icon::Common},
        {ScreenId::Missed,     306,    249,    Look::kOutcomePink,   Font::Comic,  "Risultato",             "",                       Icon::Common},
        // The question screen's title gives way to the section of each entry.
        {ScreenId::Question,   465.75, 264.75, Look::kQuestionGreen, Font::Comic,  "Domanda",               "Incendio nella foresta", Icon::Common},
        {ScreenId::Final,      355.5,  311.25, Look::kFinalRed,      Font::Comic,  "Fine gioco",            "Fine gioco",             Icon::None},
        {ScreenId::Review,     459.8,  246.0,  Look::kReviewYellow,  Font::Comic,  "La domanda",            "",                       Icon::None},
    }};
    // clang-format on
    return kDesigns;
}

QIcon ClearIcon() {
    // A clear icon shows nothing, where no icon at all would show the owner's,
    // or the one a window manager picks for the program.
    static const QIcon kClear = [] {
        // A new QPixmap's pixels are uninitialised, so it is filled transparent. The lambda runs
        // once, so every window without an icon shares this one QIcon.
        QPixmap clear(16, 16);
        clear.fill(Qt::transparent);
        return QIcon(clear);
    }();
    return kClear;
}

const WindowDesign& WindowDesignOf(ScreenId id) {
    // at() checks the index, so an id of 0 (which wraps to a huge size_t) or one past the eleventh
    // row throws std::out_of_range instead of reading outside the table.
    return WindowDesigns().at(static_cast<std::size_t>(id) - 1);
}

}  // namespace

void BuildWindow(QWidget* window, ScreenId id) {
    const WindowDesign& design = WindowDesignOf(id);
    window->setObjectName(FormName(design.id));
    window->setAccessibleName(QString::fromUtf8(design.accessibleName));
    // setFixedSize pins the minimum and maximum size together, so the user cannot resize the
    // window.
    window->setFixedSize(Look::Px(design.width), Look::Px(design.height));
    window->setFont(design.font == Font::Comic ? Look::Comic() : Look::Tahoma());
    Look::SetBackground(window, design.background);
    Look::SetWindowTitle(window, QString::fromUtf8(design.title));
    // Icon::None gets the clear icon, not a null one.
    window->setWindowIcon(design.icon == Icon::Common ? WindowIcon() : ClearIcon());
}
