#include "Platform.h"

#include <QtGlobal>

QByteArray PreferredPlatform(const QByteArray& requested, const QByteArray& display) {
    if (!requested.isEmpty() || display.isEmpty()) {
        return {};
    }
    // Qt tries the names in turn: Wayland only where the X server cannot be reached.
    return QByteArrayLiteral("xcb;wayland");
}

void PreferX11WhereThereIsX() {
    const QByteArray platform = PreferredPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"));
    if (!platform.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", platform);
    }
}
