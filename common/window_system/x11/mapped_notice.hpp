#pragma once

// Ends the windowing library's busy wait for a new window to become visible.

#include <thread>

#include <cstdint>

typedef struct xcb_connection_t xcb_connection_t;

namespace grid {

// The windowing library, once it has mapped a new window, polls its
// connection without sleeping until the window becomes at least partly
// visible; a window that a window manager maps under one kept above all
// others (a screen locker, a presentation) would cost a whole core until it
// is uncovered. While a MappedNotice lives, a thread of its own, on a
// connection of its own, waits for the next top-level window of the
// library's connection to be mapped and then tells the library that the
// window is partly visible, which ends the library's wait as soon as the
// window is mapped. Create it just before the library creates the window and
// destroy it right after.
//
// The window is known by its id: the X server gives each connection a range
// of ids of its own, and `library_id` is any id of the library's. A title
// would not do: another program, another copy of this one say, may map a
// window of the same title meanwhile. Nothing is watched for id 0.
class MappedNotice {
public:
    explicit MappedNotice(unsigned long library_id);
    ~MappedNotice();
    MappedNotice(const MappedNotice&) = delete;
    MappedNotice& operator=(const MappedNotice&) = delete;

private:
    void watch();

    std::uint32_t client_ = 0; // the library's connection's ids, less their own bits
    std::uint32_t id_mask_ = 0;
    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    int stop_[2] = {-1, -1}; // a pipe: written once to end the thread
    std::thread thread_;
};

} // namespace grid
