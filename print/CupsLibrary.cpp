/*
 * Loads the CUPS library on demand and resolves each call the header lists into the member of that
 * name; any failure leaves it unloaded, so a later call tries again.
 */
#include "CupsLibrary.h"

QString CupsLibrary::Load() {
    if (loaded_) {
        return {};
    }
    if (!library_.load()) {
        return QStringLiteral("no CUPS library: ") + library_.errorString();
    }
    QString missing;
// Every call is resolved, but only the first missing name is reported.
#define ZUBBO_CUPS_RESOLVE(name)                                      \
    name = reinterpret_cast<decltype(name)>(library_.resolve(#name)); \
    if (name == nullptr && missing.isEmpty()) {                       \
        missing = QStringLiteral(#name);                              \
    }
    ZUBBO_CUPS_CALLS(ZUBBO_CUPS_RESOLVE)
#undef ZUBBO_CUPS_RESOLVE
    if (!missing.isEmpty()) {
        return QStringLiteral("no CUPS library: %1 lacks %2").arg(library_.fileName(), missing);
    }
    loaded_ = true;
    return {};
}
