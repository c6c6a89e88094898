#pragma once

#include <QByteArray>
#include <QPageSize>
#include <QString>
#include <chrono>

using PrintDeadline = std::chrono::steady_clock::time_point;

// Where the run's printout goes: the system's default printer, or a PDF file.
// Used on the print thread only; every call gives up by its deadline.
class PrintDestination {
public:
    virtual ~PrintDestination() = default;

    // Whether lines added now will be printed. Empty if so, with the page
    // size to lay them out on in page; otherwise why not, in a few words.
    virtual QString Check(PrintDeadline deadline, QPageSize& page) = 0;

    // Hands the finished printout (a PDF) over. Empty if done, otherwise why not.
    virtual QString Deliver(const QByteArray& pdf, PrintDeadline deadline) = 0;
};

// A PDF file instead of a printer, so that the layout can be checked.
class PdfFileDestination : public PrintDestination {
public:
    explicit PdfFileDestination(const QString& path) : path_(path) {}

    QString Check(PrintDeadline deadline, QPageSize& page) override;
    QString Deliver(const QByteArray& pdf, PrintDeadline deadline) override;

private:
    QString path_;
};
