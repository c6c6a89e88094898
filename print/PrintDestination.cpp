/*
 * Check tests only that the PDF's folder takes writes, and always answers A4; Deliver saves the
 * bytes.
 */
#include "PrintDestination.h"

#include <QFileInfo>
#include <QSaveFile>

QString PdfFileDestination::Check(PrintDeadline /*deadline*/, QPageSize& page) {
    const QFileInfo folder(QFileInfo(path_).absolutePath());
    if (!folder.isDir() || !folder.isWritable()) {
        return QStringLiteral("cannot write into %1").arg(folder.filePath());
    }
    page = QPageSize(QPageSize::A4);
    return {};
}

QString PdfFileDestination::Deliver(const QByteArray& pdf, PrintDeadline /*deadline*/) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file as it was.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit()) {
        return QStringLiteral("cannot write %1: %2").arg(path_, file.errorString());
    }
    return {};
}
