#include "CupsDestination.h"

#include <QDir>
#include <QFile>
#include <QSizeF>
#include <algorithm>

#include "CupsLibrary.h"

namespace {

using Clock = std::chrono::steady_clock;

// How often a wait for the server looks at its deadline.
constexpr double kPollSeconds = 0.1;
// Written in pieces, so that a server that stops reading is noticed.
constexpr qsizetype kChunkBytes = 64 * 1024;

int KeepWaiting(http_t* /*http*/, void* deadline) {
    return Clock::now() < *static_cast<const PrintDeadline*>(deadline) ? 1 : 0;
}

int MillisecondsLeft(PrintDeadline deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return int(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// What went wrong, in the server's words when it gave any.
QString Why(const CupsLibrary& cups, const QString& what, PrintDeadline deadline) {
    if (Clock::now() >= deadline) {
        return what + QStringLiteral(": the print server did not answer in time");
    }
    const QString reason = QString::fromUtf8(cups.cupsLastErrorString());
    return reason.isEmpty() ? what : what + QStringLiteral(": ") + reason;
}

// Asked for the password of a print server that wants a login: the game has
// no one to ask. Without it, the CUPS library would ask on the terminal that
// started the game, turning its echo off while it waits.
const char* NoPassword(const char* /*prompt*/, http_t* /*http*/, const char* /*method*/,
                       const char* /*resource*/, void* /*data*/) {
    return nullptr;
}

bool IppFailed(ipp_status_t status) {
    return status > IPP_STATUS_OK_CONFLICTING;
}

// A request about the printer, from the user who runs the game.
ipp_t* NewPrinterRequest(const CupsLibrary& cups, ipp_op_t operation, const QByteArray& printer) {
    char uri[HTTP_MAX_URI];
    cups.httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                          cups.ippPort(), "/printers/%s", printer.constData());
    ipp_t* request = cups.ippNewRequest(operation);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                      cups.cupsUser());
    return request;
}

// The printer that the user chose over the server's default, as the CUPS
// tools read it: LPDEST, then PRINTER, then "Default" in the user's and then
// the system's lpoptions. Empty if none.
QByteArray ChosenPrinter() {
    for (const char* variable : {"LPDEST", "PRINTER"}) {
        const QByteArray name = qgetenv(variable);
        // "lp" is the classic fallback name that CUPS ignores here too.
        if (!name.isEmpty() && name != "lp") {
            return name;
        }
    }
    const QStringList files{QDir::homePath() + QStringLiteral("/.cups/lpoptions"),
                            QStringLiteral("/etc/cups/lpoptions")};
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        while (!file.atEnd()) {
            const QList<QByteArray> words = file.readLine().simplified().split(' ');
            if (words.size() >= 2 && words[0].compare("Default", Qt::CaseInsensitive) == 0) {
                // An instance ("name/instance") prints on its printer.
                return words[1].split('/').first();
            }
        }
    }
    return {};
}

}  // namespace

// One connection to the print server, whose every wait ends at the deadline.
class CupsDestination::Connection {
public:
    Connection(const CupsLibrary& cups, http_addrlist_t*& addresses, PrintDeadline deadline)
        : cups_(cups), deadline_(deadline) {
        const char* server = cups.cupsServer();
        if (addresses == nullptr) {
            addresses = cups.httpAddrGetList(server, AF_UNSPEC,
                                             QByteArray::number(cups.ippPort()).constData());
        }
        if (addresses == nullptr) {
            return;
        }
        http_ = cups.httpConnect2(server, cups.ippPort(), addresses, AF_UNSPEC,
                                  cups.cupsEncryption(), 1, MillisecondsLeft(deadline), nullptr);
        if (http_ != nullptr) {
            cups.httpSetTimeout(http_, kPollSeconds, KeepWaiting, &deadline_);
        }
    }
    ~Connection() {
        if (http_ != nullptr) {
            cups_.httpClose(http_);
        }
    }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    http_t* Http() const { return http_; }

private:
    const CupsLibrary& cups_;
    PrintDeadline deadline_;
    http_t* http_ = nullptr;
};

CupsDestination::CupsDestination() : CupsDestination(QString::fromLatin1(CupsLibrary::kFileName)) {}

CupsDestination::CupsDestination(const QString& libraryFile)
    : cups_(std::make_unique<CupsLibrary>(libraryFile)) {}

CupsDestination::~CupsDestination() {
    if (addresses_ != nullptr) {
        cups_->httpAddrFreeList(addresses_);
    }
}

QString CupsDestination::Ready() {
    if (QString problem = cups_->Load(); !problem.isEmpty()) {
        return problem;
    }
    // The library keeps one for each thread.
    cups_->cupsSetPasswordCB2(NoPassword, nullptr);
    return {};
}

// Only plain IPP requests on the one bounded connection: the library's
// convenience calls (cupsGetNamedDest, cupsCreateJob) open connections of
// their own that wait a minute for a server that does not answer.
QString CupsDestination::Check(PrintDeadline deadline, QPageSize& page) {
    if (const QString problem = Ready(); !problem.isEmpty()) {
        return problem;
    }
    const CupsLibrary& cups = *cups_;
    Connection connection(cups, addresses_, deadline);
    http_t* http = connection.Http();
    if (http == nullptr) {
        return Why(
            cups, QStringLiteral("no print server at %1").arg(QString::fromUtf8(cups.cupsServer())),
            deadline);
    }
    QByteArray name = printer_;
    if (name.isEmpty()) {
        name = ChosenPrinter();
    }
    if (name.isEmpty()) {
        ipp_t* response =
            cups.cupsDoRequest(http, cups.ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
        ipp_attribute_t* found = cups.ippFindAttribute(response, "printer-name", IPP_TAG_NAME);
        name = found == nullptr ? QByteArray() : QByteArray(cups.ippGetString(found, 0, nullptr));
        cups.ippDelete(response);
        if (name.isEmpty()) {
            return Why(cups, QStringLiteral("no default printer"), deadline);
        }
    }
    const QString shownName = QString::fromUtf8(name);
    ipp_t* request = NewPrinterRequest(cups, IPP_OP_GET_PRINTER_ATTRIBUTES, name);
    static const char* const wanted[] = {"printer-is-accepting-jobs", "media-default"};
    cups.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                       int(std::size(wanted)), nullptr, wanted);
    ipp_t* response = cups.cupsDoRequest(http, request, "/");
    if (response == nullptr || IppFailed(cups.cupsLastError())) {
        cups.ippDelete(response);
        return Why(cups, QStringLiteral("printer %1 does not answer").arg(shownName), deadline);
    }
    ipp_attribute_t* accepting =
        cups.ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    const bool accepts = accepting == nullptr || cups.ippGetBoolean(accepting, 0) != 0;
    ipp_attribute_t* media = cups.ippFindAttribute(response, "media-default", IPP_TAG_ZERO);
    const pwg_media_t* size =
        media == nullptr ? nullptr : cups.pwgMediaForPWG(cups.ippGetString(media, 0, nullptr));
    page = size == nullptr ? QPageSize(QPageSize::A4)
                           : QPageSize(QSizeF(size->width / 100.0, size->length / 100.0),
                                       QPageSize::Millimeter);
    cups.ippDelete(response);
    if (!accepts) {
        return QStringLiteral("printer %1 does not accept jobs").arg(shownName);
    }
    // Whether it would take the job from this user as it is now, without a
    // login above all: the server answers as it would at the end, without
    // making a job.
    ipp_t* validate = NewPrinterRequest(cups, IPP_OP_VALIDATE_JOB, name);
    cups.ippAddString(validate, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, "Zubbo");
    cups.ippAddString(validate, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
                      CUPS_FORMAT_PDF);
    cups.ippDelete(cups.cupsDoRequest(http, validate, "/"));
    if (IppFailed(cups.cupsLastError())) {
        return Why(cups, QStringLiteral("printer %1 would not take the job").arg(shownName),
                   deadline);
    }
    printer_ = name;
    return {};
}

QString CupsDestination::Deliver(const QByteArray& pdf, PrintDeadline deadline) {
    if (const QString problem = Ready(); !problem.isEmpty()) {
        return problem;
    }
    const CupsLibrary& cups = *cups_;
    Connection connection(cups, addresses_, deadline);
    http_t* http = connection.Http();
    const QString shownName = QString::fromUtf8(printer_);
    if (http == nullptr || printer_.isEmpty()) {
        return Why(
            cups, QStringLiteral("no print server at %1").arg(QString::fromUtf8(cups.cupsServer())),
            deadline);
    }
    ipp_t* request = NewPrinterRequest(cups, IPP_OP_CREATE_JOB, printer_);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, "Zubbo");
    ipp_t* response = cups.cupsDoRequest(http, request, "/");
    ipp_attribute_t* id = cups.ippFindAttribute(response, "job-id", IPP_TAG_INTEGER);
    const int job =
        id == nullptr || IppFailed(cups.cupsLastError()) ? 0 : cups.ippGetInteger(id, 0);
    cups.ippDelete(response);
    if (job <= 0) {
        return Why(cups, QStringLiteral("printer %1 takes no job").arg(shownName), deadline);
    }
    bool sent = cups.cupsStartDocument(http, printer_.constData(), job, "Zubbo", CUPS_FORMAT_PDF,
                                       1) == HTTP_STATUS_CONTINUE;
    for (qsizetype at = 0; sent && at < pdf.size(); at += kChunkBytes) {
        const qsizetype length = std::min(kChunkBytes, pdf.size() - at);
        sent = cups.cupsWriteRequestData(http, pdf.constData() + at, size_t(length)) ==
               HTTP_STATUS_CONTINUE;
    }
    if (sent) {
        sent = !IppFailed(cups.cupsFinishDocument(http, printer_.constData()));
    }
    if (!sent) {
        const QString why = Why(
            cups, QStringLiteral("job %1 on printer %2 failed").arg(job).arg(shownName), deadline);
        // A job left without its document is dropped by the server in time anyway.
        ipp_t* cancel = NewPrinterRequest(cups, IPP_OP_CANCEL_JOB, printer_);
        cups.ippAddInteger(cancel, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
        cups.ippDelete(cups.cupsDoRequest(http, cancel, "/jobs/"));
        return why;
    }
    return {};
}
