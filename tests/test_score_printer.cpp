#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "CupsDestination.h"
#include "ScorePrinter.h"
#include "ThreadsLeftBehind.h"

// The printing cases that need a print server run under
// tests/print/private-cups.sh, which names its folder and its default printer
// in PRIVATE_CUPS_DIR and PRIVATE_CUPS_PRINTER. Run by hand without it, they
// are skipped rather than sent to a real printer. The cases of a print server
// that fails start a server of their own for each case.

namespace {

constexpr int kToolMilliseconds = 60000;
// Far above what near-linear wrapping needs, far below what quadratic wrapping
// of a 100,000-character line would take.
constexpr qint64 kPrintMilliseconds = 10000;

std::optional<QString> RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(kToolMilliseconds) ||
        process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning().noquote() << program << arguments << process.readAllStandardError();
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct PdfWord {
    int page = 0;
    QRectF box;
    QString text;
};

// A PDF as pdftotext reads it back: the page sizes and every word with its box.
struct PdfContent {
    QList<QSizeF> pages;
    QList<PdfWord> words;
};

std::optional<PdfContent> ReadPdf(const QString& path) {
    const std::optional<QString> html =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!html) {
        return std::nullopt;
    }
    static const QRegularExpression element(QString::fromLatin1(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|)re"
        R"re(<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">(.*?)</word>)re"));
    PdfContent content;
    for (const QRegularExpressionMatch& m : element.globalMatch(*html)) {
        if (m.capturedLength(1) > 0) {
            content.pages.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
            continue;
        }
        QString text = m.captured(7);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const QPointF topLeft(m.captured(3).toDouble(), m.captured(4).toDouble());
        const QPointF bottomRight(m.captured(5).toDouble(), m.captured(6).toDouble());
        content.words.append({int(content.pages.size()) - 1, QRectF(topLeft, bottomRight), text});
    }
    return content;
}

// Text compared without blanks and with ligatures such as "fi" taken apart,
// since neither says anything about what was printed.
QString Squeezed(const QString& text) {
    QString squeezed;
    for (const QChar c : text.normalized(QString::NormalizationForm_KC)) {
        if (!c.isSpace() && c.category() != QChar::Other_Format) {
            squeezed.append(c);
        }
    }
    return squeezed;
}

QString ReadableText(const PdfContent& content) {
    QString text;
    for (const PdfWord& word : content.words) {
        text += word.text;
    }
    return Squeezed(text);
}

// Whether the fragments stand in text one after the other; if not, which is missing.
bool ContainsInOrder(const QString& text, const QStringList& fragments, QString* missing) {
    qsizetype from = 0;
    for (const QString& fragment : fragments) {
        const QString wanted = Squeezed(fragment);
        const qsizetype at = text.indexOf(wanted, from);
        if (at < 0) {
            *missing = fragment.left(80);
            return false;
        }
        from = at + wanted.size();
    }
    return true;
}

// Rows of text per page: a word whose middle lies below the row above starts
// a new row, so that glyphs from a fallback font stay on their row.
QList<int> RowsPerPage(const PdfContent& content) {
    QList<int> rows(content.pages.size(), 0);
    int page = -1;
    QRectF row;
    for (const PdfWord& word : content.words) {
        if (word.page != page || word.box.center().y() > row.bottom()) {
            ++rows[word.page];
            page = word.page;
            row = word.box;
        }
    }
    return rows;
}

QString CupsDir() {
    return qEnvironmentVariable("PRIVATE_CUPS_DIR");
}

QString CupsPrinter() {
    return qEnvironmentVariable("PRIVATE_CUPS_PRINTER");
}

// Every job the private server has seen, finished or not.
std::optional<QStringList> AllJobs() {
    const std::optional<QString> jobs =
        RunTool(QStringLiteral("lpstat"),
                {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")});
    if (!jobs) {
        return std::nullopt;
    }
    return jobs->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A print server of the test's own, for one case: started with a PDF printer
// as the default printer, told to fail, and stopped again at the end.
class OwnServer {
public:
    OwnServer() {
        const std::optional<QString> exports =
            RunTool(QStringLiteral(PRIVATE_CUPS_SCRIPT), {QStringLiteral("start"), dir_.path()});
        static const QRegularExpression server(QStringLiteral("^export CUPS_SERVER=(\\S+)$"),
                                               QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = server.match(exports.value_or(QString()));
        if (match.hasMatch()) {
            // Each printer's thread reads the server from the environment afresh.
            qputenv("CUPS_SERVER", match.captured(1).toUtf8());
            started_ = true;
        }
    }
    ~OwnServer() {
        RunTool(QStringLiteral(PRIVATE_CUPS_SCRIPT), {QStringLiteral("stop"), dir_.path()});
        qunsetenv("CUPS_SERVER");
    }

    bool Started() const { return started_; }
    QString Dir() const { return dir_.path(); }

    bool Control(const QString& what) {
        if (what == QLatin1String("reject")) {
            return RunTool(QStringLiteral("cupsreject"), {QStringLiteral("PDF")}).has_value();
        }
        return RunTool(QStringLiteral(PRIVATE_CUPS_SCRIPT), {what, dir_.path()}).has_value();
    }

private:
    QTemporaryDir dir_;
    bool started_ = false;
};

qint64 Milliseconds(std::chrono::seconds seconds) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(seconds).count();
}

// Presses with a name of 100,000 characters, in a run of many games.
constexpr int kLongPresses = 10;

// Far more than a queue of lines takes, far less than any wait for the server.
constexpr qint64 kAtOnceMilliseconds = 100;
// What a bounded wait may take beyond its bound on a loaded machine.
constexpr qint64 kLateMilliseconds = 1500;

}  // namespace

class TestScorePrinter : public QObject {
    Q_OBJECT

private slots:
    void PrintsIntoPdfFile_data();
    void PrintsIntoPdfFile();
    void UnwritablePdfFileIsRefused();
    void LayingOutHasNoBound();
    void CupsJobCollectsEveryLine();
    void NoDefaultPrinter();
    void FailingServer_data();
    void FailingServer();
    void UnloadableCupsLibrary_data();
    void UnloadableCupsLibrary();

private:
    QTemporaryDir dir_;
};

void TestScorePrinter::PrintsIntoPdfFile_data() {
    QTest::addColumn<QStringList>("lines");
    // What must be read back from the file, in this order.
    QTest::addColumn<QStringList>("readable");
    QTest::addColumn<bool>("wraps");
    QTest::addColumn<bool>("manyPages");

    const QStringList scores{QStringLiteral("Niccolò punti: 37"),
                             QStringLiteral("Zubbo lo gnomo punti:20")};
    QTest::newRow("score lines") << scores << scores << false << false;

    QStringList words;
    for (int i = 0; i < 400; ++i) {
        words << QStringLiteral("parola%1").arg(i);
    }
    const QStringList wide{words.join(QLatin1Char(' ')), QStringLiteral("fine")};
    QTest::newRow("line wider than the page") << wide << wide << true << false;

    const QStringList longWord{QStringLiteral("0123456789").repeated(300), QStringLiteral("fine")};
    QTest::newRow("word wider than the page") << longWord << longWord << true << false;

    QStringList many;
    for (int i = 0; i < 300; ++i) {
        many << QStringLiteral("riga %1").arg(i);
    }
    QTest::newRow("more lines than a page holds") << many << many << false << true;

    const QStringList hugeName{QStringLiteral("Niccolò").repeated(100000 / 7 + 1).left(100000) +
                                   QStringLiteral(" punti: 37"),
                               scores[1]};
    QTest::newRow("100,000-character name") << hugeName << hugeName << true << true;

    // Emoji may have no font to show them, and right-to-left text is read back
    // in page order, so only the rest is compared; a form feed, an escape or a
    // newline inside a name must not start a page or a line of its own.
    const QStringList unusual{QStringLiteral("Zoë 🦔🌲 punti: 7"),
                              QStringLiteral("שלום punti: 5"),
                              QStringLiteral("Ugo\x01\x1b[2J\f\r\n\t punti: 8"), scores[1]};
    QTest::newRow("emoji, right-to-left, control characters")
        << unusual
        << QStringList{QStringLiteral("Zoë"),
                       QStringLiteral("punti: 7"),
                       QStringLiteral("punti: 5"),
                       QStringLiteral("Ugo"),
                       QStringLiteral("[2J"),
                       QStringLiteral("punti: 8"),
                       scores[1]}
        << false << false;
}

void TestScorePrinter::PrintsIntoPdfFile() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, readable);
    QFETCH(bool, wraps);
    QFETCH(bool, manyPages);

    const QString path = dir_.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".pdf");
    QElapsedTimer timer;
    timer.start();
    {
        ScorePrinter printer(path);
        QSignalSpy refused(&printer, &ScorePrinter::LinesRefused);
        printer.PrintLines(lines);
        QVERIFY(timer.elapsed() < kAtOnceMilliseconds);
        // The end of the run completes the job, as when the program ends.
        QVERIFY(printer.Complete());
        QVERIFY(printer.IsJobOpen());
        QCoreApplication::processEvents();
        QCOMPARE(refused.count(), 0);
    }
    QVERIFY2(timer.elapsed() < kPrintMilliseconds, qPrintable(QString::number(timer.elapsed())));

    const std::optional<PdfContent> pdf = ReadPdf(path);
    QVERIFY(pdf);
    QString missing;
    QVERIFY2(ContainsInOrder(ReadableText(*pdf), readable, &missing), qPrintable(missing));

    for (const PdfWord& word : pdf->words) {
        const QRectF page(QPointF(0, 0), pdf->pages[word.page]);
        QVERIFY2(page.contains(word.box),
                 qPrintable(QStringLiteral("%1 off page %2").arg(word.text).arg(word.page + 1)));
    }

    const QList<int> rows = RowsPerPage(*pdf);
    int allRows = 0;
    for (const int pageRows : rows) {
        allRows += pageRows;
    }
    if (wraps) {
        QVERIFY2(allRows > lines.size(), qPrintable(QString::number(allRows)));
    } else {
        QCOMPARE(allRows, lines.size());
    }
    if (manyPages) {
        QVERIFY(rows.size() > 1);
        // A new page only when the page before is full.
        for (int page = 1; page + 1 < rows.size(); ++page) {
            QCOMPARE(rows[page], rows[0]);
        }
        QVERIFY(rows.last() <= rows[0]);
    } else {
        QCOMPARE(rows.size(), 1);
    }
}

void TestScorePrinter::UnwritablePdfFileIsRefused() {
    const QString path = dir_.filePath(QStringLiteral("no such folder/punti.pdf"));
    ScorePrinter printer(path);
    QSignalSpy refused(&printer, &ScorePrinter::LinesRefused);
    printer.PrintLines({QStringLiteral("Niccolò punti: 37")});
    printer.PrintLines({QStringLiteral("Niccolò punti: 52")});
    // One answer for each press.
    QTRY_COMPARE(refused.count(), 2);
    QVERIFY(refused.first().first().toString().contains(QStringLiteral("no such folder")));
    QVERIFY(!printer.IsJobOpen());
    // Nothing to hand over is no failure.
    QVERIFY(printer.Complete());
    QVERIFY(!QFile::exists(path));
}

// The end's bound is for the print server alone: however long the printout
// takes to lay out, every press that was taken is printed. Here the bound is
// nothing at all, so that laying out outlasts it on any machine, as several
// presses with a name of 100,000 characters outlast kEndTime on a machine with
// many fonts or a heavy load.
void TestScorePrinter::LayingOutHasNoBound() {
    const QString path = dir_.filePath(QStringLiteral("long layout.pdf"));
    const QString name = QStringLiteral("Niccolò ").repeated(100000 / 8);
    QStringList scores;
    QElapsedTimer timer;
    {
        ScorePrinter printer(path, std::chrono::milliseconds(0));
        for (int press = 1; press <= kLongPresses; ++press) {
            const QStringList lines{name + QStringLiteral(" punti: %1").arg(press),
                                    QStringLiteral("Zubbo lo gnomo punti:%1").arg(press)};
            printer.PrintLines(lines);
            scores << QStringLiteral("punti: %1").arg(press) << lines[1];
        }
        timer.start();
        QVERIFY(printer.Complete());
        qInfo("the end took %lld ms", timer.elapsed());
    }
    const std::optional<QString> text =
        RunTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY(text);
    QString missing;
    QVERIFY2(ContainsInOrder(Squeezed(*text), scores, &missing), qPrintable(missing));
}

void TestScorePrinter::CupsJobCollectsEveryLine() {
    if (CupsDir().isEmpty() || CupsPrinter().isEmpty()) {
        QSKIP("needs a private print server with a printer (tests/print/private-cups.sh run)");
    }
    const QStringList firstPress{QStringLiteral("Niccolò punti: 37"),
                                 QStringLiteral("Zubbo lo gnomo punti:20")};
    const QStringList laterPress{QStringLiteral("Niccolò punti: 52"),
                                 QStringLiteral("Zubbo lo gnomo punti:45")};

    ScorePrinter printer;
    QSignalSpy refused(&printer, &ScorePrinter::LinesRefused);
    printer.PrintLines(firstPress);
    QTRY_VERIFY(printer.IsJobOpen());
    // The job stays open, collecting lines, until it is completed.
    std::optional<QStringList> jobs = AllJobs();
    QVERIFY(jobs);
    QCOMPARE(jobs->size(), 0);

    printer.PrintLines(laterPress);
    QVERIFY(printer.Complete());
    QVERIFY(printer.Complete());
    // Lines after the end of the run go nowhere.
    QTest::ignoreMessage(QtWarningMsg, "ScorePrinter: lines after the end of the run are dropped");
    printer.PrintLines(firstPress);
    QCoreApplication::processEvents();
    QCOMPARE(refused.count(), 0);

    // The PDF appears before it is complete: wait until the queue is empty.
    QVERIFY(RunTool(QStringLiteral(PRIVATE_CUPS_SCRIPT), {QStringLiteral("wait"), CupsDir()}));
    jobs = AllJobs();
    QVERIFY(jobs);
    QCOMPARE(jobs->size(), 1);
    QVERIFY2(jobs->first().startsWith(CupsPrinter() + QLatin1Char('-')), qPrintable(jobs->first()));

    const QDir out(CupsDir() + QStringLiteral("/pdf"));
    const QStringList files = out.entryList({QStringLiteral("*.pdf")}, QDir::Files);
    QCOMPARE(files.size(), 1);
    const std::optional<PdfContent> pdf = ReadPdf(out.filePath(files.first()));
    QVERIFY(pdf);
    QCOMPARE(pdf->pages.size(), 1);
    QString missing;
    QVERIFY2(ContainsInOrder(ReadableText(*pdf), firstPress + laterPress, &missing),
             qPrintable(missing));
    QCOMPARE(RowsPerPage(*pdf), QList<int>{4});
}

void TestScorePrinter::NoDefaultPrinter() {
    if (CupsDir().isEmpty() || !CupsPrinter().isEmpty()) {
        QSKIP("needs a private print server without printers (private-cups.sh run --no-printer)");
    }
    ScorePrinter printer;
    QSignalSpy refused(&printer, &ScorePrinter::LinesRefused);
    for (int press = 1; press <= 2; ++press) {
        printer.PrintLines(
            {QStringLiteral("Niccolò punti: 37"), QStringLiteral("Zubbo lo gnomo punti:20")});
    }
    QTRY_COMPARE(refused.count(), 2);
    for (const QList<QVariant>& reason : refused) {
        QVERIFY(reason.first().toString().startsWith(QStringLiteral("no default printer")));
    }
    QVERIFY(!printer.IsJobOpen());
    QVERIFY(printer.Complete());
    const std::optional<QStringList> jobs = AllJobs();
    QVERIFY(jobs);
    QCOMPARE(jobs->size(), 0);
}

void TestScorePrinter::FailingServer_data() {
    // What befalls the server before the press and before the end of the run:
    // "reject" (cupsreject), "pause" (frozen: takes connections, answers
    // nothing), "slow" (frozen, and back half a second later), "kill", or
    // nothing.
    QTest::addColumn<QString>("beforePress");
    QTest::addColumn<QString>("beforeEnd");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("handedOver");

    QTest::newRow("healthy") << ""
                             << "" << false << true;
    QTest::newRow("rejecting before the press") << "reject"
                                                << "" << true << true;
    QTest::newRow("hung before the press") << "pause"
                                           << "" << true << true;
    QTest::newRow("rejecting before the end") << ""
                                              << "reject" << false << false;
    QTest::newRow("slow before the end") << ""
                                         << "slow" << false << true;
    QTest::newRow("hung before the end") << ""
                                         << "pause" << false << false;
    QTest::newRow("killed before the end") << ""
                                           << "kill" << false << false;
}

void TestScorePrinter::FailingServer() {
    QFETCH(QString, beforePress);
    QFETCH(QString, beforeEnd);
    QFETCH(bool, refused);
    QFETCH(bool, handedOver);
    if (!CupsDir().isEmpty()) {
        QSKIP("starts print servers of its own: not under private-cups.sh run");
    }
    OwnServer server;
    QVERIFY(server.Started());
    QVERIFY(beforePress.isEmpty() || server.Control(beforePress));

    ScorePrinter printer;
    QSignalSpy refusals(&printer, &ScorePrinter::LinesRefused);
    QElapsedTimer timer;
    timer.start();
    printer.PrintLines(
        {QStringLiteral("Ada punti: 37"), QStringLiteral("Zubbo lo gnomo punti:20")});
    QVERIFY(timer.elapsed() < kAtOnceMilliseconds);
    // The answer comes within the bound, whatever the server does.
    const qint64 answerBound = Milliseconds(ScorePrinter::kAnswerTime) + kLateMilliseconds;
    if (refused) {
        QTRY_COMPARE_WITH_TIMEOUT(refusals.count(), 1, int(answerBound));
        QVERIFY(!printer.IsJobOpen());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(printer.IsJobOpen(), int(answerBound));
        QCOMPARE(refusals.count(), 0);
    }

    if (beforeEnd == QLatin1String("slow")) {
        // A server that answers late, well within the end's bound, still gets the job.
        QVERIFY(server.Control(QStringLiteral("pause")));
        QVERIFY(QProcess::startDetached(
            QStringLiteral("sh"),
            {QStringLiteral("-c"), QStringLiteral("sleep 0.5; exec \"$0\" resume \"$1\""),
             QStringLiteral(PRIVATE_CUPS_SCRIPT), server.Dir()}));
    } else {
        QVERIFY(beforeEnd.isEmpty() || server.Control(beforeEnd));
    }
    timer.restart();
    QCOMPARE(printer.Complete(), handedOver);
    const qint64 endBound = Milliseconds(ScorePrinter::kEndTime) + kLateMilliseconds;
    QVERIFY2(timer.elapsed() < endBound, qPrintable(QString::number(timer.elapsed())));

    if (beforePress == QLatin1String("pause") || beforeEnd == QLatin1String("pause")) {
        QVERIFY(server.Control(QStringLiteral("resume")));
    }
    if (refused) {
        // The refused lines made no job.
        const std::optional<QStringList> jobs = AllJobs();
        QVERIFY(jobs);
        QCOMPARE(jobs->size(), 0);
    } else if (handedOver) {
        QVERIFY(
            RunTool(QStringLiteral(PRIVATE_CUPS_SCRIPT), {QStringLiteral("wait"), server.Dir()}));
        const QStringList pdfs =
            QDir(server.Dir() + QStringLiteral("/pdf")).entryList({QStringLiteral("*.pdf")});
        QCOMPARE(pdfs.size(), 1);
    }
}

void TestScorePrinter::UnloadableCupsLibrary_data() {
    QTest::addColumn<QString>("libraryFile");
    QTest::newRow("missing") << QStringLiteral("libzubbo-no-such-cups.so.2");
    QTest::newRow("without the CUPS calls") << QStringLiteral("libm.so.6");
}

// Without the CUPS library there is no printer: every check says so, again
// at each press, and the end of the run hands nothing over.
void TestScorePrinter::UnloadableCupsLibrary() {
    QFETCH(QString, libraryFile);
    CupsDestination destination(libraryFile);
    const PrintDeadline deadline = std::chrono::steady_clock::now() + ScorePrinter::kAnswerTime;
    for (int press = 1; press <= 2; ++press) {
        QPageSize page;
        const QString problem = destination.Check(deadline, page);
        QVERIFY2(problem.startsWith(QStringLiteral("no CUPS library: ")), qPrintable(problem));
    }
    QVERIFY(!destination.Deliver(QByteArrayLiteral("%PDF-1.4"), deadline).isEmpty());
}

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    TestScorePrinter test;
    const int status = QTest::qExec(&test, argc, argv);
    if (AnyThreadLeftBehind()) {
        // A print thread left in a call to a print server that outlasted every
        // bound must not wake into the teardown of the libraries it uses.
        std::fflush(stdout);
        std::_Exit(status);
    }
    return status;
}

#include "test_score_printer.moc"
