#pragma once

#include <sys/types.h>
#include <xcb/xcb.h>

// Watches an X display for the first window that a given process maps, from the X server's own
// events: no polling. Without a window manager every top-level window is a child of the root
// window, whose SubstructureNotify events report each map as it happens.
class MapWatcher {
public:
    // Connects to $DISPLAY; Ready() tells whether that worked.
    MapWatcher();
    ~MapWatcher();

    MapWatcher(const MapWatcher&) = delete;
    MapWatcher& operator=(const MapWatcher&) = delete;

    bool Ready() const { return connection_ != nullptr; }

    // Drops every event that arrived so far (maps of earlier runs).
    void Discard();

    // Waits until a window of process `pid` (by its _NET_WM_PID) is mapped, or until the process
    // ends (pidfd: a pidfd_open() descriptor of it) or `timeoutMs` passes. The time of the map on
    // CLOCK_MONOTONIC in ms, or a negative number if there was none.
    double WaitForMap(pid_t pid, int pidfd, int timeoutMs);

private:
    bool BelongsTo(xcb_window_t window, pid_t pid);

    xcb_connection_t* connection_ = nullptr;
    xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
};
