/*
 * Turns window events into a yes or no to closing, with notice_ remembering between events that a
 * request was already refused.
 */
#include "quit_guard.hpp"

#include <utility>

namespace grid {

QuitGuard::QuitGuard(std::string program, bool has_file, std::function<bool()> unsaved)
    : program_(std::move(program)), has_file_(has_file), unsaved_(std::move(unsaved))
{
}

void QuitGuard::saved()
{
    has_file_ = true;
    notice_ = false;
}

bool QuitGuard::closes(const sf::Event& event, std::ostream& err)
{
    // Fed every event, not only key presses, because the toggle also needs releases and focus
    // losses to tell a new press from a repeat.
    const bool escape = escape_.switches(event);
    switch (event.type) {
    case sf::Event::Closed:
        return quit_asked(err);
    case sf::Event::KeyPressed:
        if (event.key.code != sf::Keyboard::Escape)
            notice_ = false;
        else if (escape && has_file_)
            return quit_asked(err);
        return false;
    case sf::Event::MouseButtonPressed:
        notice_ = false;
        return false;
    default:
        return false;
    }
}

bool QuitGuard::quit_asked(std::ostream& err)
{
    // A notice already showing makes this the second request.
    if (!has_file_ || notice_ || !unsaved_())
        return true;
    notice_ = true;
    err << program_ << ": " << UNSAVED_NOTICE << std::endl;
    return false;
}

} // namespace grid
