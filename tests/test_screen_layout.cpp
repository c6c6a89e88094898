/*
 * Checks each screen that ScreenDriver builds against the hand-written table kScreens. At window
 * level it covers size, fixed size, background, font, title, icon, Tab order and the exact set of
 * named controls. Per control it covers geometry, font, kind-specific look, text and colours, and
 * per button the look in five states through VerifyButtonLook. The data functions turn kScreens
 * into QTest rows, one per screen, one per control and one per button and state, so a failure
 * names both screen and control. Design sizes are in points and are converted with Pixels; each
 * row opens a fresh ScreenDriver, so rows share no window state.
 */
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <cmath>
#include <vector>

#include "Assets.h"
#include "ButtonLook.h"
#include "Controls.h"
#include "ScreenDriver.h"
#include "WidgetTestMain.h"

// Every screen measured against its design, written out here once more on its
// own: sizes and places in points as the designs give them, colours, fonts and
// the fixed texts. Nothing is taken from the screens' sources.

namespace {

// Kind chooses what Controls checks: kPointsBox is a framed, sunken, centred label, kHiddenTextBox
// a line edit without a frame, kPicture a PictureFrame.
enum Kind { kLabel, kPointsBox, kButton, kTextBox, kHiddenTextBox, kFrame, kPicture };
enum class Icon { Common, None };
enum class ButtonState { AtRest, Focused, Hovered, Pressed, Disabled };

// Points relative to the parent: the window itself, or the frame for controls listed under one.
struct Box {
    double left;
    double top;
    double width;
    double height;
};

struct FontDesign {
    const char* family;  // nullptr: the control shows no text of its own
    double points;
    bool bold;
};

constexpr FontDesign kText{"Comic Sans MS", 14.25, false};
constexpr FontDesign kHeading{"Comic Sans MS", 15.75, true};
constexpr FontDesign kSmall{"Tahoma", 8.25, false};
constexpr FontDesign kHint{"Comic Sans MS", 12, false};
constexpr FontDesign kTahomaText{"Tahoma", 14.25, false};
constexpr FontDesign kNoFont{nullptr, 0, false};

// Labels filled from the record when the screen opens, and controls without
// a text, have no fixed text to compare.
const QString kNotFixed = QStringLiteral("<not fixed>");

const QColor kTeal{0x00, 0xC0, 0xC0};
const QColor kLightCyan{0xC0, 0xFF, 0xFF};
const QColor kLavender{0xC0, 0xC0, 0xFF};
const QColor kLightGreen{0xC0, 0xFF, 0xC0};
const QColor kQuestionGreen{0x80, 0xFF, 0x80};
const QColor kPink{0xFF, 0xC0, 0xC0};
const QColor kYellow{0xFF, 0xFF, 0xC0};
const QColor kRed{0xFF, 0x00, 0x00};

const QString kSectionOfEntry1 = QStringLiteral("Incendio nella Foresta");
// The texts are compared exactly, so the counts of blanks appended here must match what the screen
// shows.
const QString kMissedMessage =
    QStringLiteral("Avete di nuovo sbagliato entrambi, cercate di stare più attenti!") +
    QString(40, u' ') + QStringLiteral("La risposta giusta era:");
const QString kConclusion =
    QStringLiteral("Ed eccoci arrivati alla conclusione") + QString(26, u' ');

// An invalid face is replaced by the screen's background in the data functions; an invalid ink
// makes Controls expect the application palette's colour.
struct ControlDesign {
    const char* parent;  // "" for the window itself
    const char* name;
    Kind kind;
    Box box;
    FontDesign font;
    QString text;
    QColor face = QColor();  // invalid: the screen's background
    QColor ink = QColor();   // invalid: the system's text colour
};

struct ScreenDesign {
    ScreenId id;
    double width;
    double height;
    QColor background;
    FontDesign font;
    QString title;  // empty: a title bar that looks empty
    Icon icon;
    QStringList focusOrder;  // empty where the design gives none
    std::vector<ControlDesign> controls;
};

// clang-format off
const ScreenDesign kScreens[] = {
    {ScreenId::Title, 492.75, 372.75, kTeal, kText, "", Icon::Common, {"CommandButton1"}, {
        {"", "Image1",         kPicture,   {12, 18, 174, 162},  kNoFont,  kNotFixed},
        {"", "Label11",        kLabel,     {12, 192, 216, 24},  kHint,
         "Cliccare sull'immagine per iniziare"},
        {"", "CommandButton1", kButton,    {300, 222, 132, 36}, kText,    "fine gioco", kTeal},
        // The scoreboard, and the working fields drawn in the window's colour.
        {"", "Label1",         kLabel,     {174, 288, 114, 18}, kHeading, kNotFixed},
        {"", "Label2",         kLabel,     {18, 324, 174, 18},  kText,    kNotFixed},
        {"", "Label3",         kPointsBox, {204, 324, 42, 18},  kText,    kNotFixed},
        {"", "Label4",         kLabel,     {270, 324, 144, 18}, kText,    kNotFixed},
        {"", "Label5",         kPointsBox, {426, 324, 48, 18},  kText,    kNotFixed},
        {"", "Label6",         kLabel,     {300, 42, 72, 18},   kSmall,   kNotFixed, kTeal, kTeal},
        {"", "Label7",         kLabel,     {300, 72, 72, 18},   kSmall,   kNotFixed, kTeal, kTeal},
        {"", "Label8",         kLabel,     {306, 96, 72, 18},   kSmall,   kNotFixed, kTeal, kTeal},
        {"", "Label9",         kLabel,     {306, 132, 72, 18},  kSmall,   kNotFixed, kTeal, kTeal},
        {"", "Label10",        kLabel,     {306, 162, 72, 18},  kSmall,   kNotFixed, kTeal, kTeal},
    }},
    {ScreenId::Name, 250.5, 179.25, kLightCyan, kSmall, "", Icon::None, {"TextBox1", "TextBox2"}, {
        {"", "Label1",   kLabel,         {18, 12, 186, 18},   kText,  "Ciao, mi chiamo Zubbo,"},
        {"", "Label2",   kLabel,         {12, 48, 186, 18},   kText,  "e tu, come ti chiami?"},
        {"", "TextBox1", kTextBox,       {12, 90, 156, 25.5}, kText,  ""},
        {"", "Label3",   kLabel,         {42, 120, 90, 12},   kSmall, "scrivi il tuo nome"},
        {"", "TextBox2", kHiddenTextBox, {18, 144, 72, 18},   kSmall, ""},
    }},
    {ScreenId::Invitation, 279, 161.25, kLightCyan, kSmall, "", Icon::Common,
     {"CommandButton1", "CommandButton2"}, {
        {"", "Label2",         kLabel,  {18, 18, 252, 24},  kText,       kNotFixed},
        {"", "Label3",         kLabel,  {42, 60, 186, 30},  kText,       "Vuoi giocare con me?"},
        {"", "CommandButton1", kButton, {72, 108, 30, 24},  kTahomaText, "Si", kLavender},
        {"", "CommandButton2", kButton, {168, 108, 30, 24}, kTahomaText, "No", kLavender},
    }},
    {ScreenId::Topic, 278.25, 222.75, kLightCyan, kSmall, "", Icon::Common,
     {"CommandButton1", "CommandButton2"}, {
        {"", "Label2",         kLabel,  {18, 24, 186, 18},  kText, "Ti sfido a rispondere a delle"},
        {"", "Label3",         kLabel,  {18, 54, 186, 18},  kText, "domande. "},
        {"", "Label4",         kLabel,  {18, 84, 186, 24},  kText, "Scegli tu l'argomento:"},
        {"", "CommandButton1", kButton, {18, 126, 126, 30}, kText, "Gli gnomi", kLightGreen},
        {"", "CommandButton2", kButton, {18, 168, 126, 30}, kText, "Il bosco", kLightGreen},
    }},
    {ScreenId::Question, 465.75, 264.75, kQuestionGreen, kText, kSectionOfEntry1, Icon::Common,
     {"CommandButton1"}, {
        {"",       "Label1",         kLabel,  {30, 6, 414, 48},    kText,   kNotFixed},
        {"",       "Frame1",         kFrame,  {0, 60, 462, 138},   kNoFont, kNotFixed},
        {"Frame1", "Label2",         kLabel,  {6, 12, 444, 24},    kText,   kNotFixed},
        {"Frame1", "Label3",         kLabel,  {6, 54, 444, 24},    kText,   kNotFixed},
        {"Frame1", "Label4",         kLabel,  {6, 96, 444, 24},    kText,   kNotFixed},
        {"",       "CommandButton1", kButton, {264, 210, 126, 36}, kText,   "Termina gioco"},
    }},
    {ScreenId::Retry, 309.75, 222.75, kPink, kText, "", Icon::Common, {"CommandButton1"}, {
        {"", "Label2",         kLabel,  {90, 36, 102, 30},  kHeading, "PECCATO "},
        {"", "Label1",         kLabel,  {30, 96, 246, 54},  kText,
         "Avete sbagliato entrambi, meglio riprovare!"},
        {"", "CommandButton1", kButton, {132, 174, 42, 24}, kText,    "OK"},
    }},
    {ScreenId::HalfRight, 392.25, 353.25, kPink, kText, "", Icon::Common,
     {"CommandButton1", "CommandButton2"}, {
        {"",       "Label2",         kLabel,     {114, 12, 60, 24},   kHeading, "BENE "},
        {"",       "Frame1",         kFrame,     {12, 36, 366, 96},   kNoFont,  kNotFixed},
        {"Frame1", "Label1",         kLabel,     {24, 12, 324, 24},   kText,    kNotFixed},
        {"Frame1", "Label3",         kLabel,     {30, 54, 96, 24},    kText,    "per te punti:"},
        {"Frame1", "Label4",         kPointsBox, {234, 48, 30, 24},   kText,    kNotFixed},
        {"",       "Label5",         kLabel,     {102, 144, 120, 24}, kHeading, "ECCELLENTE"},
        {"",       "Frame2",         kFrame,     {12, 174, 372, 132}, kNoFont,  kNotFixed},
        {"Frame2", "Label6",         kLabel,     {30, 12, 198, 24},   kText,
         "Zubbo, perché hai risposto:"},
        {"Frame2", "Label9",         kLabel,     {6, 54, 354, 24},    kText,    kNotFixed},
        {"Frame2", "Label7",         kLabel,     {30, 90, 96, 24},    kText,    "per te punti:"},
        {"Frame2", "Label8",         kPointsBox, {234, 90, 30, 24},   kText,    kNotFixed},
        {"",       "CommandButton1", kButton,    {126, 318, 42, 24},  kText,    "OK"},
        {"",       "CommandButton2", kButton,    {12, 318, 24, 25.5}, kText,    "?"},
    }},
    {ScreenId::Right, 390, 343.5, kPink, kText, "", Icon::Common,
     {"CommandButton1", "CommandButton2"}, {
        {"",       "Label2",         kLabel,     {138, 12, 120, 24},  kHeading, "ECCELLENTE"},
        {"",       "Frame1",         kFrame,     {6, 48, 366, 96},    kNoFont,  kNotFixed},
        {"Frame1", "Label1",         kLabel,     {24, 12, 324, 24},   kText,    kNotFixed},
        {"Frame1", "Label3",         kLabel,     {30, 54, 96, 24},    kText,    "per te punti:"},
        {"Frame1", "Label4",         kPointsBox, {234, 48, 30, 24},   kText,    kNotFixed},
        {"",       "Label5",         kLabel,     {132, 150, 96, 24},  kHeading, "PECCATO"},
        {"",       "Frame2",         kFrame,     {6, 180, 372, 120},  kNoFont,  kNotFixed},
        {"Frame2", "Label6",         kLabel,     {24, 18, 198, 24},   kText,
         "Zubbo,  hai sbagliato:"},
        {"Frame2", "Label7",         kLabel,     {24, 60, 96, 24},    kText,    "per te punti:"},
        {"Frame2", "Label8",         kPointsBox, {228, 66, 30, 24},   kText,    "0"},
        {"",       "CommandButton1", kButton,    {126, 312, 42, 24},  kText,    "OK"},
        {"",       "CommandButton2", kButton,    {12, 312, 24, 25.5}, kText,    "?"},
    }},
    {ScreenId::Missed, 306, 249, kPink, kText, "", Icon::Common,
     {"CommandButton1", "CommandButton2"}, {
        {"", "Label2",         kLabel,  {84, 6, 102, 30},    kHeading, "PECCATO "},
        {"", "Label1",         kLabel,  {24, 42, 246, 60},   kText,    kMissedMessage},
        {"", "Label3",         kLabel,  {24, 114, 240, 42},  kText,    kNotFixed},
        {"", "CommandButton1", kButton, {108, 180, 42, 24},  kText,    "OK"},
        {"", "CommandButton2", kButton, {12, 180, 24, 25.5}, kText,    "?"},
    }},
    {ScreenId::Review, 459.8, 246.0, kYellow, kText, kSectionOfEntry1, Icon::None, {}, {
        {"",       "Label1",         kLabel,  {18, 6, 432, 48},   kText,   kNotFixed},
        {"",       "Frame1",         kFrame,  {3, 54, 456, 138},  kNoFont, kNotFixed},
        {"Frame1", "Label2",         kLabel,  {6, 12, 444, 24},   kText,   kNotFixed},
        {"Frame1", "Label3",         kLabel,  {6, 54, 444, 24},   kText,   kNotFixed},
        {"Frame1", "Label4",         kLabel,  {6, 96, 444, 24},   kText,   kNotFixed},
        {"",       "CommandButton1", kButton, {210, 204, 54, 36}, kText,   "Ok"},
    }},
    {ScreenId::Final, 355.5, 311.25, kRed, kText, "Fine gioco", Icon::None,
     {"CommandButton1", "CommandButton2"}, {
        {"", "Label1",         kLabel,     {18, 18, 252, 24},  kText,    kConclusion},
        {"", "Label2",         kLabel,     {108, 54, 108, 24}, kHeading, "HA VINTO:"},
        {"", "Label3",         kLabel,     {30, 90, 144, 18},  kText,    kNotFixed},
        {"", "Label4",         kLabel,     {42, 120, 72, 18},  kText,    "con punti:"},
        {"", "Label5",         kPointsBox, {228, 120, 42, 18}, kText,    kNotFixed},
        {"", "Label6",         kLabel,     {72, 168, 144, 18}, kText,    "invece ha perso:"},
        {"", "Label7",         kLabel,     {36, 204, 144, 18}, kText,    kNotFixed},
        {"", "Label8",         kLabel,     {48, 240, 72, 18},  kText,    "con punti:"},
        {"", "Label9",         kPointsBox, {222, 240, 42, 18}, kText,    kNotFixed},
        {"", "CommandButton1", kButton,    {144, 276, 42, 24}, kText,    "OK"},
        {"", "CommandButton2", kButton,    {18, 270, 72, 30},  kText,    "Stampa"},
    }},
};
// clang-format on

// Points to device-independent pixels at 96 per inch, halves rounded up.
int Pixels(double points) {
    // Example: 459.8 points gives 613.07 + 0.5, floored to 613; 25.5 gives exactly 34; 8.25 gives
    // 11.
    return static_cast<int>(std::floor(points * 4.0 / 3.0 + 0.5));
}

// Each edge value and extent is rounded on its own, and the result is compared with
// QWidget::geometry, which is relative to the parent.
QRect Pixels(const QRectF& points) {
    return {Pixels(points.left()), Pixels(points.top()), Pixels(points.width()),
            Pixels(points.height())};
}

QString PathOf(const QString& parent, const QString& name) {
    // Direct children of the window keep their bare name; others get "Frame1/Label2" style paths.
    return parent.isEmpty() ? name : parent + u'/' + name;
}

QImage IconImage(const QIcon& icon) {
    // Both icons are rendered at the same size and pixel format, so two QImages can be compared
    // pixel for pixel; QIcon itself has no value equality.
    return icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Returns true for an empty image as well, since the loops then run zero times.
bool FullyTransparent(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                return false;
            }
        }
    }
    return true;
}

// The controls that take the keyboard focus by Tab, in their order, starting
// from the one that has it.
QStringList TabChain(QWidget* window, QWidget* first) {
    // Follows nextInFocusChain round the ring until it returns to `first` or hits null. It keeps
    // only widgets of this window that accept Tab focus and are visible and enabled, the stops a
    // Tab press could reach.
    QStringList names;
    QWidget* widget = first;
    do {
        if (widget->window() == window && (widget->focusPolicy() & Qt::TabFocus) &&
            widget->isVisibleTo(window) && widget->isEnabled()) {
            names << widget->objectName();
        }
        widget = widget->nextInFocusChain();
    } while (widget != nullptr && widget != first);
    return names;
}

// The named controls a screen really holds, as parent/name paths.
QStringList ControlsOn(QWidget* window) {
    // Only controls with designer-style names count, so unnamed or internally named child widgets,
    // such as those inside a line edit, do not upset the comparison.
    static const QRegularExpression controlName(
        QStringLiteral("^(Label|CommandButton|TextBox|Frame|Image)\\d+$"));
    QStringList paths;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!controlName.match(widget->objectName()).hasMatch()) {
            continue;
        }
        QWidget* parent = widget->parentWidget();
        // Only the immediate parent's name is used, which matches the single level of frames in
        // the designs.
        paths << PathOf(parent == window ? QString() : parent->objectName(), widget->objectName());
    }
    // Both lists are sorted, so creation order does not matter, only the set of paths.
    paths.sort();
    return paths;
}

QStringList ControlsDesignedFor(const ScreenDesign& screen) {
    QStringList paths;
    for (const ControlDesign& control : screen.controls) {
        paths << PathOf(QString::fromLatin1(control.parent), QString::fromLatin1(control.name));
    }
    paths.sort();
    return paths;
}

void VerifyFont(const QFont& font, const QString& family, double points, bool bold) {
    // The other of the two design families must be absent, so a fallback list that names both
    // fails.
    const QString other = family == QLatin1String("Tahoma") ? QStringLiteral("Comic Sans MS")
                                                            : QStringLiteral("Tahoma");
    QVERIFY2(font.families().contains(family), qPrintable(font.families().join(u',')));
    QVERIFY2(!font.families().contains(other), qPrintable(font.families().join(u',')));
    // QCOMPARE on doubles is fuzzy, so 14.25 against a stored 14.25 passes despite floating-point
    // storage.
    QCOMPARE(font.pointSizeF(), points);
    QCOMPARE(font.bold(), bold);
}

}  // namespace

// Registration lets these enums be used as QTest data columns and fetched with QFETCH.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Icon)
Q_DECLARE_METATYPE(ButtonState)

class TestScreenLayout : public QObject {
    Q_OBJECT

private slots:
    void Windows_data();
    void Windows();
    void Controls_data();
    void Controls();
    void ButtonLooks_data();
    void ButtonLooks();
};

void TestScreenLayout::Windows_data() {
    QTest::addColumn<ScreenId>("id");
    QTest::addColumn<QSizeF>("points");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("fontPoints");
    QTest::addColumn<QString>("title");
    QTest::addColumn<Icon>("icon");
    QTest::addColumn<QStringList>("focusOrder");
    QTest::addColumn<QStringList>("controls");
    for (const ScreenDesign& screen : kScreens) {
        // One row per screen, named by FormName, with the designed controls already turned into
        // sorted paths.
        QTest::newRow(qPrintable(FormName(screen.id)))
            << screen.id << QSizeF(screen.width, screen.height) << screen.background
            << QString::fromLatin1(screen.font.family) << screen.font.points << screen.title
            << screen.icon << screen.focusOrder << ControlsDesignedFor(screen);
    }
}

void TestScreenLayout::Windows() {
    QFETCH(ScreenId, id);
    QFETCH(QSizeF, points);
    QFETCH(QColor, background);
    QFETCH(QString, family);
    QFETCH(double, fontPoints);
    QFETCH(QString, title);
    QFETCH(Icon, icon);
    QFETCH(QStringList, focusOrder);
    QFETCH(QStringList, controls);

    ScreenDriver driver;
    // OpenDuringAGame may return null, which fails the row before anything is read from the
    // window.
    QWidget* window = driver.OpenDuringAGame(id);
    QVERIFY(window != nullptr);

    // For the title screen, 492.75 × 372.75 points becomes 657 × 497 pixels.
    const QSize size(Pixels(points.width()), Pixels(points.height()));
    QCOMPARE(window->size(), size);
    // Minimum and maximum equal to the size mean the window cannot be resized.
    QCOMPARE(window->minimumSize(), size);
    QCOMPARE(window->maximumSize(), size);
    QCOMPARE(window->palette().color(QPalette::Window), background);
    VerifyFont(window->font(), family, fontPoints, false);
    // A failed check inside VerifyFont returns only from that function, so the row stops here by
    // asking whether it has already failed.
    if (QTest::currentTestFailed()) {
        return;
    }

    // A lone blank keeps Qt from putting the program's name in an empty bar.
    if (title.isEmpty()) {
        QVERIFY2(window->windowTitle().trimmed().isEmpty(), qPrintable(window->windowTitle()));
    } else {
        QCOMPARE(window->windowTitle(), title);
    }

    if (icon == Icon::Common) {
        QVERIFY(!window->windowIcon().isNull());
        // Common icon windows must render the same image as WindowIcon(), not merely any icon.
        QCOMPARE(IconImage(window->windowIcon()), IconImage(WindowIcon()));
    } else if (!window->windowIcon().isNull()) {
        // A window without an icon must not show its owner's either.
        QVERIFY(FullyTransparent(IconImage(window->windowIcon())));
    }

    if (!focusOrder.isEmpty()) {
        // The screen must hand the keyboard focus to one of its own controls when it opens, and
        // the Tab chain is read starting from it.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus != nullptr);
        QCOMPARE(focus->window(), window);
        QCOMPARE(TabChain(window, focus), focusOrder);
    }

    // Nothing on the screen beyond its design.
    QCOMPARE(ControlsOn(window), controls);
}

void TestScreenLayout::Controls_data() {
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QRectF>("points");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("fontPoints");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("face");
    QTest::addColumn<QColor>("ink");
    for (const ScreenDesign& screen : kScreens) {
        for (const ControlDesign& control : screen.controls) {
            const QString parent = QString::fromLatin1(control.parent);
            const QString name = QString::fromLatin1(control.name);
            const Box& box = control.box;
            // Row names join the screen's form name and the control's path, so a failure names
            // both.
            QTest::addRow("%s %s", qPrintable(FormName(screen.id)),
                          qPrintable(PathOf(parent, name)))
                << screen.id << parent << name << control.kind
                << QRectF(box.left, box.top, box.width, box.height)
                << QString::fromLatin1(control.font.family) << control.font.points
                << control.font.bold << control.text
                << (control.face.isValid() ? control.face : screen.background) << control.ink;
        }
    }
}

void TestScreenLayout::Controls() {
    QFETCH(ScreenId, screen);
    QFETCH(QString, parent);
    QFETCH(QString, name);
    QFETCH(Kind, kind);
    QFETCH(QRectF, points);
    QFETCH(QString, family);
    QFETCH(double, fontPoints);
    QFETCH(bool, bold);
    QFETCH(QString, text);
    QFETCH(QColor, face);
    QFETCH(QColor, ink);

    ScreenDriver driver;
    QWidget* window = driver.OpenDuringAGame(screen);
    QVERIFY(window != nullptr);
    QWidget* container = window;
    if (!parent.isEmpty()) {
        // FindDirectChildrenOnly requires the frame to sit directly in the window and the control
        // directly in its container, so a control placed at another level is not found.
        container = window->findChild<QFrame*>(parent, Qt::FindDirectChildrenOnly);
        QVERIFY2(container != nullptr, qPrintable(parent));
    }
    auto* control = container->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY2(control != nullptr, qPrintable(name));

    // Example: the question screen's Frame1 at {0, 60, 462, 138} points must sit at (0, 80, 616,
    // 184) pixels in the window.
    QCOMPARE(control->geometry(), Pixels(points));
    if (!family.isEmpty()) {
        VerifyFont(control->font(), family, fontPoints, bold);
        if (QTest::currentTestFailed()) {
            return;
        }
    }

    // At most one cast succeeds for a given widget; the case for the row's kind verifies that the
    // expected one is non-null.
    auto* label = qobject_cast<QLabel*>(control);
    auto* button = qobject_cast<QPushButton*>(control);
    auto* textBox = qobject_cast<QLineEdit*>(control);
    // Labels and frames are checked against the window roles; buttons and text boxes switch to
    // their own roles below.
    QPalette::ColorRole faceRole = QPalette::Window;
    QPalette::ColorRole inkRole = QPalette::WindowText;
    QString shown;
    switch (kind) {
        case kLabel:
            QVERIFY(label != nullptr);
            QCOMPARE(label->frameShape(), QFrame::NoFrame);
            // Only the horizontal bits are compared, so vertical alignment is left free.
            QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignLeft));
            QVERIFY(label->wordWrap());
            shown = label->text();
            break;
        case kPointsBox:
            QVERIFY(label != nullptr);
            QVERIFY(label->frameShape() != QFrame::NoFrame);
            QCOMPARE(label->frameShadow(), QFrame::Sunken);
            QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask,
                     Qt::Alignment(Qt::AlignHCenter));
            shown = label->text();
            break;
        case kButton:
            QVERIFY(button != nullptr);
            faceRole = QPalette::Button;
            inkRole = QPalette::ButtonText;
            shown = button->text();
            break;
        case kTextBox:
        case kHiddenTextBox:
            QVERIFY(textBox != nullptr);
            // The name box has the ordinary sunken look; the hidden one none.
            QCOMPARE(textBox->hasFrame(), kind == kTextBox);
            inkRole = QPalette::Text;
            shown = textBox->text();
            break;
        case kFrame:
            // A plain frame: QLabel is a QFrame too, and a group box has a caption.
            QCOMPARE(control->metaObject(), &QFrame::staticMetaObject);
            QCOMPARE(static_cast<QFrame*>(control)->frameStyle(), QFrame::Box | QFrame::Sunken);
            break;
        case kPicture:
            QVERIFY(qobject_cast<PictureFrame*>(control) != nullptr);
            break;
    }

    // Texts that vary with the game are skipped; every fixed text must match exactly, trailing
    // blanks included.
    if (text != kNotFixed) {
        QCOMPARE(shown, text);
    }
    // Face colours are checked on labels, buttons and frames; text boxes and pictures are not.
    if (label != nullptr || button != nullptr || kind == kFrame) {
        QCOMPARE(control->palette().color(faceRole), face);
    }
    if (label != nullptr || button != nullptr || textBox != nullptr) {
        const QColor expectedInk =
            ink.isValid() ? ink : QApplication::palette(control).color(inkRole);
        QCOMPARE(control->palette().color(inkRole), expectedInk);
    }
}

// Every button as it shows on its screen, in every state a child can bring it
// to: the face in its designed colour, flat; the border raised, or sunken while
// the button is down.
void TestScreenLayout::ButtonLooks_data() {
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("face");
    QTest::addColumn<ButtonState>("state");
    // Each button gets one row for each of these five states.
    const std::pair<ButtonState, const char*> states[] = {
        {ButtonState::AtRest, "at rest"},    {ButtonState::Focused, "focused"},
        {ButtonState::Hovered, "hovered"},   {ButtonState::Pressed, "pressed"},
        {ButtonState::Disabled, "disabled"},
    };
    for (const ScreenDesign& screen : kScreens) {
        for (const ControlDesign& control : screen.controls) {
            if (control.kind != kButton) {
                continue;
            }
            for (const auto& [state, stateName] : states) {
                QTest::addRow("%s %s %s", qPrintable(FormName(screen.id)), control.name, stateName)
                    << screen.id << QString::fromLatin1(control.name)
                    << (control.face.isValid() ? control.face : screen.background) << state;
            }
        }
    }
}

void TestScreenLayout::ButtonLooks() {
    QFETCH(ScreenId, screen);
    QFETCH(QString, name);
    QFETCH(QColor, face);
    QFETCH(ButtonState, state);

    ScreenDriver driver;
    QWidget* window = driver.OpenDuringAGame(screen);
    QVERIFY(window != nullptr);
    auto* button = window->findChild<QPushButton*>(name);
    QVERIFY2(button != nullptr, qPrintable(name));
    // Mouse events go to the window handle, so the button's centre is mapped into window
    // coordinates.
    const QPoint middle = button->mapTo(window, button->rect().center());

    switch (state) {
        case ButtonState::AtRest:
            button->clearFocus();
            QVERIFY(!button->hasFocus());
            break;
        case ButtonState::Focused:
            button->setFocus(Qt::TabFocusReason);
            QVERIFY(button->hasFocus());
            break;
        case ButtonState::Hovered:
            // Into the window first, then onto the button. Qt drops a move to
            // where the pointer already is, so the first two differ.
            QTest::mouseMove(window->windowHandle(), QPoint(3, 3));
            QTest::mouseMove(window->windowHandle(), QPoint(1, 1));
            QTest::mouseMove(window->windowHandle(), middle);
            // Event delivery is given time before the button is asked whether the pointer is over
            // it.
            ScreenDriver::Settle();
            QVERIFY(button->underMouse());
            break;
        case ButtonState::Pressed:
            QTest::mousePress(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, middle);
            ScreenDriver::Settle();
            QVERIFY(button->isDown());
            break;
        case ButtonState::Disabled:
            // A disabled button must still keep its designed face.
            button->setEnabled(false);
            break;
    }
    // A sunken border is expected only in the pressed state; every other state expects it raised.
    VerifyButtonLook(button, face, state == ButtonState::Pressed);
    if (QTest::currentTestFailed()) {
        return;
    }

    if (state == ButtonState::Focused) {
        // The focus shows, beside the face that the check above read.
        const QImage focused = ButtonPixels(button).Picture();
        button->clearFocus();
        QVERIFY(ButtonPixels(button).Picture() != focused);
    }
    if (state == ButtonState::Pressed) {
        // Let go off the button: it comes up again without a click.
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
        ScreenDriver::Settle();
        QVERIFY(!button->isDown());
        QCOMPARE(driver.Top(), screen);
        VerifyButtonLook(button, face, false);
    }
}

// Supplies the program's main function for this test class.
ZUBBO_WIDGET_TEST_MAIN(TestScreenLayout)
#include "test_screen_layout.moc"
