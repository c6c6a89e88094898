#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <thread>

class PrintDestination;

// The run's print job. Every line printed during a run goes, in order, into
// one job on the system's default printer, which is handed to the printer
// when the run ends. Nothing is asked of the user, and nothing reaches the
// print server's queue before the end.
//
// The print system is talked to on a thread of its own, so that a print
// server that is slow, hung or gone never holds up the screens: PrintLines()
// returns at once, and the end of the run waits for the print server for a
// bounded time only. Lines that the print system says it will not print are
// dropped and reported by LinesRefused().
//
// The same thread lays each press's lines out as soon as the server has said
// it will print them, and no bound counts that time: the printout is the
// program's own work, which always ends, and giving it up would lose the
// lines for nothing. Its time grows with the length of the text alone; a
// name of 100,000 characters takes from a tenth of a second (plain words) to
// twenty seconds (colour emoji, whose bitmaps FreeType decodes at every use)
// on a busy machine. The thread is left behind only in a call to the print
// server that outlasts every bound, and it then touches nothing of Qt's again.
//
// Lives on the GUI thread and needs a QGuiApplication for its whole life:
// destroy it before the application object.
class ScorePrinter : public QObject {
    Q_OBJECT

public:
    // How long a press waits for the print server to say whether it will
    // print: a local or networked server answers in milliseconds, so one that
    // has not answered in this time is taken for one that does not answer.
    static constexpr std::chrono::seconds kAnswerTime{5};
    // How long the end of the run waits for the print server, in all, to take
    // the job (and to answer about lines still unchecked): time spent laying
    // out the printout is not counted. A healthy server takes it in
    // milliseconds; a desktop that logs out or shuts down grants its programs
    // some seconds before it kills them, and a player who closed the game
    // expects it gone.
    static constexpr std::chrono::seconds kEndTime{5};

    // The system's default printer. Nothing is contacted before the first line.
    ScorePrinter();
    // A PDF file instead of a printer, so that the layout can be checked.
    explicit ScorePrinter(const QString& pdfPath);
    // The same with endTime in place of kEndTime, for tests.
    ScorePrinter(const QString& pdfPath, std::chrono::milliseconds endTime);
    // Completes the job (Complete()).
    ~ScorePrinter() override;

    ScorePrinter(const ScorePrinter&) = delete;
    ScorePrinter& operator=(const ScorePrinter&) = delete;

    // Adds lines below the lines already printed; returns at once. The lines
    // are checked against the print system in the order they came; if it
    // will not print them, they are dropped and LinesRefused() follows.
    // Ignored once the job is completed.
    void PrintLines(const QStringList& lines);

    // Whether some lines have been taken for the job.
    // For tests.
    bool IsJobOpen() const;

    // The end of the run: hands the job, if there is one, to the printer.
    // Waits for lines still being laid out, and for the print server at most
    // kEndTime in all (checking lines still unchecked, then taking the job).
    // True if the job was handed over or there was nothing to print;
    // otherwise the reason is logged. Runs once; later calls return the
    // first answer. Also runs when the program ends by exit() without coming
    // back to main(), as Qt does when the connection to the display breaks.
    bool Complete();

signals:
    // The lines of one call of PrintLines will not be printed; reason is for
    // logs and tests, not for the player.
    void LinesRefused(const QString& reason);

private:
    struct Shared;

    ScorePrinter(std::unique_ptr<PrintDestination> destination, std::chrono::milliseconds endTime);

    std::shared_ptr<Shared> shared_;
    std::thread thread_;
    bool completed_ = false;
    bool handedOver_ = false;
};
