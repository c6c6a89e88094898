#pragma once

#include <cups/cups.h>
#include <cups/pwg.h>

#include <QLibrary>
#include <QString>

// The calls of the CUPS library that the game makes, each by its own name.
#define ZUBBO_CUPS_CALLS(X) \
    X(cupsDoRequest)        \
    X(cupsEncryption)       \
    X(cupsFinishDocument)   \
    X(cupsLastError)        \
    X(cupsLastErrorString)  \
    X(cupsServer)           \
    X(cupsSetPasswordCB2)   \
    X(cupsStartDocument)    \
    X(cupsUser)             \
    X(cupsWriteRequestData) \
    X(httpAddrFreeList)     \
    X(httpAddrGetList)      \
    X(httpAssembleURIf)     \
    X(httpClose)            \
    X(httpConnect2)         \
    X(httpSetTimeout)       \
    X(ippAddInteger)        \
    X(ippAddString)         \
    X(ippAddStrings)        \
    X(ippDelete)            \
    X(ippFindAttribute)     \
    X(ippGetBoolean)        \
    X(ippGetInteger)        \
    X(ippGetString)         \
    X(ippNewRequest)        \
    X(ippPort)              \
    X(pwgMediaForPWG)

// The CUPS library, loaded by the first Load() rather than linked: it brings
// some twenty libraries with it (TLS, Kerberos, Avahi), and loading those
// at start-up would hold up the title screen for a print that may never come.
// Each call is a member of the same name and type as in the library's headers.
class CupsLibrary {
public:
    // The library as the system installs it (package libcups2).
    static constexpr const char* kFileName = "libcups.so.2";

    explicit CupsLibrary(const QString& fileName = QString::fromLatin1(kFileName))
        : library_(fileName) {}

    // Empty once the library is loaded with all its calls; otherwise why not,
    // and a later call tries again.
    QString Load();

#define ZUBBO_CUPS_MEMBER(name) decltype(&::name) name = nullptr;
    ZUBBO_CUPS_CALLS(ZUBBO_CUPS_MEMBER)
#undef ZUBBO_CUPS_MEMBER

private:
    QLibrary library_;
    bool loaded_ = false;
};
