#include "mapped_notice.hpp"

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace grid {

namespace {

struct FreeReply {
    // xcb allocates its replies and events with malloc.
    // NOLINTNEXTLINE(cppcoreguidelines-no-malloc)
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_window_t root_window(xcb_connection_t* connection, int screen_number)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (; screens.rem > 0 && screen_number > 0; --screen_number)
        xcb_screen_next(&screens);
    return screens.rem > 0 ? screens.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

void select_events(xcb_connection_t* connection, xcb_window_t window, uint32_t mask)
{
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
}

bool is_mapped(xcb_connection_t* connection, xcb_window_t window)
{
    const Reply<xcb_get_window_attributes_reply_t> reply(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr));
    return reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
}

// What the library waits for: the window, mapped, is not fully obscured.
void tell_partly_visible(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_visibility_notify_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_VISIBILITY_NOTIFY;
    event.window = window;
    event.state = XCB_VISIBILITY_PARTIALLY_OBSCURED;
    char wire[32] = {}; // every event goes out as 32 bytes
    std::memcpy(wire, &event, sizeof event);
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_VISIBILITY_CHANGE, wire);
    xcb_flush(connection);
}

// The ids of the connection that made `window`, less their own bits.
std::uint32_t client_of(std::uint32_t window, std::uint32_t id_mask)
{
    return window & ~id_mask;
}

// True once the library has been told about its window.
bool tell_if_mapped(xcb_connection_t* connection, xcb_window_t root, std::uint32_t client,
                    std::uint32_t id_mask, const xcb_generic_event_t* event)
{
    xcb_window_t mapped = XCB_WINDOW_NONE;
    switch (event->response_type & 0x7f) {
    case XCB_CREATE_NOTIFY: {
        // xcb's events are told apart by their type, then read as that type.
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
        const auto* created = reinterpret_cast<const xcb_create_notify_event_t*>(event);
        if (created->parent != root || client_of(created->window, id_mask) != client)
            return false;
        // A window manager maps the window inside a frame of its own, where
        // the root no longer reports it.
        select_events(connection, created->window, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
        if (!is_mapped(connection, created->window))
            return false;
        mapped = created->window;
        break;
    }
    case XCB_MAP_NOTIFY:
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
        mapped = reinterpret_cast<const xcb_map_notify_event_t*>(event)->window;
        break;
    default:
        return false;
    }
    if (client_of(mapped, id_mask) != client)
        return false;
    tell_partly_visible(connection, mapped);
    return true;
}

} // namespace

MappedNotice::MappedNotice(unsigned long library_id)
{
    if (library_id == 0)
        return;
    int screen_number = 0;
    connection_ = xcb_connect(nullptr, &screen_number);
    if (xcb_connection_has_error(connection_) != 0 || pipe2(stop_, O_CLOEXEC) != 0) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
        return;
    }
    root_ = root_window(connection_, screen_number);
    // Every client of a server gets the same number of bits for its ids.
    id_mask_ = xcb_get_setup(connection_)->resource_id_mask;
    client_ = client_of(static_cast<std::uint32_t>(library_id), id_mask_);
    // Every window created on the root from now on is seen: the selection
    // is in place before the constructor returns.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    const Reply<xcb_generic_error_t> ignored(xcb_request_check(
        connection_,
        xcb_change_window_attributes_checked(connection_, root_, XCB_CW_EVENT_MASK, &mask)));
    thread_ = std::thread(&MappedNotice::watch, this);
}

MappedNotice::~MappedNotice()
{
    if (connection_ == nullptr)
        return;
    const char stop = 1;
    if (write(stop_[1], &stop, 1) != 1)
        std::abort(); // the thread would never end
    thread_.join();
    xcb_disconnect(connection_);
    close(stop_[0]);
    close(stop_[1]);
}

void MappedNotice::watch()
{
    pollfd waits[2] = {{xcb_get_file_descriptor(connection_), POLLIN, 0}, {stop_[0], POLLIN, 0}};
    for (;;) {
        while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(connection_)}) {
            if (tell_if_mapped(connection_, root_, client_, id_mask_, event.get()))
                return;
        }
        if (xcb_connection_has_error(connection_) != 0)
            return;
        const int ready = poll(waits, 2, -1);
        if ((ready < 0 && errno != EINTR) || (ready > 0 && (waits[1].revents & POLLIN) != 0))
            return;
    }
}

} // namespace grid
