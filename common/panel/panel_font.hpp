#pragma once

// The font of the inspector panels, found through the window system's edge
// (match_font_file), and the I key that switches the panels on.

#include <SFML/Graphics/Font.hpp>

#include <ostream>
#include <string>

namespace grid {

// What the panels ask for; fontconfig offers its nearest match when this
// family is not installed.
const char* const PANEL_FONT_FAMILY = "DejaVu Sans";

// The panels' font, looked up and loaded on the first call and kept for the
// rest of the process; null when none can be found or loaded. Never
// destroyed: a font holds textures, which must not outlive the graphics
// library's own statics at exit.
const sf::Font* panel_font();

// Says once, on the first press of I without a font, why nothing shows.
class MissingFontNotice {
public:
    void say(std::ostream& errors);

private:
    bool said_ = false;
};

// The notice of the whole program, so that it speaks once however many
// windows ask.
MissingFontNotice& missing_font_notice();

// A panel's state after a press of its key (the inspector's I, the counters'
// C, the keys' F1): on turns off; off turns on when a font is there, and
// otherwise stays off and lets the notice speak.
bool toggled_panel(bool on, bool font_available, MissingFontNotice& notice, std::ostream& errors);

} // namespace grid
