#pragma once

// What Escape and the close button do in an editor whose work may be
// unsaved: in a session with a file (opened on one, or saved once) the first
// request after an edit shows a notice instead of quitting, and a second
// one quits; any other action puts the notice away. Without a file there is
// nowhere the work was kept, and a request quits at once.

#include "key_toggle.hpp"

#include <SFML/Window/Event.hpp>

#include <functional>
#include <ostream>
#include <string>

namespace grid {

// The notice, in the window and (after "PROGRAM: ") on standard error.
inline const char* const UNSAVED_NOTICE = "unsaved changes: Ctrl+S saves, Escape again quits";

class QuitGuard {
public:
    // `unsaved` says whether the work differs from its file; it is asked
    // only in a session with a file, when the user asks to quit.
    QuitGuard(std::string program, bool has_file, std::function<bool()> unsaved);

    // The work was just saved: from now on the session has a file.
    void saved();

    // Call before the events of each pass of the editor loop.
    void start_batch() { escape_.start_batch(); }

    // Feeds one event of the editor window: the close button, and in a
    // session with a file each press of Escape, ask to quit; another key or
    // a click puts the notice away. Returns whether the window is to close
    // now; when not, the notice shows and `err` has said it once.
    bool closes(const sf::Event& event, std::ostream& err);

    // A session without a file quits by the window's own look at Escape,
    // as an editor always has.
    bool has_file() const { return has_file_; }
    bool notice() const { return notice_; }

private:
    bool quit_asked(std::ostream& err);

    std::string program_;
    bool has_file_;
    std::function<bool()> unsaved_;
    KeyToggle escape_{sf::Keyboard::Escape};
    bool notice_ = false;
};

// The line at the bottom of an editor's window: the unsaved-work notice
// while it shows, else `other` (null: none).
inline const char* bottom_notice(const QuitGuard& quit, const char* other)
{
    return quit.notice() ? UNSAVED_NOTICE : other;
}

} // namespace grid
