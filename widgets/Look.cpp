#include "Look.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "Assets.h"
#include "ButtonStyle.h"
#include "InputGuard.h"
#include "OneLineForm.h"
#include "PressAccessible.h"

namespace Look {

namespace {

// No label on any screen can show more than this many characters; a longer
// text (a child may type a name of any length) is handed to the label cut to
// this, so that laying it out never takes noticeable time.
constexpr int kMostCharactersShown = 2000;

// chosen: the family that `wanted` resolves to on this machine (itself, or the
// bundled look-alike). The chosen one comes first: a first family that the
// machine lacks would have Qt ask fontconfig for its fallbacks, a sort over
// every installed font that costs each new font some milliseconds.
QFont FontOf(const QString& wanted, const QString& chosen, double points, bool bold) {
    QFont font;
    font.setFamilies(chosen == wanted ? QStringList{wanted} : QStringList{chosen, wanted});
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// Marks a widget whose texts ReadableText keeps readable.
constexpr char kFollowed[] = "zubboReadableText";

// Relative luminance, WCAG's, from the sRGB channels made linear.
double Luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// Keeps the texts of a widget with a background of the game's own readable on
// it: the desktop's palette gives their colours, and may change at any time.
class ReadableText : public QObject {
public:
    using QObject::QObject;

    static void Follow(QWidget* widget) {
        static auto* const kFollower = new ReadableText(qApp);
        widget->setProperty(kFollowed, true);
        widget->installEventFilter(kFollower);
        widget->window()->installEventFilter(kFollower);
        Apply(widget);
    }

    // Qt tells the windows of a new desktop palette; the controls in them
    // hear of it only as a change of their window's palette, if at all.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ApplicationPaletteChange && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            QList<QWidget*> widgets = widget->findChildren<QWidget*>();
            widgets.prepend(widget);
            for (QWidget* each : widgets) {
                if (each->property(kFollowed).toBool()) {
                    Apply(each);
                }
            }
        }
        return false;
    }

private:
    // Each text against the background it is drawn on. A box that shows the
    // colour beneath it has its text on the window's colour. Disabled texts
    // keep the desktop's dimmed colour: the game disables nothing.
    static void Apply(QWidget* widget) {
        const QPalette desktop = QApplication::palette(widget);
        QPalette palette = widget->palette();
        const bool seeThrough = palette.color(QPalette::Base).alpha() == 0;
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const auto readable = [&](QPalette::ColorRole text, QPalette::ColorRole background) {
                palette.setColor(
                    group, text,
                    ReadableOn(palette.color(group, background), desktop.color(group, text)));
            };
            readable(QPalette::WindowText, QPalette::Window);
            readable(QPalette::ButtonText, QPalette::Button);
            if (seeThrough) {
                readable(QPalette::Text, QPalette::Window);
            }
        }
        widget->setPalette(palette);
    }
};

}  // namespace

void SetUpApplication() {
    // One look on every desktop, whatever style the system would pick, with
    // the buttons the screens were designed with.
    QApplication::setStyle(new ButtonStyle);
    // The rest of the fonts comes with the first dialog, or after the first paint (Game).
    LoadFirstScreenAssets();
    PressAccessible::Install();
    // The style caches painted buttons under a key that names the palette, and
    // every screen, made afresh, brings palettes of its own; Qt 6.4 keeps the
    // keys of evicted entries, so a long run would grow by some 50 kB a game.
    // Painting these few small controls uncached costs nothing noticeable.
    QPixmapCache::setCacheLimit(0);
    // Double clicks and held keys stay on the screen they were meant for.
    InputGuard::Install();
}

int Px(double points) {
    return static_cast<int>(std::lround(points * 4.0 / 3.0));
}

QFont Comic(double points, bool bold) {
    return FontOf(QStringLiteral("Comic Sans MS"), ComicFamily(), points, bold);
}

QFont ComicHeading() {
    return Comic(kHeadingPoints, true);
}

QFont Tahoma(double points) {
    return FontOf(QStringLiteral("Tahoma"), SansFamily(), points, false);
}

double Contrast(const QColor& first, const QColor& second) {
    const double a = Luminance(first);
    const double b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor ReadableOn(const QColor& background, const QColor& desktopText) {
    if (Contrast(background, desktopText) >= kLeastContrast) {
        return desktopText;
    }
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return Contrast(background, black) >= Contrast(background, white) ? black : white;
}

void SetBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Button, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    ReadableText::Follow(widget);
}

void SetSeeThrough(QWidget* widget, const QColor& beneath) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, beneath);
    palette.setColor(QPalette::Button, beneath);
    palette.setColor(QPalette::Base, Qt::transparent);
    widget->setPalette(palette);
    widget->setAutoFillBackground(false);
    ReadableText::Follow(widget);
}

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

void SetWindowTitle(QWidget* window, const QString& title) {
    // An empty title makes Qt fall back to the program's name; a lone blank
    // keeps the bar as empty as it should look.
    window->setWindowTitle(title.isEmpty() ? QStringLiteral(" ") : title);
}

void Place(QWidget* widget, const Box& box) {
    widget->setGeometry(Px(box.left), Px(box.top), Px(box.width), Px(box.height));
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const Box& box, const QString& text,
                  const QFont& font) {
    auto* label = new QLabel(parent);
    StyleLabel(label, name, box, text, font);
    return label;
}

void StyleLabel(QLabel* label, const QString& name, const Box& box, const QString& text,
                const QFont& font) {
    label->setObjectName(name);
    // Names typed by a child are shown as typed, never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(font);
    label->setFocusPolicy(Qt::NoFocus);
    Place(label, box);
    SetLabelText(label, text);
}

QLabel* MakePointsBox(QWidget* parent, const QString& name, const Box& box, const QString& text,
                      const QFont& font) {
    QLabel* label = MakeLabel(parent, name, box, text, font);
    label->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(false);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const Box& box,
                        const QString& caption, const QFont& font) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFont(font);
    button->setAccessibleName(caption);
    Place(button, box);
    return button;
}

QFrame* MakeFrame(QWidget* parent, const QString& name, const Box& box,
                  const QString& accessibleName) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setAccessibleName(accessibleName);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Place(frame, box);
    return frame;
}

void Describe(QWidget* widget, const QString& description) {
    widget->setAccessibleDescription(description);
}

void SetLabelText(QLabel* label, const QString& text) {
    int length = std::min<int>(text.size(), kMostCharactersShown);
    if (length < text.size() && text.at(length - 1).isHighSurrogate()) {
        --length;  // never split a character in two
    }
    // On one line, as the printout has it: a pasted line break would
    // otherwise start a second line here and vanish there.
    const QString shown = OneLineForm(text.left(length));
    label->setText(shown);
    label->setAccessibleName(shown);
}

}  // namespace Look
