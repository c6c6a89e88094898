#include "ScorePrinter.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextLayout>
#include <QTextOption>

ScorePrinter::ScorePrinter() = default;

ScorePrinter::ScorePrinter(const QString& pdfPath) : pdfPath_(pdfPath) {}

ScorePrinter::~ScorePrinter() {
    Finish();
}

bool ScorePrinter::Fail(const QString& reason) {
    lastError_ = reason;
    return false;
}

bool ScorePrinter::OpenJob() {
    if (pdfPath_.isEmpty()) {
        // Without a printer, QPrinter quietly turns into a PDF writer with no
        // file: ask for the default printer first.
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            return Fail(QStringLiteral("no default printer"));
        }
        printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        if (printer_->outputFormat() != QPrinter::NativeFormat || !printer_->isValid()) {
            printer_.reset();
            return Fail(QStringLiteral("printer %1 is not usable").arg(info.printerName()));
        }
    } else {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(pdfPath_);
    }
    printer_->setDocName(QStringLiteral("Zubbo"));
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
        const QString where = pdfPath_.isEmpty() ? printer_->printerName() : pdfPath_;
        painter_.reset();
        printer_.reset();
        return Fail(QStringLiteral("cannot open a print job on %1").arg(where));
    }
    y_ = 0;
    return true;
}

bool ScorePrinter::MakeRoomFor(qreal height) {
    // A line taller than a whole page still goes on a page of its own.
    if (y_ == 0 || y_ + height <= printer_->height()) {
        return true;
    }
    if (!printer_->newPage()) {
        return false;
    }
    y_ = 0;
    return true;
}

bool ScorePrinter::PrintLine(const QString& line) {
    if (!IsJobOpen() && !OpenJob()) {
        return false;
    }
    // One layout per line keeps wrapping near-linear however long a name is,
    // and keeps accents, emoji and right-to-left text as they were typed.
    QTextLayout layout(line, painter_->font(), printer_.get());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const qreal width = printer_->width();
    layout.beginLayout();
    for (QTextLine textLine = layout.createLine(); textLine.isValid();
         textLine = layout.createLine()) {
        textLine.setLineWidth(width);
    }
    layout.endLayout();

    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine textLine = layout.lineAt(i);
        if (!MakeRoomFor(textLine.height())) {
            // Hand over what the job holds so far rather than lose it.
            Finish();
            return Fail(QStringLiteral("cannot start a new page"));
        }
        textLine.draw(painter_.get(), QPointF(0, y_ - textLine.y()));
        y_ += textLine.height();
    }
    lastError_.clear();
    return true;
}

bool ScorePrinter::PrintLines(const QStringList& lines) {
    for (const QString& line : lines) {
        if (!PrintLine(line)) {
            return false;
        }
    }
    return true;
}

bool ScorePrinter::Finish() {
    if (!painter_) {
        return true;
    }
    const bool completed = painter_->end();
    painter_.reset();
    printer_.reset();
    if (!completed) {
        return Fail(QStringLiteral("the print job could not be completed"));
    }
    lastError_.clear();
    return true;
}

bool ScorePrinter::IsJobOpen() const {
    return painter_ && painter_->isActive();
}
