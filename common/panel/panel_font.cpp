/*
 * Looks up and loads the panels' font, and decides what a press of a panel key does. The first
 * result is kept, a null one included, so a failed lookup is not tried again. Without a font,
 * toggled_panel leaves the panel off and has the notice say why.
 */
#include "panel_font.hpp"

#include "window_system/window_system.hpp"

#include <SFML/System/Err.hpp>

namespace grid {

namespace {

// The graphics library reports a file it cannot load on its error stream;
// the caller says so in its own words instead.
bool load_quietly(sf::Font& font, const std::string& file)
{
    // With a null buffer the stream discards what is written to it. The old buffer must be put
    // back, or later SFML errors would be lost as well.
    std::streambuf* const errors = sf::err().rdbuf(nullptr);
    const bool loaded = font.loadFromFile(file);
    sf::err().rdbuf(errors);
    return loaded;
}

const sf::Font* load_panel_font()
{
    const std::string file = match_font_file(PANEL_FONT_FAMILY);
    if (file.empty())
        return nullptr;
    auto* font = new sf::Font;
    if (load_quietly(*font, file))
        return font;
    delete font;
    return nullptr;
}

} // namespace

const sf::Font* panel_font()
{
    static const sf::Font* const font = load_panel_font();
    return font;
}

void MissingFontNotice::say(std::ostream& errors)
{
    if (said_)
        return;
    said_ = true;
    errors << "no font found for the cell inspector (" << font_lookup_description(PANEL_FONT_FAMILY)
           << "); it stays off" << std::endl;
}

MissingFontNotice& missing_font_notice()
{
    static MissingFontNotice notice;
    return notice;
}

bool toggled_panel(bool on, bool font_available, MissingFontNotice& notice, std::ostream& errors)
{
    if (on)
        return false;
    if (font_available)
        return true;
    notice.say(errors);
    return false;
}

} // namespace grid
