/*
 * Draws lines into a PDF held in pdf_, through a painter on a PDF writer, wrapping each with
 * ForEachLine and opening a new page when a line does not fit; any failure leaves Finish empty.
 */
#include "PrintDocument.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTextLine>

#include "LineLayout.h"

namespace {

// Inside the area that any printer can reach, with room to spare.
constexpr qreal kMarginMillimetres = 15;
// y_ and the writer's width and height count in dots of this resolution.
constexpr int kDotsPerInch = 1200;

}  // namespace

PrintDocument::PrintDocument(const QPageSize& page, const QFont& font)
    : buffer_(&pdf_), font_(font) {
    if (!buffer_.open(QIODevice::WriteOnly)) {
        failed_ = true;
        return;
    }
    writer_ = std::make_unique<QPdfWriter>(&buffer_);
    writer_->setResolution(kDotsPerInch);
    writer_->setTitle(QStringLiteral("Zubbo"));
    writer_->setCreator(QStringLiteral("Zubbo"));
    writer_->setPageLayout(QPageLayout(
        page, QPageLayout::Portrait,
        QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
        QPageLayout::Millimeter));
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) {
        painter_.reset();
        failed_ = true;
    }
}

PrintDocument::~PrintDocument() = default;

bool PrintDocument::MakeRoomFor(qreal height) {
    // A line taller than a whole page still goes on a page of its own.
    if (y_ == 0 || y_ + height <= writer_->height()) {
        return true;
    }
    if (!writer_->newPage()) {
        return false;
    }
    y_ = 0;
    return true;
}

bool PrintDocument::AddLine(const QString& line) {
    if (failed_ || !painter_) {
        return false;
    }
    // Long lines wrap, and accents, emoji and right-to-left text stay as they
    // were typed.
    const bool added = ForEachLine(line, font_, writer_.get(), writer_->width(),
                                   [this](const QTextLine& textLine) {
                                       if (!MakeRoomFor(textLine.height())) {
                                           return false;
                                       }
                                       // Subtracting textLine.y() cancels the line's place in its
                                       // own piece, so it lands at y_.
                                       textLine.draw(painter_.get(), QPointF(0, y_ - textLine.y()));
                                       y_ += textLine.height();
                                       return true;
                                   });
    if (!added) {
        failed_ = true;
        return false;
    }
    return true;
}

QByteArray PrintDocument::Finish() {
    if (!painter_) {
        return {};
    }
    // The painter ends first to write out the PDF; only then is pdf_ whole.
    const bool ended = painter_->end();
    painter_.reset();
    writer_.reset();
    buffer_.close();
    return ended && !failed_ ? pdf_ : QByteArray();
}
