#pragma once

#include <QByteArray>
#include <memory>

#include "PrintDestination.h"

class CupsLibrary;
typedef struct http_addrlist_s http_addrlist_t;

// The system's default printer, through the CUPS library: the first check
// that finds a printer fixes it for the run, and the printout goes to it as
// one job at the end. Every exchange with the print server gives up at its
// deadline, whether the server answers or not. Looking up the server's
// address is the one step that the CUPS library does not let us bound: for a
// server given by host name it waits on the system's name service, on the
// print thread (the printer leaves that thread behind at the end of the run
// if it is held too long). The CUPS library is loaded at the first check;
// where it cannot be, there is no printer. A server that wants a login is
// told there is no password (nothing is asked of the user), and takes no job.
class CupsDestination : public PrintDestination {
public:
    CupsDestination();
    // Another file in place of the system's CUPS library, for tests.
    explicit CupsDestination(const QString& libraryFile);
    ~CupsDestination() override;

    CupsDestination(const CupsDestination&) = delete;
    CupsDestination& operator=(const CupsDestination&) = delete;

    QString Check(PrintDeadline deadline, QPageSize& page) override;
    QString Deliver(const QByteArray& pdf, PrintDeadline deadline) override;

private:
    class Connection;

    // Loads the CUPS library and makes it decline every password it would ask for.
    QString Ready();

    std::unique_ptr<CupsLibrary> cups_;
    // The server's addresses, looked up once, so that the end of the run
    // does not wait for a name lookup.
    http_addrlist_t* addresses_ = nullptr;
    QByteArray printer_;
};
