#include "frame/key_table.hpp"

namespace grid {

namespace {

// Where --help's texts start, and the least gap before a text after keys
// that reach past it.
constexpr std::size_t HELP_TEXT_COLUMN = 17;
constexpr std::size_t KEYS_COLUMN = 2;
constexpr std::size_t LEAST_GAP = 2;

} // namespace

std::string key_help_row(const char* keys, const char* help)
{
    std::string text(KEYS_COLUMN, ' ');
    text += keys;
    text.append(text.size() + LEAST_GAP <= HELP_TEXT_COLUMN ? HELP_TEXT_COLUMN - text.size()
                                                            : LEAST_GAP,
                ' ');
    for (const char* at = help; *at != '\0'; ++at) {
        text += *at;
        if (*at == '\n')
            text.append(HELP_TEXT_COLUMN, ' ');
    }
    text += '\n';
    return text;
}

} // namespace grid
