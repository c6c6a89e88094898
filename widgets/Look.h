#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The house look shared by every screen. Layouts are given in points; they are
// turned into device-independent pixels here, and only here, at 96 per inch,
// so that a window measures its given size on a 96-dpi screen and Qt scales it
// on a high-dpi one.
namespace Look {

// What the program sets up once, before its first window: the style, the
// built-in pictures and the title's font (the other fonts follow with the
// first dialog, see LoadFirstScreenAssets), and the caches. Tests and
// benchmarks call it too, so that they run the game as it runs for a child.
void SetUpApplication();

int Px(double points);

struct Box {
    double left;
    double top;
    double width;
    double height;
};

// Screen colours.
inline const QColor kTitleTeal{0x00, 0xC0, 0xC0};
inline const QColor kLightCyan{0xC0, 0xFF, 0xFF};
inline const QColor kLavender{0xC0, 0xC0, 0xFF};
inline const QColor kLightGreen{0xC0, 0xFF, 0xC0};
inline const QColor kQuestionGreen{0x80, 0xFF, 0x80};
inline const QColor kOutcomePink{0xFF, 0xC0, 0xC0};
inline const QColor kReviewYellow{0xFF, 0xFF, 0xC0};
inline const QColor kFinalRed{0xFF, 0x00, 0x00};

// Font sizes in points.
inline constexpr double kTextPoints = 14.25;
inline constexpr double kHeadingPoints = 15.75;
inline constexpr double kSmallPoints = 8.25;
inline constexpr double kHintPoints = 12;

QFont Comic(double points = kTextPoints, bool bold = false);
QFont ComicHeading();
QFont Tahoma(double points = kSmallPoints);

// The title, where an empty one leaves the title bar empty (Qt would
// otherwise show the program's name there).
void SetWindowTitle(QWidget* window, const QString& title);

void Place(QWidget* widget, const Box& box);

// A left-aligned, word-wrapping plain-text label without border. Text beyond
// its box is cut off.
void StyleLabel(QLabel* label, const QString& name, const Box& box, const QString& text,
                const QFont& font);
QLabel* MakeLabel(QWidget* parent, const QString& name, const Box& box, const QString& text,
                  const QFont& font);

// A label with a sunken border and centred text, for points and scores.
QLabel* MakePointsBox(QWidget* parent, const QString& name, const Box& box, const QString& text,
                      const QFont& font);

QPushButton* MakeButton(QWidget* parent, const QString& name, const Box& box,
                        const QString& caption, const QFont& font);

// A group frame with an etched border and no caption.
QFrame* MakeFrame(QWidget* parent, const QString& name, const Box& box,
                  const QString& accessibleName);

// Shows any text, of any length, without letting a label lay out more of it
// than its box could ever show, and on one line as OneLineForm gives it; the
// accessible name carries the text too.
void SetLabelText(QLabel* label, const QString& text);

// What a screen reader says of a control besides its name: what it does.
void Describe(QWidget* widget, const QString& description);

// The least contrast a text keeps against the background the game gives it,
// as WCAG asks of ordinary text.
inline constexpr double kLeastContrast = 4.5;

// The contrast of two colours as WCAG counts it: from 1 (the same luminance)
// to 21 (black on white).
double Contrast(const QColor& first, const QColor& second);

// The colour a text takes on a background the game fixes: the desktop's
// colour for it where that is readable there, otherwise black or white,
// whichever stands out more. On a light desktop, with its dark text, that is
// the desktop's own colour; on a dark or high-contrast one often black.
QColor ReadableOn(const QColor& background, const QColor& desktopText);

// A background of the game's own colour, for the widget and its buttons; their
// texts take the colour readable on it, now and whenever the desktop's theme
// changes.
void SetBackground(QWidget* widget, const QColor& colour);
// A box that shows the colour beneath it, with its text readable on that.
void SetSeeThrough(QWidget* widget, const QColor& beneath);
void SetTextColour(QWidget* widget, const QColor& colour);

}  // namespace Look
