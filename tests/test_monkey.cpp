#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <csignal>
#include <memory>
#include <utility>

#include "FakeSpeaker.h"
#include "ScreenDriver.h"
#include "ScreenVoice.h"
#include "WidgetTestMain.h"

// A seeded monkey: tens of thousands of random clicks, keys, names, close
// boxes and stop signals (SIGTERM, SIGINT, SIGHUP) on whatever windows are showing, with the game's
// rules checked after every single one. ZUBBO_MONKEY_SEED and ZUBBO_MONKEY_ACTIONS replay or
// shorten a run; the seed of every run is printed.

namespace {

using Ids = QList<ScreenId>;
using Fields = std::array<QString, kGameFieldCount>;

constexpr quint32 kDefaultSeed = 20261212;
constexpr qint64 kDefaultActions = 20000;
// Far above what any action costs, even in a sanitizer build: only a hang trips it.
constexpr qint64 kHangMilliseconds = 2000;
constexpr int kLongNameLength = 100000;
constexpr int kHistoryShown = 25;
// The monkey's mood changes every so many actions: wild, or careful enough to
// play a topic through to the final screen now and then.
constexpr int kMoodActions = 400;
const QString kPrintProblem = QStringLiteral("PrintProblem");

qint64 EnvNumber(const char* name, qint64 fallback) {
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

// Names a child, or a cat on the keyboard, might leave in the box.
QStringList Names() {
    QString spaced;
    while (spaced.size() < kLongNameLength) {
        spaced += QStringLiteral("Niccolò ");
    }
    spaced.truncate(kLongNameLength);
    return {
        QString(),
        QStringLiteral("   "),
        QStringLiteral("Niccolò"),
        QStringLiteral("Zoë 🧙‍♂️🍄"),
        QStringLiteral("مريم"),
        QStringLiteral("שירה בת 7"),
        QStringLiteral("Ada\tLovelace"),
        QStringLiteral("\u0001Bell"),
        QStringLiteral("\u200FLuca\u200E"),
        QStringLiteral("007"),
        QStringLiteral(" -3.5"),
        QString(kLongNameLength, u'W'),
        spaced,
    };
}

QString Describe(const Ids& ids) {
    QStringList names;
    for (ScreenId id : ids) {
        names << FormName(id);
    }
    return QLatin1Char('[') + names.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Short enough for a log line, whatever was typed.
QString Quoted(const QString& text) {
    QString shown =
        text.size() > 40 ? text.left(40) + QStringLiteral("...(%1 chars)").arg(text.size()) : text;
    for (QChar& c : shown) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) {
            c = u'?';
        }
    }
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

bool IsPlayScreen(ScreenId id) {
    return id == ScreenId::Question || IsOutcomeScreen(id) || id == ScreenId::Review;
}

Fields Snapshot(const GameRecord& record) {
    Fields fields;
    for (int i = 0; i < kGameFieldCount; ++i) {
        fields[i] = record.Text(static_cast<GameField>(i + 1));
    }
    return fields;
}

// The visible windows, in a fixed order so that a seed always replays the
// same run.
QList<QWidget*> VisibleWindows() {
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            windows << widget;
        }
    }
    std::sort(windows.begin(), windows.end(),
              [](QWidget* a, QWidget* b) { return a->objectName() < b->objectName(); });
    return windows;
}

QWidget* PrintProblemBox() {
    for (QWidget* window : VisibleWindows()) {
        if (window->objectName() == kPrintProblem) {
            return window;
        }
    }
    return nullptr;
}

struct KeyChoice {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};
constexpr KeyChoice kKeys[] = {
    {Qt::Key_Tab, Qt::NoModifier, "Tab"},
    {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
    {Qt::Key_Return, Qt::NoModifier, "Return"},
    {Qt::Key_Enter, Qt::KeypadModifier, "Enter"},
    {Qt::Key_Escape, Qt::NoModifier, "Escape"},
    {Qt::Key_Space, Qt::NoModifier, "Space"},
    {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
};
// Keys and letters as a held key repeats them: a press that says so, as Qt
// sends it to the control with the focus.
void SendKey(QEvent::Type type, const KeyChoice& key, bool autoRepeat) {
    if (QWidget* focus = QApplication::focusWidget()) {
        const QString text = key.key >= Qt::Key_A && key.key <= Qt::Key_Z
                                 ? QString(QChar(key.key).toLower())
                                 : QString();
        QKeyEvent event(type, key.key, key.modifiers, text, autoRepeat);
        QApplication::sendEvent(focus, &event);
    }
    ScreenDriver::Settle();
}

// What the rules say the record must hold, followed from what the screens did.
struct Expected {
    bool started = false;     // a topic has been chosen in this run
    bool scoreboard = false;  // the scoreboard shows a game
    QString storedName;       // the name last taken from the name box
    QString playerName;
    int player = 0;
    int host = 0;
    int attempt = 1;
    int firstEntry = 0;  // of the topic being played
};

// The moment before an action.
struct Before {
    Ids open;
    Fields fields;
    QString nameBox;       // when the name screen is on top
    QString playerPoints;  // when a half-right or right screen is on top
    QString hostPoints;
    bool printProblem = false;
};

// What a click, a close box or a signal was aimed at.
struct Aim {
    // Quiet: the rest of a double click or of a held key, after its start has
    // moved the screens on: it must change nothing.
    enum class Kind { Other, Click, CloseBox, Signal, Quiet };
    Kind kind = Kind::Other;
    QString window;
    bool blocked = false;  // beneath a modal window
};

// The rest of a double or triple click, or of a held key, still to come.
struct Gesture {
    enum class Kind { None, Clicks, Key };
    Kind kind = Kind::None;
    int left = 0;
    Ids openBefore;  // what was open when it began
    QPoint global;   // clicks: where on the desktop
    int time = 0;    // clicks: the input clock at the first click
    int repeat = 0;  // clicks: which one comes next
    KeyChoice key{};
    QPointer<QWidget> downOn;  // keys: where it went down
};

bool IsBlocked(const QWidget* window) {
    const QWidget* front = QApplication::activeModalWidget();
    return front != nullptr && front != window;
}

}  // namespace

class TestMonkey : public QObject {
    Q_OBJECT

private slots:
    void RandomActionsKeepTheGameSound();

private:
    void NewRun();
    Before Observe() const;
    QString Act();
    QString Click();
    QString PressKey();
    QString EnterName();
    QString CloseSomeWindow();
    QString SendStopSignal();
    QString StartMultiClick();
    QString StartHeldKey();
    QString GoOnWithGesture();
    QString Follow(const Before& before);
    QString CheckRecord() const;
    QString CheckEnded(const Before& before);
    QString CheckSpeech() const;
    double Weight(const QWidget* window, const QWidget* control) const;
    void Count(const QString& what) { ++seen_[what]; }

    // One key press or click, timed: a hang shows in the slowest step of an action.
    template <class Step>
    void Timed(Step step) {
        QElapsedTimer timer;
        timer.start();
        step();
        slowestStep_ = std::max(slowestStep_, timer.elapsed());
    }

    QRandomGenerator random_;
    QTemporaryDir printDir_;
    std::unique_ptr<Game> game_;
    // Speech is on throughout, into a recorder.
    FakeSpeaker speaker_;
    ScreenVoice voice_{speaker_};
    Expected expected_;
    QStringList names_;
    QMap<QString, int> seen_;
    bool careful_ = false;
    Aim aim_;
    Gesture gesture_;
    QPoint lastClick_;  // on the desktop
    qint64 slowestStep_ = 0;
    // Found by the action itself rather than by what followed it.
    QString lateProblem_;
};

void TestMonkey::NewRun() {
    game_.reset();
    ScreenDriver::Settle();
    // The print server is missing: the job's folder does not exist, so every
    // attempt to open the print job fails.
    game_ = std::make_unique<Game>(std::make_unique<ScorePrinter>(
        printDir_.filePath(QStringLiteral("no-such-folder/zubbo.pdf"))));
    game_->Start();
    ScreenDriver::Settle();
    expected_ = Expected();
    gesture_ = Gesture();
}

Before TestMonkey::Observe() const {
    Before before;
    before.open = game_->Flow().OpenScreens();
    before.fields = Snapshot(game_->Record());
    const ScreenId top = before.open.constLast();
    if (top == ScreenId::Name) {
        if (auto* box = qobject_cast<QLineEdit*>(ScreenDriver::Control(top, "TextBox1"))) {
            before.nameBox = box->text();
        }
    }
    if (top == ScreenId::HalfRight || top == ScreenId::Right) {
        before.playerPoints = ScreenDriver::Text(top, "Label4");
        before.hostPoints = ScreenDriver::Text(top, "Label8");
    }
    before.printProblem = PrintProblemBox() != nullptr;
    return before;
}

double TestMonkey::Weight(const QWidget* window, const QWidget* control) const {
    const QString form = window->objectName();
    const QString name = control->objectName();
    // The ways out are there, but a child reaches the end of a topic now and then.
    if (name == QLatin1String("CommandButton1") &&
        (form == FormName(ScreenId::Title) || form == FormName(ScreenId::Question))) {
        return careful_ ? 0.02 : 0.3;
    }
    if (form == FormName(ScreenId::Title) && name == QLatin1String("Image1")) {
        return 6;
    }
    if (form == FormName(ScreenId::Question) && control->parentWidget() != window) {
        return 3;  // the answers
    }
    return 1;
}

QString TestMonkey::Click() {
    const QList<QWidget*> windows = VisibleWindows();
    // Mostly the window in front; now and then one beneath it, which must not answer.
    QWidget* window = QApplication::activeModalWidget();
    if (window == nullptr || !window->isVisible() || random_.bounded(100) < 15) {
        window = windows.at(random_.bounded(int(windows.size())));
    }
    QList<QWidget*> controls{window};  // the window itself: a click on its background
    for (QWidget* child : window->findChildren<QWidget*>()) {
        // A dialog is its owner's child too; its controls are its own window's.
        if (child->window() == window && child->isVisible() && !child->rect().isEmpty()) {
            controls << child;
        }
    }
    double total = 0;
    for (QWidget* control : controls) {
        total += Weight(window, control);
    }
    double pick = random_.bounded(total);
    QWidget* target = controls.constLast();
    for (QWidget* control : controls) {
        pick -= Weight(window, control);
        if (pick < 0) {
            target = control;
            break;
        }
    }
    const QPoint point(random_.bounded(target->width()), random_.bounded(target->height()));
    const QPoint inWindow = target->mapTo(window, point);
    lastClick_ = window->mapToGlobal(inWindow);
    // Named now: the click may well discard the window.
    aim_ = {Aim::Kind::Click, window->objectName(), IsBlocked(window)};
    const bool pressesStampa = !aim_.blocked && aim_.window == FormName(ScreenId::Final) &&
                               target->objectName() == QLatin1String("CommandButton2");
    const QString description =
        QStringLiteral("click %1/%2 at %3,%4")
            .arg(window->objectName(),
                 target == window ? QStringLiteral("background") : target->objectName())
            .arg(inWindow.x())
            .arg(inWindow.y());
    Timed([&] {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
        ScreenDriver::Settle();
    });
    // The print thread answers "Stampa" a moment later: the refusal (the job's
    // folder is missing) is waited for, so that the next action meets its message.
    if (pressesStampa) {
        if (!QTest::qWaitFor([] { return PrintProblemBox() != nullptr; }, 2000)) {
            lateProblem_ = QStringLiteral("\"Stampa\" with no printer brought no message");
        }
    }
    return description;
}

QString TestMonkey::PressKey() {
    const int roll = random_.bounded(int(std::size(kKeys)) + 2);
    if (roll >= int(std::size(kKeys))) {
        const auto letter = static_cast<Qt::Key>(Qt::Key_A + random_.bounded(26));
        Timed([&] { ScreenDriver::Key(letter); });
        return QStringLiteral("key %1").arg(QChar(letter));
    }
    Timed([&] { ScreenDriver::Key(kKeys[roll].key, kKeys[roll].modifiers); });
    return QStringLiteral("key %1").arg(QLatin1String(kKeys[roll].name));
}

QString TestMonkey::EnterName() {
    const QString name = names_.at(random_.bounded(int(names_.size())));
    bool hasControl = false;
    for (QChar c : name) {
        hasControl = hasControl || c.category() == QChar::Other_Control;
    }
    // Control characters cannot be typed into a line box, and a very long
    // name would not be: both come in by pasting. A very long one replaces
    // what the box holds, so that the name stays at its 100,000 characters.
    const bool veryLong = name.size() > 1000;
    if (hasControl || veryLong || random_.bounded(2) == 0) {
        QGuiApplication::clipboard()->setText(name);
        if (veryLong) {
            Timed([] { ScreenDriver::Key(Qt::Key_A, Qt::ControlModifier); });
        }
        Timed([] { ScreenDriver::Key(Qt::Key_V, Qt::ControlModifier); });
        return (veryLong ? QStringLiteral("select all, paste ") : QStringLiteral("paste ")) +
               Quoted(name);
    }
    for (int i = 0; i < name.size(); ++i) {
        const int length = name.at(i).isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        const QString typed = name.mid(i, length);
        i += length - 1;
        Timed([&] { ScreenDriver::Type(typed); });
    }
    return QStringLiteral("type ") + Quoted(name);
}

QString TestMonkey::CloseSomeWindow() {
    // Only the window in front: Qt drops a window manager's close request for
    // a window beneath a modal one, while QWidget::close() would force it.
    QWidget* window = QApplication::activeModalWidget();
    if (window == nullptr) {
        window = ScreenDriver::Window(ScreenId::Title);
    }
    const QString name = window->objectName();
    aim_ = {Aim::Kind::CloseBox, name, false};
    Timed([window] {
        window->close();
        ScreenDriver::Settle();
    });
    return QStringLiteral("close box of ") + name;
}

QString TestMonkey::SendStopSignal() {
    struct SignalChoice {
        int number;
        const char* name;
    };
    static constexpr SignalChoice kSignals[] = {
        {SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
    const SignalChoice& chosen = kSignals[random_.bounded(int(std::size(kSignals)))];
    aim_ = {Aim::Kind::Signal, QString(), false};
    Count(QStringLiteral("stop signals"));
    // Delivered to the process as from outside; the run sees it in its event loop.
    Timed([&chosen] {
        std::raise(chosen.number);
        ScreenDriver::Settle();
    });
    return QString::fromLatin1(chosen.name);
}

QString TestMonkey::StartMultiClick() {
    const Ids openBefore = game_->Flow().OpenScreens();
    const QString first = Click();
    // Where the first click went, on the desktop and on the input clock: the
    // rest follow 40 ms apart, as a child's double click does.
    gesture_ = Gesture();
    gesture_.kind = Gesture::Kind::Clicks;
    gesture_.left = 1 + random_.bounded(2);
    gesture_.openBefore = openBefore;
    gesture_.global = lastClick_;
    gesture_.time = QTest::lastMouseTimestamp - QTest::mouseDoubleClickInterval;
    gesture_.repeat = 1;
    return first + QStringLiteral(", first of %1 clicks").arg(gesture_.left + 1);
}

QString TestMonkey::StartHeldKey() {
    const int roll = random_.bounded(int(std::size(kKeys)) + 1);
    const KeyChoice key =
        roll < int(std::size(kKeys)) ? kKeys[roll] : KeyChoice{Qt::Key_A, Qt::NoModifier, "A"};
    gesture_ = Gesture();
    gesture_.kind = Gesture::Kind::Key;
    gesture_.key = key;
    gesture_.left = 2 + random_.bounded(6);  // repeats, then the release
    gesture_.openBefore = game_->Flow().OpenScreens();
    gesture_.downOn = QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr;
    Timed([&] { SendKey(QEvent::KeyPress, key, false); });
    return QStringLiteral("hold %1 down").arg(QLatin1String(key.name));
}

QString TestMonkey::GoOnWithGesture() {
    --gesture_.left;
    const bool movedOn = game_->Flow().OpenScreens() != gesture_.openBefore;
    QWidget* front = QApplication::activeModalWidget();
    if (front == nullptr) {
        front = ScreenDriver::Window(ScreenId::Title);
    }
    aim_ = {movedOn ? Aim::Kind::Quiet : Aim::Kind::Click,
            front == nullptr ? QString() : front->objectName(), false};
    if (gesture_.kind == Gesture::Kind::Key) {
        const bool release = gesture_.left == 0;
        QWidget* focus = QApplication::focusWidget();
        // The release acts where the key went down, as a button pressed by
        // Space is clicked when it comes up.
        if (release && focus != nullptr && focus->window() == gesture_.downOn) {
            aim_.kind = Aim::Kind::Click;
            aim_.window = focus->window()->objectName();
        } else if (!release) {
            aim_.kind = Aim::Kind::Quiet;  // a repeat never presses anything
        }
        Timed([&] {
            SendKey(release ? QEvent::KeyRelease : QEvent::KeyPress, gesture_.key, !release);
        });
        return QStringLiteral("%1 %2").arg(
            release ? QStringLiteral("release") : QStringLiteral("repeat"),
            QLatin1String(gesture_.key.name));
    }
    if (front == nullptr || !front->isVisible()) {
        return QStringLiteral("click of a double click with no window left");
    }
    const QPoint local = front->mapFromGlobal(gesture_.global);
    if (!front->rect().contains(local)) {
        aim_.kind = Aim::Kind::Quiet;  // beside the window in front: a blocked window's
    }
    const int time = gesture_.time + 40 * gesture_.repeat++;
    QWindow* window = front->windowHandle();
    Timed([&] {
        qt_handleMouseEvent(window, local, gesture_.global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, Qt::NoModifier, time);
        qt_handleMouseEvent(window, local, gesture_.global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, Qt::NoModifier, time);
        ScreenDriver::Settle();
    });
    QTest::lastMouseTimestamp =
        std::max(QTest::lastMouseTimestamp, time + QTest::mouseDoubleClickInterval);
    return QStringLiteral("click again at %1,%2 on %3")
        .arg(local.x())
        .arg(local.y())
        .arg(aim_.window);
}

QString TestMonkey::Act() {
    aim_ = Aim();
    if (gesture_.left > 0) {
        return GoOnWithGesture();
    }
    const bool inTextBox = qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr;
    // Shares per thousand. Keys are mostly Tab, Enter, Space and the like,
    // which leave a screen as surely as a click on its focused button.
    const int nameShare = inTextBox ? 350 : 30;
    const int keyShare = careful_ ? 60 : 250;
    const int closeShare = careful_ ? 3 : 30;
    // Per ten thousand: a logout now and then ends a run on any screen.
    if (random_.bounded(10000) < (careful_ ? 2 : 10)) {
        return SendStopSignal();
    }
    const int roll = random_.bounded(1000);
    if (roll < nameShare) {
        return EnterName();
    }
    if (roll < nameShare + keyShare) {
        return random_.bounded(5) == 0 ? StartHeldKey() : PressKey();
    }
    if (roll < 1000 - closeShare) {
        return random_.bounded(5) == 0 ? StartMultiClick() : Click();
    }
    return CloseSomeWindow();
}

// Follows what the action did into the expected record, and checks the
// moves that write into it.
QString TestMonkey::Follow(const Before& before) {
    const GameRecord& record = game_->Record();
    const Ids open = game_->Flow().OpenScreens();
    const ScreenId was = before.open.constLast();
    const ScreenId now = open.constLast();
    if (was != now || before.open.size() != open.size()) {
        Count(QStringLiteral("reached ") + FormName(now));
    }
    if (before.printProblem && PrintProblemBox() == nullptr && open.contains(ScreenId::Final)) {
        Count(QStringLiteral("print problem dismissed"));
    }
    if (!before.printProblem && PrintProblemBox() != nullptr) {
        Count(QStringLiteral("print problem shown"));
    }

    if (aim_.kind == Aim::Kind::Quiet) {
        if (open != before.open || Snapshot(record) != before.fields) {
            return QStringLiteral("the rest of a gesture acted on %1: %2 open, expected %3%4")
                .arg(aim_.window, Describe(open), Describe(before.open),
                     Snapshot(record) != before.fields ? QStringLiteral(", and wrote") : QString());
        }
        Count(QStringLiteral("rests of double clicks and held keys that changed nothing"));
        return {};
    }
    if (aim_.kind == Aim::Kind::CloseBox || aim_.blocked) {
        // A window beneath a modal one takes no input, and a close box takes
        // away its own screen alone, without writing anything.
        if (aim_.blocked) {
            Count(QStringLiteral("actions on a window beneath a modal one"));
        }
        Ids expectedOpen = before.open;
        if (aim_.kind == Aim::Kind::CloseBox && aim_.window == FormName(was)) {
            expectedOpen.removeLast();
        }
        if (open != expectedOpen || Snapshot(record) != before.fields) {
            return QStringLiteral("%1 on %2 left %3 open, expected %4%5")
                .arg(aim_.kind == Aim::Kind::CloseBox ? QStringLiteral("close box")
                                                      : QStringLiteral("click"),
                     aim_.window, Describe(open), Describe(expectedOpen),
                     Snapshot(record) != before.fields ? QStringLiteral(", and wrote") : QString());
        }
        return {};
    }

    if (was == ScreenId::Name && now == ScreenId::Invitation) {
        const QString stored = before.nameBox.isEmpty() ? QStringLiteral("bimbo") : before.nameBox;
        if (record.Text(GameField::NameOrAttempt) != stored) {
            return QStringLiteral("name box held %1, the record took %2")
                .arg(Quoted(before.nameBox), Quoted(record.Text(GameField::NameOrAttempt)));
        }
        expected_.storedName = stored;
        Count(QStringLiteral("names taken"));
        if (stored.size() >= kLongNameLength) {
            Count(QStringLiteral("names of 100,000 characters taken"));
        }
    }
    if (was == ScreenId::Topic && now == ScreenId::Question) {
        expected_.started = true;
        expected_.scoreboard = true;
        expected_.playerName = expected_.storedName;
        expected_.player = 0;
        expected_.host = 0;
        expected_.attempt = 1;
        expected_.firstEntry = game_->Record().PresentedEntry();
        if (expected_.firstEntry != 1 && expected_.firstEntry != 38) {
            return QStringLiteral("a topic began at entry %1").arg(expected_.firstEntry);
        }
        Count(QStringLiteral("games started"));
    }
    if (open == Ids{ScreenId::Title} &&
        (was == ScreenId::Invitation || was == ScreenId::Question || was == ScreenId::Final)) {
        expected_.scoreboard = false;  // "No", "Termina gioco" or the final "OK"
    }
    const bool confirmed = before.open.size() == 2 && open.size() == 2 &&
                           (now == ScreenId::Question || now == ScreenId::Final);
    if ((was == ScreenId::HalfRight || was == ScreenId::Right) && confirmed) {
        expected_.player += ReadNumber(before.playerPoints);
        expected_.host += ReadNumber(before.hostPoints);
    }
    if (was == ScreenId::Question && IsOutcomeScreen(now)) {
        // The points shown follow the attempt: first 5 and 10 or 10 and 0,
        // second 3 and 7 or 7 and 0.
        const bool first = expected_.attempt == 1;
        const QString shown = now == ScreenId::HalfRight || now == ScreenId::Right
                                  ? ScreenDriver::Text(now, "Label4") + QLatin1Char('/') +
                                        ScreenDriver::Text(now, "Label8")
                                  : QString();
        QString wanted;
        if (now == ScreenId::HalfRight) {
            wanted = first ? QStringLiteral(" 5/ 10") : QStringLiteral(" 3/ 7");
        } else if (now == ScreenId::Right) {
            wanted = first ? QStringLiteral(" 10/0") : QStringLiteral(" 7/0");
        }
        if (shown != wanted || (now == ScreenId::Retry && !first) ||
            (now == ScreenId::Missed && first)) {
            return QStringLiteral("attempt %1 led to %2 showing %3")
                .arg(expected_.attempt)
                .arg(FormName(now), shown);
        }
        expected_.attempt = now == ScreenId::Retry ? 2 : 1;
    }
    return {};
}

QString TestMonkey::CheckRecord() const {
    const GameRecord& record = game_->Record();
    const Ids open = game_->Flow().OpenScreens();
    if (open.isEmpty() || open.constFirst() != ScreenId::Title) {
        return QStringLiteral("the title screen is not beneath: ") + Describe(open);
    }
    const bool reviewAllowed = open.size() == 3 && open.at(2) == ScreenId::Review &&
                               (open.at(1) == ScreenId::HalfRight ||
                                open.at(1) == ScreenId::Right || open.at(1) == ScreenId::Missed);
    if (open.size() > 3 || (open.contains(ScreenId::Review) != reviewAllowed) ||
        (open.size() == 3 && !reviewAllowed)) {
        return QStringLiteral("open screens ") + Describe(open);
    }
    for (ScreenId id : open) {
        if (ScreenDriver::Window(id) == nullptr) {
            return FormName(id) + QStringLiteral(" is open but shows no window");
        }
    }
    const int alive = ScreenDriver::ScreenWidgetsAlive();
    if (alive != open.size()) {
        return QStringLiteral("%1 screen windows alive for %2").arg(alive).arg(Describe(open));
    }
    if (PrintProblemBox() != nullptr && open.constLast() != ScreenId::Final) {
        return QStringLiteral("the print problem box outlived the final screen");
    }

    const int counter = record.ReadNumber(GameField::QuestionCounter);
    if (expected_.started && (counter < 1 || counter > 50)) {
        return QStringLiteral("QuestionCounter %1")
            .arg(Quoted(record.Text(GameField::QuestionCounter)));
    }
    const int player = record.ReadNumber(GameField::PlayerScore);
    const int host = record.ReadNumber(GameField::HostScore);
    if (player < 0 || host < 0) {
        return QStringLiteral("negative score %1 / %2").arg(player).arg(host);
    }
    const Fields fields = Snapshot(record);
    const QStringList scoreboard(fields.begin(), fields.begin() + 5);
    QStringList wanted(5, QString());
    if (expected_.scoreboard) {
        wanted = {QStringLiteral("PUNTEGGIO"), expected_.playerName,
                  expected_.player == 0 ? QStringLiteral("0") : NumberForm(expected_.player),
                  QStringLiteral("Zubbo lo gnomo"),
                  expected_.host == 0 ? QStringLiteral("0") : NumberForm(expected_.host)};
    }
    if (scoreboard != wanted) {
        QStringList quoted;
        for (const QString& field : scoreboard) {
            quoted << Quoted(field);
        }
        QStringList quotedWanted;
        for (const QString& field : wanted) {
            quotedWanted << Quoted(field);
        }
        return QStringLiteral("scoreboard %1, expected %2")
            .arg(quoted.join(QLatin1Char(',')), quotedWanted.join(QLatin1Char(',')));
    }
    if (std::any_of(open.begin(), open.end(), IsPlayScreen)) {
        const QString attempt = record.Text(GameField::NameOrAttempt);
        if (attempt != NumberForm(expected_.attempt)) {
            return QStringLiteral("NameOrAttempt %1 during play, expected %2")
                .arg(Quoted(attempt), Quoted(NumberForm(expected_.attempt)));
        }
        const int entry = record.PresentedEntry();
        const int lastEntry = expected_.firstEntry == 1 ? 37 : 49;
        if (entry < expected_.firstEntry || entry > lastEntry) {
            return QStringLiteral("entry %1 in a topic that begins at %2")
                .arg(entry)
                .arg(expected_.firstEntry);
        }
    }
    return {};
}

QString TestMonkey::CheckEnded(const Before& before) {
    if (!game_->Flow().OpenScreens().isEmpty()) {
        return QStringLiteral("ended with screens open: ") + Describe(game_->Flow().OpenScreens());
    }
    // Only "fine gioco" and the title's close box end it, and a stop signal on any screen.
    if (aim_.kind != Aim::Kind::Signal && before.open != Ids{ScreenId::Title}) {
        return QStringLiteral("the program ended from ") + Describe(before.open);
    }
    if (!VisibleWindows().isEmpty()) {
        return QStringLiteral("a window is still showing after the end");
    }
    game_.reset();
    ScreenDriver::Settle();
    if (ScreenDriver::ScreenWidgetsAlive() != 0 || !QApplication::topLevelWidgets().isEmpty()) {
        return QStringLiteral("windows outlive the run that made them");
    }
    return {};
}

// Only a screen in sight is ever spoken about, and a screen that went is silent.
QString TestMonkey::CheckSpeech() const {
    if (!speaker_.saidOutOfSight.isEmpty()) {
        return QStringLiteral("spoke about a screen out of sight: ") +
               speaker_.saidOutOfSight.join(u' ');
    }
    const QString speaking = speaker_.SpeakingAbout();
    const QList<QWidget*> shown = VisibleWindows();
    const bool inSight = std::any_of(shown.cbegin(), shown.cend(), [&](const QWidget* window) {
        return window->objectName() == speaking;
    });
    if (!speaking.isEmpty() && !inSight) {
        return QStringLiteral("still speaking about ") + speaking + QStringLiteral(", now gone");
    }
    return {};
}

void TestMonkey::RandomActionsKeepTheGameSound() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^ScreenFlow:")));
    QVERIFY(printDir_.isValid());
    const auto seed = static_cast<quint32>(EnvNumber("ZUBBO_MONKEY_SEED", kDefaultSeed));
    const qint64 actions = EnvNumber("ZUBBO_MONKEY_ACTIONS", kDefaultActions);
    qInfo("monkey: seed %u, %lld actions (ZUBBO_MONKEY_SEED, ZUBBO_MONKEY_ACTIONS)", seed, actions);
    random_.seed(seed);
    names_ = Names();
    NewRun();

    QStringList history;
    qint64 slowest = 0;
    QString slowestAction;
    QElapsedTimer whole;
    whole.start();
    for (qint64 i = 0; i < actions; ++i) {
        if (i % kMoodActions == 0) {
            careful_ = random_.bounded(2) == 0;
        }
        const Before before = Observe();
        slowestStep_ = 0;
        const QString action = Act();
        const qint64 took = slowestStep_;
        history << QStringLiteral("#%1 %2 on %3").arg(i).arg(action, Describe(before.open));
        if (history.size() > kHistoryShown) {
            history.removeFirst();
        }
        if (took > slowest) {
            slowest = took;
            slowestAction = action;
        }
        QString problem;
        if (!lateProblem_.isEmpty()) {
            problem = std::exchange(lateProblem_, QString());
        } else if (took >= kHangMilliseconds) {
            problem = QStringLiteral("took %1 ms").arg(took);
        } else if (aim_.kind == Aim::Kind::Signal && !game_->Flow().HasEnded()) {
            problem = QStringLiteral("a stop signal left the run going");
        } else if (game_->Flow().HasEnded()) {
            problem = CheckEnded(before);
            Count(QStringLiteral("program ends"));
            if (problem.isEmpty()) {
                problem = CheckSpeech();
            }
            if (problem.isEmpty()) {
                NewRun();
            }
        } else {
            problem = Follow(before);
            if (problem.isEmpty()) {
                problem = CheckRecord();
            }
            if (problem.isEmpty()) {
                problem = CheckSpeech();
            }
        }
        if (!problem.isEmpty()) {
            QFAIL(qPrintable(QStringLiteral("seed %1, action %2: %3\nlast actions:\n%4")
                                 .arg(seed)
                                 .arg(i)
                                 .arg(problem, history.join(QLatin1Char('\n')))));
        }
    }

    qInfo("monkey: %lld actions in %lld ms; slowest %lld ms (%s)", actions, whole.elapsed(),
          slowest, qPrintable(slowestAction));
    qInfo("monkey: %lld things said", static_cast<qint64>(speaker_.said.size()));
    for (auto it = seen_.cbegin(); it != seen_.cend(); ++it) {
        qInfo("monkey: %s: %d", qPrintable(it.key()), it.value());
    }
    // A full-length run must have been everywhere, or the weights need a look.
    if (actions >= kDefaultActions) {
        for (int id = int(ScreenId::Name); id <= int(ScreenId::Review); ++id) {
            const QString key = QStringLiteral("reached ") + FormName(static_cast<ScreenId>(id));
            QVERIFY2(seen_.value(key) > 0, qPrintable(key));
        }
        QVERIFY(seen_.value(QStringLiteral("print problem dismissed")) > 0);
        QVERIFY(seen_.value(QStringLiteral("program ends")) > 0);
        QVERIFY(!speaker_.said.isEmpty());
        QVERIFY(seen_.value(QStringLiteral("stop signals")) > 0);
    }
}

ZUBBO_WIDGET_TEST_MAIN(TestMonkey)
#include "test_monkey.moc"
