// How long each step of a game takes with a very long name: pasting it into the name box, one
// more key typed after it, every screen that shows it, and printing it (into a PDF file). Each
// step is timed from the input until the screens have painted; the slowest step of each name is
// what a child would feel as the game freezing.
//
//   bench_long_names [LENGTH...]    (default 100000 1000000; offscreen unless QT_QPA_PLATFORM is
//   set)
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchApp.h"
#include "ScreenDriver.h"

namespace {

struct NameKind {
    const char* name;
    QString unit;  // repeated up to the length
};

QString Repeated(const QString& unit, int length) {
    QString text;
    text.reserve(length + unit.size());
    while (text.size() < length) {
        text += unit;
    }
    text.truncate(length);
    if (text.size() > 0 && text.back().isHighSurrogate()) {
        text.back() = u'x';
    }
    return text;
}

struct Step {
    QString what;
    qint64 nanoseconds = 0;
};

class Timer {
public:
    template <class Input>
    void Time(const QString& what, Input input) {
        QElapsedTimer timer;
        timer.start();
        input();
        ScreenDriver::Settle();
        steps_.push_back({what, timer.nsecsElapsed()});
    }
    const std::vector<Step>& Steps() const { return steps_; }

private:
    std::vector<Step> steps_;
};

const QString kJobCompleted = QStringLiteral("print job completed");

// One forest game with the name, every step timed. False if the game went astray.
bool PlayWithName(const QString& name, Timer& timer) {
    QTemporaryDir printDir;
    Game game(std::make_unique<ScorePrinter>(printDir.filePath(QStringLiteral("out.pdf"))));
    game.Start();
    ScreenDriver::Settle();
    ScreenDriver driver(game);
    timer.Time("picture", [] { ScreenDriver::Click(ScreenId::Title, "Image1"); });
    QGuiApplication::clipboard()->setText(name);
    timer.Time("paste", [] { ScreenDriver::Key(Qt::Key_V, Qt::ControlModifier); });
    timer.Time("one more key", [] { ScreenDriver::Type(QStringLiteral("!")); });
    timer.Time("Enter -> invitation", [] { ScreenDriver::Key(Qt::Key_Return); });
    if (game.Record().Text(GameField::NameOrAttempt) != name + QLatin1Char('!')) {
        return false;
    }
    timer.Time("Si -> topic", [] { ScreenDriver::Click(ScreenId::Invitation, "CommandButton1"); });
    timer.Time("Il bosco -> question",
               [] { ScreenDriver::Click(ScreenId::Topic, "CommandButton2"); });
    for (int asked = 0; driver.Top() == ScreenId::Question && asked < 30; ++asked) {
        const Answer kind = asked % 3 == 0 ? Answer::Good : Answer::Best;
        const QString label = QStringLiteral("Label%1").arg(driver.NumberOf(kind) + 1);
        timer.Time("answer -> outcome", [&] { ScreenDriver::Click(ScreenId::Question, label); });
        timer.Time("OK -> next", [&] { ScreenDriver::Click(driver.Top(), "CommandButton1"); });
    }
    if (driver.Top() != ScreenId::Final) {
        return false;
    }
    timer.Time("Stampa", [] { ScreenDriver::Click(ScreenId::Final, "CommandButton2"); });
    timer.Time("OK -> title", [] { ScreenDriver::Click(ScreenId::Final, "CommandButton1"); });
    timer.Time(kJobCompleted, [&] { game.Printer().Complete(); });
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    UseOffscreenUnlessTold();
    QApplication app(argc, argv);
    SetUpLikeTheGame();
    std::vector<int> lengths;
    for (int i = 1; i < argc; ++i) {
        lengths.push_back(std::atoi(argv[i]));
    }
    if (lengths.empty()) {
        lengths = {100000, 1000000};
    }
    const NameKind kinds[] = {
        {"words", QStringLiteral("Niccolò ")},
        {"no blanks", QStringLiteral("W")},
        {"combining marks", QString(QChar(0x0301))},
        {"right-to-left", QStringLiteral("مريم שירה ")},
        {"emoji", QStringLiteral("🧙‍♂️🍄")},
        {"control characters", QStringLiteral("A\u0001\n\tB\r\u2028")},
    };
    // The job is completed once the windows are gone, so it never holds up a
    // screen; it is shown apart.
    std::printf("%-20s %9s  %-22s %10s  %12s  %12s\n", "name", "length", "slowest screen step",
                "ms", "print end ms", "all steps ms");
    for (int length : lengths) {
        for (const NameKind& kind : kinds) {
            Timer timer;
            const bool played = PlayWithName(Repeated(kind.unit, length), timer);
            Step slowest;
            qint64 printEnd = 0;
            qint64 total = 0;
            for (const Step& step : timer.Steps()) {
                total += step.nanoseconds;
                if (step.what == kJobCompleted) {
                    printEnd = step.nanoseconds;
                } else if (step.nanoseconds > slowest.nanoseconds) {
                    slowest = step;
                }
            }
            std::printf("%-20s %9d  %-22s %10.1f  %12.1f  %12.1f%s\n", kind.name, length,
                        qPrintable(slowest.what), slowest.nanoseconds / 1e6, printEnd / 1e6,
                        total / 1e6, played ? "" : "  (the game went astray)");
            if (qEnvironmentVariableIsSet("ZUBBO_BENCH_STEPS")) {
                for (const Step& step : timer.Steps()) {
                    std::printf("    %-22s %10.1f\n", qPrintable(step.what),
                                step.nanoseconds / 1e6);
                }
            }
            std::fflush(stdout);
        }
    }
    return 0;
}
