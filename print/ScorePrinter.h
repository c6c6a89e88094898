#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

class QPainter;
class QPrinter;

// The run's print job. Every line printed during a run goes, in order, into one
// job on the system's default printer: the first line opens the job, later
// lines follow below it, and the job is completed by Finish(), at the latest
// when the printer object is destroyed at the end of the program. Nothing is
// asked of the user and nothing about the page is chosen here: the printer's
// default page layout and a plain default font apply. A line wider than the
// page continues on the next line, and a full page continues on a new one.
//
// Needs a QGuiApplication for its whole life: destroy it before the
// application object. Failures are returned, never thrown, so that the caller
// can tell the player and the game can go on.
class ScorePrinter {
public:
    // The system's default printer. Nothing is contacted before the first line.
    ScorePrinter();
    // A PDF file instead of a printer, so that the layout can be checked.
    explicit ScorePrinter(const QString& pdfPath);
    ~ScorePrinter();

    ScorePrinter(const ScorePrinter&) = delete;
    ScorePrinter& operator=(const ScorePrinter&) = delete;

    // Prints one line below the lines already printed, opening the job first if
    // none is open. False, with LastError() set, if there is no default
    // printer or the job cannot be opened or has failed; a job that could not
    // be opened is tried again at the next line.
    bool PrintLine(const QString& line);

    // Prints the lines in order; stops at the first that fails.
    bool PrintLines(const QStringList& lines);

    // Completes the job and hands it to the printer; a later line opens a new
    // job. Does nothing when no job is open. False if completing failed.
    bool Finish();

    bool IsJobOpen() const;

    // Why the last failure happened, for logs and tests (not for the player);
    // emptied when a line prints or a job is completed.
    QString LastError() const { return lastError_; }

private:
    bool OpenJob();
    bool Fail(const QString& reason);
    bool MakeRoomFor(qreal height);

    QString pdfPath_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    // Where the next line starts on the current page, in device pixels.
    qreal y_ = 0;
    QString lastError_;
};
