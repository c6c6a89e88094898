#include "PrintDocument.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <QTextOption>

namespace {

// Inside the area that any printer can reach, with room to spare.
constexpr qreal kMarginMillimetres = 15;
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
    // One layout per line keeps wrapping near-linear however long a name is,
    // and keeps accents, emoji and right-to-left text as they were typed.
    QTextLayout layout(line, font_, writer_.get());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const qreal width = writer_->width();
    layout.beginLayout();
    for (QTextLine textLine = layout.createLine(); textLine.isValid();
         textLine = layout.createLine()) {
        textLine.setLineWidth(width);
    }
    layout.endLayout();

    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine textLine = layout.lineAt(i);
        if (!MakeRoomFor(textLine.height())) {
            failed_ = true;
            return false;
        }
        textLine.draw(painter_.get(), QPointF(0, y_ - textLine.y()));
        y_ += textLine.height();
    }
    return true;
}

QByteArray PrintDocument::Finish() {
    if (!painter_) {
        return {};
    }
    const bool ended = painter_->end();
    painter_.reset();
    writer_.reset();
    buffer_.close();
    return ended && !failed_ ? pdf_ : QByteArray();
}
