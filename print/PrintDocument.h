#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QPageSize>
#include <QString>
#include <memory>

class QPainter;
class QPdfWriter;

// The printout as a PDF in memory: each line goes below the lines before it,
// in a plain default font within a margin all round. A line wider than the
// page continues on the next line, and a full page continues on a new one.
// Nothing else is chosen here: no heading, no date, no page numbers.
//
// Works on any thread while a QGuiApplication exists; one thread at a time.
class PrintDocument {
public:
    PrintDocument(const QPageSize& page, const QFont& font);
    ~PrintDocument();

    PrintDocument(const PrintDocument&) = delete;
    PrintDocument& operator=(const PrintDocument&) = delete;

    // False if the PDF could not be started or continued.
    bool AddLine(const QString& line);

    // Closes the document and returns it; empty if it failed. Adds nothing after.
    QByteArray Finish();

private:
    bool MakeRoomFor(qreal height);

    QByteArray pdf_;
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    QFont font_;
    // Where the next line starts on the current page, in device pixels.
    qreal y_ = 0;
    bool failed_ = false;
};
