#include <time.h>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "ScreenDriver.h"
#include "WidgetTestMain.h"

// Names as children paste them: with line breaks, and of a hundred thousand
// characters of any script. What the screens show and what is printed is the
// same one-line text, the record keeps the name as typed, and nothing blocks.

namespace {

const QString kGreetingPrefix = QStringLiteral("Felice di conoscerti ");

// Far above the 250 ms that any step takes in a release build, so that a
// sanitizer build does not trip it; the faults it catches took from one to
// seven seconds.
#ifdef __SANITIZE_ADDRESS__
constexpr qint64 kSlowestStepMs = 4000;  // the sanitizers slow everything down
#else
constexpr qint64 kSlowestStepMs = 1000;
#endif

qint64 ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

QString Repeated(const QString& unit, int length) {
    QString text;
    while (text.size() < length) {
        text += unit;
    }
    text.truncate(length);
    return text;
}

std::optional<QString> PdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A new game that prints into a file of its own, on its title screen. Steps
// taken through Step are timed; the slowest is left in slowestMs.
class TimedGame {
public:
    TimedGame() : game_(std::make_unique<ScorePrinter>(PdfPath())), driver_(game_) {
        game_.Start();
        ScreenDriver::Settle();
    }

    QString PdfPath() const { return printDir_.filePath(QStringLiteral("out.pdf")); }

    // Counted in the GUI thread's own processor time, not on the clock: the
    // work a step makes the program do is what blocks a child, while a loaded
    // machine only stretches the clock.
    template <class Action>
    void Step(Action action) {
        const qint64 start = ThreadCpuMs();
        action();
        slowestMs = std::max(slowestMs, ThreadCpuMs() - start);
    }

    qint64 slowestMs = 0;

protected:
    QTemporaryDir printDir_;
    Game game_;
    ScreenDriver driver_;
};

// Plays a forest game to the final screen with the name pasted into the name
// box, presses "Stampa" and "OK", and completes the print job, every step
// timed. What the screens showed of the name is gathered in shown.
class NamedGame : public TimedGame {
public:
    explicit NamedGame(const QString& name) {
        Step([] { ScreenDriver::Click(ScreenId::Title, "Image1"); });
        QGuiApplication::clipboard()->setText(name);
        Step([] { ScreenDriver::Key(Qt::Key_V, Qt::ControlModifier); });
        Step([] { ScreenDriver::Key(Qt::Key_Return); });
        stored = game_.Record().Text(GameField::NameOrAttempt);
        shown << ScreenDriver::Text(ScreenId::Invitation, "Label2").mid(kGreetingPrefix.size());
        Step([] { ScreenDriver::Click(ScreenId::Invitation, "CommandButton1"); });
        Step([] { ScreenDriver::Click(ScreenId::Topic, "CommandButton2"); });
        shown << ScreenDriver::Text(ScreenId::Title, "Label2");
        while (driver_.Top() == ScreenId::Question) {
            const QString best = QStringLiteral("Label%1").arg(driver_.NumberOf(Answer::Best) + 1);
            Step([&] { ScreenDriver::Click(ScreenId::Question, best); });
            shown << ScreenDriver::Text(ScreenId::Right, "Label1");
            Step([&] { ScreenDriver::Click(driver_.Top(), "CommandButton1"); });
        }
        shown << ScreenDriver::Text(ScreenId::Final, "Label3");
        Step([] { ScreenDriver::Click(ScreenId::Final, "CommandButton2"); });
        Step([] { ScreenDriver::Click(ScreenId::Final, "CommandButton1"); });
        game_.Printer().Complete();
        shown.removeDuplicates();
    }

    QString stored;  // the name as the record took it
    QStringList shown;
};

// The name screen of a new game, where a long name is edited.
class NameScreenAtHand : public TimedGame {
public:
    NameScreenAtHand() {
        ScreenDriver::Click(ScreenId::Title, "Image1");
        box =
            ScreenDriver::Window(ScreenId::Name)->findChild<QLineEdit*>(QStringLiteral("TextBox1"));
    }

    QLineEdit* box = nullptr;
};

// What is done to the name box, given the long name.
using Edit = std::function<void(QLineEdit*, const QString&)>;

void PasteByKey(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    ScreenDriver::Key(Qt::Key_V, Qt::ControlModifier);
}

// Picks an entry of the box's own right-click menu, as a child would.
void ChooseFromMenu(QLineEdit* box, const QString& entry) {
    QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(4, 4), box->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(box, &open);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    const QList<QAction*> actions = menu->actions();
    const auto found = std::find_if(actions.begin(), actions.end(), [&](const QAction* action) {
        return action->text().startsWith(QLineEdit::tr(qPrintable(entry)) + u'\t');
    });
    QVERIFY(found != actions.end());
    QAction* action = *found;
    QVERIFY(action->isEnabled());
    action->trigger();
    menu->close();
}

// Drops text where the box's cursor would go between its characters at
// position, as a drag from another program does.
void DropAt(QLineEdit* box, int position, const QString& text) {
    int x = 0;
    while (x < box->width() && box->cursorPositionAt(QPoint(x, box->height() / 2)) < position) {
        ++x;
    }
    QMimeData data;
    data.setText(text);
    // Qt hands a drop to the control that the drag entered.
    QDragEnterEvent enter(QPoint(x, box->height() / 2), Qt::CopyAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QDropEvent drop(QPointF(x, box->height() / 2), Qt::CopyAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
}

}  // namespace

Q_DECLARE_METATYPE(Edit)

class TestLongNames : public QObject {
    Q_OBJECT

private slots:
    void BreaksShowAsBlanksEverywhere_data();
    void BreaksShowAsBlanksEverywhere();
    void LongNamesNeverBlock_data();
    void LongNamesNeverBlock();
    void EditingALongNameNeitherBlocksNorLosesIt_data();
    void EditingALongNameNeitherBlocksNorLosesIt();
};

void TestLongNames::BreaksShowAsBlanksEverywhere_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("line");
    QTest::newRow("line feed and tab") << QStringLiteral("Ada\nBea\tCia") << "Ada Bea Cia";
    QTest::newRow("carriage return") << QStringLiteral("Ada\rBea") << "Ada Bea";
    QTest::newRow("Unicode line breaks")
        << QStringLiteral("Ada\u2028Bea\u2029Cia\u0085Dan") << "Ada Bea Cia Dan";
    QTest::newRow("other controls") << QStringLiteral("Ada\u0001Bea") << "Ada Bea";
    QTest::newRow("no breaks") << QStringLiteral("Niccolò Zoë") << "Niccolò Zoë";
}

void TestLongNames::BreaksShowAsBlanksEverywhere() {
    QFETCH(QString, name);
    QFETCH(QString, line);
    NamedGame game(name);
    // Kept as typed, shown and printed on one line.
    QCOMPARE(game.stored, name);
    QCOMPARE(game.shown, QStringList{line});
    const std::optional<QString> printed = PdfText(game.PdfPath());
    QVERIFY2(printed.has_value(), "pdftotext could not read the printout");
    QVERIFY2(printed->startsWith(line + QStringLiteral(" punti: ")), qPrintable(*printed));
}

void TestLongNames::LongNamesNeverBlock_data() {
    QTest::addColumn<QString>("unit");
    QTest::newRow("words") << QStringLiteral("Niccolò ");
    QTest::newRow("no blanks") << QStringLiteral("W");
    QTest::newRow("combining marks") << QStringLiteral("\u0301");
    QTest::newRow("right-to-left") << QStringLiteral("مريم שירה ");
    QTest::newRow("emoji") << QStringLiteral("🧙‍♂️🍄");
    QTest::newRow("control characters") << QStringLiteral("A\u0001\n\tB\r\u2028");
}

void TestLongNames::LongNamesNeverBlock() {
    QFETCH(QString, unit);
    const QString name = Repeated(unit, 100000);
    NamedGame game(name);
    QCOMPARE(game.stored, name);
    // No label is given more than it could ever show.
    for (const QString& shown : game.shown) {
        QVERIFY(shown.size() <= 2000);
    }
    qInfo("slowest step %lld ms", game.slowestMs);
    QVERIFY2(game.slowestMs < kSlowestStepMs, qPrintable(QString::number(game.slowestMs)));
    // Every character reaches the printout; with no blanks to break at, it
    // runs on over many printed lines.
    if (unit == QLatin1String("W")) {
        const std::optional<QString> printed = PdfText(game.PdfPath());
        QVERIFY(printed.has_value());
        QCOMPARE(printed->count(u'W'), name.size());
    }
}

// Undo, the right-click menu and drops on a long name: Qt's line box, left to
// itself, empties the box at an undo, lays a long text out whole at an undo
// that brings it back or at a paste from its menu, and drops it at the start.
void TestLongNames::EditingALongNameNeitherBlocksNorLosesIt_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("expected");  // with L standing for the long name

    QTest::newRow("undo after a letter typed") << Edit([](QLineEdit*, const QString& name) {
        PasteByKey(name);
        ScreenDriver::Key(Qt::Key_X);
        ScreenDriver::Key(Qt::Key_Z, Qt::ControlModifier);
    }) << "Lx";
    QTest::newRow("undo and redo after rubbing it all out")
        << Edit([](QLineEdit*, const QString& name) {
               PasteByKey(name);
               ScreenDriver::Key(Qt::Key_A, Qt::ControlModifier);
               ScreenDriver::Key(Qt::Key_Delete);
               ScreenDriver::Key(Qt::Key_Z, Qt::ControlModifier);
               ScreenDriver::Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
           })
        << "";
    QTest::newRow("paste from the menu") << Edit([](QLineEdit* box, const QString& name) {
        QGuiApplication::clipboard()->setText(name);
        ChooseFromMenu(box, QStringLiteral("&Paste"));
    }) << "L";
    QTest::newRow("copy from the menu, pasted again")
        << Edit([](QLineEdit* box, const QString& name) {
               PasteByKey(name);
               box->selectAll();
               QGuiApplication::clipboard()->setText(QStringLiteral("Ada"));
               ChooseFromMenu(box, QStringLiteral("&Copy"));
               box->end(false);
               ScreenDriver::Key(Qt::Key_V, Qt::ControlModifier);
           })
        << "LL";
    QTest::newRow("dropped into a short name") << Edit([](QLineEdit* box, const QString& name) {
        box->setText(QStringLiteral("AdaBea"));
        DropAt(box, 3, name);
    }) << "AdaLBea";
}

void TestLongNames::EditingALongNameNeitherBlocksNorLosesIt() {
    QFETCH(Edit, edit);
    QFETCH(QString, expected);
    // A run of combining marks, as long as the slowest seen to paste.
    const QString name = Repeated(QStringLiteral("\u0301"), 300000);
    NameScreenAtHand screen;
    QVERIFY(screen.box != nullptr);
    screen.Step([&] { edit(screen.box, name); });
    QCOMPARE(screen.box->text(), QString(expected).replace(u'L', name));
    qInfo("slowest step %lld ms", screen.slowestMs);
    QVERIFY2(screen.slowestMs < kSlowestStepMs, qPrintable(QString::number(screen.slowestMs)));
}

ZUBBO_WIDGET_TEST_MAIN(TestLongNames)
#include "test_long_names.moc"
