#include <QAbstractButton>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <cmath>

#include "ScreenDriver.h"
#include "WidgetTestMain.h"

// Every text on every screen stays readable under any desktop theme: read from
// the pixels of the window as drawn, each text keeps at least 4.5:1 against the
// background it stands on (the contrast that WCAG asks of ordinary text), with
// the desktop's palette set before the screens are made, and changed while a
// screen is open.

namespace {

constexpr double kLeastContrast = 4.5;

// What an empty text control is given, so that there is a text to read.
const QString kSample = QStringLiteral("Zubbo 12");

// Relative luminance, from sRGB channels linearised.
double Luminance(QRgb colour) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
           0.0722 * linear(qBlue(colour));
}

double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A desktop palette from its main colours; the shades of frames and edges
// come from the window colour, as Qt makes them.
QPalette DesktopPalette(QColor window, QColor text, QColor base, QColor highlight,
                        QColor highlightedText) {
    QPalette palette(text, window, window.lighter(150), window.darker(150), window.darker(120),
                     text, text.lighter(), base, window);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, highlightedText);
    palette.setColor(QPalette::ButtonText, text);
    return palette;
}

// The application's palette as the program sets it up: the light theme.
QPalette& LightPalette() {
    static QPalette light;
    return light;
}

QPalette PaletteNamed(const QString& name) {
    if (name == QLatin1String("Breeze Dark")) {
        // KDE's Breeze Dark, as its kdeglobals gives it.
        return DesktopPalette({49, 54, 59}, {252, 252, 252}, {35, 38, 41}, {61, 174, 233},
                              {252, 252, 252});
    }
    if (name == QLatin1String("white on black")) {
        return DesktopPalette(Qt::black, Qt::white, Qt::black, {0, 255, 255}, Qt::black);
    }
    if (name == QLatin1String("black on white")) {
        return DesktopPalette(Qt::white, Qt::black, Qt::white, {0, 0, 128}, Qt::white);
    }
    if (name == QLatin1String("navy on white")) {
        // Readable on most of the game's colours, not on the final screen's red.
        return DesktopPalette(Qt::white, {0, 0, 128}, Qt::white, {0, 0, 128}, Qt::white);
    }
    if (name == QLatin1String("yellow on black")) {
        return DesktopPalette(Qt::black, {255, 255, 0}, Qt::black, {255, 255, 0}, Qt::black);
    }
    return LightPalette();
}

const char* const kPaletteNames[] = {"light",          "Breeze Dark",   "white on black",
                                     "black on white", "navy on white", "yellow on black"};

// How far a stroke's core may stray from the colour it is drawn in, by channel.
constexpr int kInkTolerance = 40;

bool Near(QRgb shown, const QColor& drawn) {
    return std::abs(qRed(shown) - drawn.red()) <= kInkTolerance &&
           std::abs(qGreen(shown) - drawn.green()) <= kInkTolerance &&
           std::abs(qBlue(shown) - drawn.blue()) <= kInkTolerance;
}

// The desktop's colour for the text of a control of that kind.
QColor DesktopText(const QPalette& desktop, const QWidget* control) {
    if (qobject_cast<const QLabel*>(control) != nullptr) {
        return desktop.color(QPalette::WindowText);
    }
    if (qobject_cast<const QLineEdit*>(control) != nullptr) {
        return desktop.color(QPalette::Text);
    }
    return desktop.color(QPalette::ButtonText);
}

// A text control as it shows in its window's picture.
class TextPixels {
public:
    TextPixels(const QImage& window, const QWidget* control) : image_(window) {
        ratio_ = static_cast<int>(std::lround(image_.devicePixelRatio()));
        area_ = QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
        // Only where text goes: inside a label's frame, a button's border and
        // focus mark, a line box's frame.
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            area_ = label->contentsRect().translated(area_.topLeft());
        } else if (qobject_cast<const QAbstractButton*>(control) != nullptr) {
            area_.adjust(5, 5, -5, -5);
        } else {
            const int frame = control->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 1;
            area_.adjust(frame, frame, -frame, -frame);
        }
        area_ = QRect(area_.topLeft() * ratio_, area_.size() * ratio_).intersected(image_.rect());
    }

    // The colour that most of the area shows.
    QRgb Background() const {
        QHash<QRgb, int> counts;
        ForEach([&](QRgb colour) { ++counts[colour]; });
        QRgb most = 0;
        int mostCount = -1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
            if (it.value() > mostCount) {
                most = it.key();
                mostCount = it.value();
            }
        }
        return most;
    }

    // The text's colour: of all the pixels that are not the background, the one
    // that stands out most from it, which is a stroke's core and not the
    // smoothing at its edge.
    QRgb Ink(QRgb background, bool* found) const {
        QRgb ink = background;
        double best = 1.0;
        ForEach([&](QRgb colour) {
            const double contrast = Contrast(colour, background);
            if (colour != background && contrast >= best) {
                ink = colour;
                best = contrast;
            }
        });
        *found = ink != background;
        return ink;
    }

private:
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (int y = area_.top(); y <= area_.bottom(); ++y) {
            for (int x = area_.left(); x <= area_.right(); ++x) {
                visit(image_.pixel(x, y) | 0xFF000000u);
            }
        }
    }

    QImage image_;
    int ratio_ = 1;
    QRect area_;
};

// The controls of a window that show a text: visible labels with a text (or
// given one), buttons and line boxes.
QList<QWidget*> TextControls(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || widget->objectName().isEmpty()) {
            continue;
        }
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->text().isEmpty()) {
                label->setText(kSample);
            }
        } else if (auto* box = qobject_cast<QLineEdit*>(widget)) {
            box->setText(kSample);
            box->deselect();
            // The cursor inverts what is beneath it, standing out on any
            // background: it would hide a text drawn in an unreadable colour.
            box->clearFocus();
        } else if (qobject_cast<QAbstractButton*>(widget) == nullptr) {
            continue;
        }
        controls << widget;
    }
    return controls;
}

// Where ZUBBO_THEME_PICTURES names a folder, every window checked is saved
// there, to be looked at.
void KeepPicture(const QImage& picture, const QString& palette, ScreenId id, bool switched) {
    const QString folder = qEnvironmentVariable("ZUBBO_THEME_PICTURES");
    if (folder.isEmpty()) {
        return;
    }
    QDir().mkpath(folder);
    QString name = FormName(id) + u'-' + palette +
                   (switched ? QStringLiteral("-switched") : QString()) + QStringLiteral(".png");
    name.replace(u' ', u'-');
    picture.save(QDir(folder).filePath(name));
}

}  // namespace

class TestThemeContrast : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { LightPalette() = QApplication::palette(); }
    void cleanup() { QApplication::setPalette(LightPalette()); }

    void TextsReadable_data();
    void TextsReadable();
};

// Each palette on each screen, set before the screen is made, and set while
// the screen is open under another theme (the light one, or for the light
// theme the dark one).
void TestThemeContrast::TextsReadable_data() {
    QTest::addColumn<QString>("palette");
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<bool>("switched");
    for (const char* palette : kPaletteNames) {
        for (int id = int(ScreenId::Title); id <= int(ScreenId::Review); ++id) {
            for (bool switched : {false, true}) {
                QTest::addRow("%s %s%s", palette, qPrintable(FormName(ScreenId(id))),
                              switched ? " switched while open" : "")
                    << QString::fromLatin1(palette) << ScreenId(id) << switched;
            }
        }
    }
}

void TestThemeContrast::TextsReadable() {
    QFETCH(QString, palette);
    QFETCH(ScreenId, screen);
    QFETCH(bool, switched);

    const QPalette desktop = PaletteNamed(palette);
    const QPalette before = palette == QLatin1String("light")
                                ? PaletteNamed(QStringLiteral("Breeze Dark"))
                                : LightPalette();
    QApplication::setPalette(switched ? before : desktop);
    ScreenDriver driver;
    QWidget* window = driver.OpenDuringAGame(screen);
    QVERIFY(window != nullptr);
    if (switched) {
        QApplication::setPalette(desktop);
        ScreenDriver::Settle();
    }

    const QList<QWidget*> controls = TextControls(window);
    QVERIFY(!controls.isEmpty());
    const QImage picture = window->grab().toImage();
    KeepPicture(picture, palette, screen, switched);
    // Readable, and in the desktop's own colour wherever that is readable.
    QStringList faults;
    for (QWidget* control : controls) {
        const TextPixels pixels(picture, control);
        const QRgb background = pixels.Background();
        bool found = false;
        const QRgb ink = pixels.Ink(background, &found);
        const double contrast = Contrast(ink, background);
        const QColor desktopText = DesktopText(desktop, control);
        const bool desktopReadable = Contrast(desktopText.rgb(), background) >= kLeastContrast;
        if (!found || contrast < kLeastContrast || (desktopReadable && !Near(ink, desktopText))) {
            faults << QStringLiteral("%1: %2 on %3, %4:1, desktop's text %5")
                          .arg(control->objectName(), QColor(ink).name(), QColor(background).name())
                          .arg(contrast, 0, 'f', 2)
                          .arg(desktopText.name());
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

ZUBBO_WIDGET_TEST_MAIN(TestThemeContrast)
#include "test_theme_contrast.moc"
