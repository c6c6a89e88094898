/*
 * Implements MapWatcher on a single XCB connection. The constructor asks the chosen screen's root
 * window for SubstructureNotify events and interns the _NET_WM_PID atom, and it keeps the
 * connection only if both steps succeed. WaitForMap drains the queued events and checks the window
 * of each MapNotify with BelongsTo. Between batches it sleeps in poll on both the X socket and the
 * process's pidfd. Discard is called before a run so that maps already queued are not counted.
 */
#include "MapWatcher.h"

#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// Monotonic milliseconds, so these timestamps compare with the other CLOCK_MONOTONIC readings the
// callers take.
double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

}  // namespace

MapWatcher::MapWatcher() {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // xcb_connect sets screenNumber from DISPLAY, so ":1.1" gives 1, and the iterator moves past
    // that many roots.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        xcb_disconnect(connection);
        return;
    }
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Both requests go out before either reply is awaited, so a single round trip covers them.
    xcb_void_cookie_t selected = xcb_change_window_attributes_checked(
        connection, screens.data->root, XCB_CW_EVENT_MASK, &mask);
    const char name[] = "_NET_WM_PID";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    xcb_generic_error_t* error = xcb_request_check(connection, selected);
    // On any failure connection_ stays null and Ready() reports false; std::free of a null pointer
    // does nothing.
    if (error != nullptr || atom == nullptr) {
        std::free(error);
        std::free(atom);
        xcb_disconnect(connection);
        return;
    }
    pidAtom_ = atom->atom;
    std::free(atom);
    connection_ = connection;
}

MapWatcher::~MapWatcher() {
    if (connection_ != nullptr) {
        xcb_disconnect(connection_);
    }
}

void MapWatcher::Discard() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        std::free(event);
    }
}

double MapWatcher::WaitForMap(pid_t pid, int pidfd, int timeoutMs) {
    const double deadline = NowMs() + timeoutMs;
    while (true) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            const double when = NowMs();
            // Masking off the top bit, which marks SendEvent-generated events, lets those
            // MapNotify events count as well.
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const xcb_window_t window =
                mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
            std::free(event);
            // The timestamp is taken before BelongsTo's property round trip, so that query's
            // latency is left out of the result.
            if (mapped && BelongsTo(window, pid)) {
                return when;
            }
        }
        if (xcb_connection_has_error(connection_) != 0) {
            return -1;
        }
        const double left = deadline - NowMs();
        if (left <= 0) {
            return -1;
        }
        pollfd fds[2] = {{xcb_get_file_descriptor(connection_), POLLIN, 0}, {pidfd, POLLIN, 0}};
        // Adding 1 ms keeps a remainder such as 0.4 ms, truncated to 0, from becoming a zero
        // timeout that would spin.
        if (poll(fds, 2, static_cast<int>(left) + 1) < 0) {
            return -1;
        }
        // The process's exit ends the wait only when no X data is pending. Otherwise the loop
        // drains the events first, so a map that arrived just before the exit is still seen.
        if ((fds[0].revents & POLLIN) == 0 && (fds[1].revents & POLLIN) != 0) {
            return -1;  // ended without a window
        }
    }
}

bool MapWatcher::BelongsTo(xcb_window_t window, pid_t pid) {
    xcb_generic_error_t* error = nullptr;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1),
        &error);
    // A window that is gone already was mapped by the run that just ended: the runs take turns
    // on a display of their own.
    bool belongs = error != nullptr && error->error_code == XCB_WINDOW;
    std::free(error);
    // A PID is stored as one 32-bit CARDINAL; a reply of any other shape leaves the gone-window
    // verdict above in place.
    if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) == 4) {
        uint32_t value = 0;
        std::memcpy(&value, xcb_get_property_value(reply), sizeof value);
        belongs = static_cast<pid_t>(value) == pid;
    }
    std::free(reply);
    return belongs;
}
