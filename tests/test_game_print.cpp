#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>

#include "ButtonLook.h"
#include "ScreenDriver.h"
#include "WidgetTestMain.h"

// Printing from the final screen on a print server of the test's own, set up by
// print/private-cups.sh: with a PDF printer as the default printer, or with no
// printer at all; the printer may be told to reject jobs, or the server to
// freeze, and the server may want a login to take a job.

namespace {

bool RunTool(const QString& program, const QStringList& arguments, QString* output = nullptr) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning() << program << arguments << process.readAllStandardError();
        return false;
    }
    if (output != nullptr) {
        *output = QString::fromUtf8(process.readAllStandardOutput());
    }
    return true;
}

// A game on the forest topic, played to the final screen with the same kind of
// answer to every question.
void PlayToFinal(ScreenDriver& driver, const QString& name, bool best) {
    QVERIFY(ScreenDriver::Click(ScreenId::Title, "Image1"));
    ScreenDriver::Type(name);
    ScreenDriver::Key(Qt::Key_Return);
    QVERIFY(ScreenDriver::Click(ScreenId::Invitation, "CommandButton1"));
    QVERIFY(ScreenDriver::Click(ScreenId::Topic, "CommandButton2"));
    while (driver.Top() == ScreenId::Question) {
        const GameField key = best ? GameField::BestAnswer : GameField::GoodAnswer;
        const int number = driver.Record().ReadNumber(key);
        QVERIFY(ScreenDriver::Click(ScreenId::Question, QStringLiteral("Label%1").arg(number + 1)));
        QVERIFY(ScreenDriver::Click(driver.Top(), "CommandButton1"));
    }
    QCOMPARE(driver.Top(), ScreenId::Final);
}

QMessageBox* PrintProblem() {
    QWidget* final = ScreenDriver::Window(ScreenId::Final);
    return final == nullptr ? nullptr : final->findChild<QMessageBox*>("PrintProblem");
}

}  // namespace

class TestGamePrint : public QObject {
    Q_OBJECT

private slots:
    void OneJobCollectsEveryPress();
    void NoPrinterTellsTheChildAndPlayGoesOn();
    void RefusedPressTellsTheChild_data();
    void RefusedPressTellsTheChild();
};

void TestGamePrint::OneJobCollectsEveryPress() {
    const QString cupsDir = qEnvironmentVariable("PRIVATE_CUPS_DIR");
    if (cupsDir.isEmpty()) {
        QSKIP("needs the private print server (print/private-cups.sh run -- ...)");
    }
    {
        // The real thing: the game prints on the system's default printer.
        auto game = std::make_unique<Game>(std::make_unique<ScorePrinter>());
        game->Start();
        ScreenDriver::Settle();
        ScreenDriver driver(*game);

        PlayToFinal(driver, "Niccolò", true);
        QVERIFY(ScreenDriver::Click(ScreenId::Final, "CommandButton2"));
        QVERIFY(ScreenDriver::Click(ScreenId::Final, "CommandButton1"));
        PlayToFinal(driver, "Zoè", false);
        QVERIFY(ScreenDriver::Click(ScreenId::Final, "CommandButton2"));
        QCOMPARE(PrintProblem(), nullptr);
        // Nothing leaves for the printer while the program runs.
        QString queue;
        QVERIFY(RunTool("lpstat", {"-W", "all", "-o"}, &queue));
        QCOMPARE(queue.trimmed(), QString());
        QVERIFY(ScreenDriver::Click(ScreenId::Final, "CommandButton1"));
        QVERIFY(ScreenDriver::Click(ScreenId::Title, "CommandButton1"));  // fine gioco
        QVERIFY(game->Flow().HasEnded());
    }
    QVERIFY(RunTool(QStringLiteral(PRIVATE_CUPS_SCRIPT), {"wait", cupsDir}));
    const QStringList pdfs = QDir(cupsDir + "/pdf").entryList({"*.pdf"}, QDir::Files, QDir::Name);
    QCOMPARE(pdfs.size(), 1);
    QString text;
    QVERIFY(RunTool("pdftotext", {"-layout", cupsDir + "/pdf/" + pdfs.first(), "-"}, &text));
    QStringList lines;
    for (const QString& line : text.split(u'\n')) {
        if (!line.trimmed().isEmpty()) {
            lines << line.trimmed();
        }
    }
    QCOMPARE(lines, QStringList({"Niccolò punti: 120", "Zubbo lo gnomo punti:0", "Zoè punti: 60",
                                 "Zubbo lo gnomo punti:120"}));
}

void TestGamePrint::NoPrinterTellsTheChildAndPlayGoesOn() {
    auto game = std::make_unique<Game>(std::make_unique<ScorePrinter>());
    game->Start();
    ScreenDriver::Settle();
    ScreenDriver driver(*game);
    PlayToFinal(driver, "Ada", true);

    for (int press = 0; press < 2; ++press) {
        QVERIFY(ScreenDriver::Click(ScreenId::Final, "CommandButton2"));
        // The answer comes from the print thread a moment after the press.
        QTRY_VERIFY(PrintProblem() != nullptr);
        QMessageBox* message = PrintProblem();
        QVERIFY(message->isVisible());
        QVERIFY(message->text().contains("stampante"));
        QCOMPARE(driver.Record().Text(GameField::PlayerScore), " 120");
        // Its button is a classic one like the game's, in the message's own colour.
        auto* ok = qobject_cast<QPushButton*>(message->button(QMessageBox::Ok));
        QVERIFY(ok != nullptr);
        VerifyButtonLook(ok, message->palette().color(QPalette::Window), false);
        ScreenDriver::Click(ok);
        QCOMPARE(PrintProblem(), nullptr);
        QCOMPARE(driver.Top(), ScreenId::Final);
    }
    QVERIFY(ScreenDriver::Click(ScreenId::Final, "CommandButton1"));
    QCOMPARE(driver.Open(), QList<ScreenId>{ScreenId::Title});
    QCOMPARE(driver.Record().Text(GameField::PlayerScore), QString());
}

void TestGamePrint::RefusedPressTellsTheChild_data() {
    // What the test does to the print server before "Stampa", and what undoes
    // it; and whether the server must be one that wants a login
    // (private-cups.sh run --login-required), which needs no fault of its own.
    QTest::addColumn<QStringList>("fault");
    QTest::addColumn<QStringList>("repair");
    QTest::addColumn<bool>("login");
    const QString script = QStringLiteral(PRIVATE_CUPS_SCRIPT);
    const QString dir = qEnvironmentVariable("PRIVATE_CUPS_DIR");
    QTest::newRow("printer rejects jobs")
        << QStringList{"cupsreject", "PDF"} << QStringList{"cupsaccept", "PDF"} << false;
    QTest::newRow("server hangs") << QStringList{script, "pause", dir}
                                  << QStringList{script, "resume", dir} << false;
    QTest::newRow("printer wants a login") << QStringList() << QStringList() << true;
}

void TestGamePrint::RefusedPressTellsTheChild() {
    QFETCH(QStringList, fault);
    QFETCH(QStringList, repair);
    QFETCH(bool, login);
    if (qEnvironmentVariable("PRIVATE_CUPS_DIR").isEmpty()) {
        QSKIP("needs the private print server (print/private-cups.sh run -- ...)");
    }
    if (login != (qEnvironmentVariable("PRIVATE_CUPS_LOGIN_REQUIRED") == QLatin1String("yes"))) {
        QSKIP(login ? "needs a print server that wants a login (--login-required)"
                    : "needs a print server that wants no login");
    }
    auto game = std::make_unique<Game>(std::make_unique<ScorePrinter>());
    game->Start();
    ScreenDriver::Settle();
    ScreenDriver driver(*game);
    PlayToFinal(driver, "Ada", true);

    QString jobsBefore;
    QVERIFY(RunTool("lpstat", {"-W", "all", "-o"}, &jobsBefore));
    QVERIFY(fault.isEmpty() || RunTool(fault.first(), fault.mid(1)));
    // Whatever the server does, the press is over at once and the screen
    // keeps answering while the print system is asked.
    QElapsedTimer timer;
    timer.start();
    QVERIFY(ScreenDriver::Click(ScreenId::Final, "CommandButton2"));
    // (A bound far below the print system's, with room for a loaded machine.)
    QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(ScreenDriver::Click(ScreenId::Final, "CommandButton2"));
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    const int bound = int(std::chrono::milliseconds(ScorePrinter::kAnswerTime).count()) + 2000;
    QTRY_VERIFY_WITH_TIMEOUT(PrintProblem() != nullptr, bound);
    QVERIFY(PrintProblem()->isVisible());
    // However many presses are refused, one message at a time.
    QCOMPARE(ScreenDriver::Window(ScreenId::Final)->findChildren<QMessageBox*>().size(), 1);
    ScreenDriver::Click(PrintProblem()->button(QMessageBox::Ok));
    QCOMPARE(PrintProblem(), nullptr);
    QCOMPARE(driver.Top(), ScreenId::Final);

    // The end of the run does not wait for the fault to go.
    timer.restart();
    game.reset();
    QVERIFY2(timer.elapsed() < bound, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(repair.isEmpty() || RunTool(repair.first(), repair.mid(1)));
    // Refused lines are not printed later either.
    QString jobsAfter;
    QVERIFY(RunTool("lpstat", {"-W", "all", "-o"}, &jobsAfter));
    QCOMPARE(jobsAfter, jobsBefore);
}

ZUBBO_WIDGET_TEST_MAIN(TestGamePrint)
#include "test_game_print.moc"
