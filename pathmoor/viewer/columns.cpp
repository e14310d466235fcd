/*
 * Splits a window into equal columns with lines between them, and keeps each search's trace text
 * in its own buffer until every search before it has ended.
 */
#include "viewer/columns.hpp"

#include "frame/window_fit.hpp"

#include <string>

namespace AStar {

std::optional<std::size_t> ColumnLayout::column_at(int x) const
{
    // Division truncates toward zero, so without this check x = -1 would give column 0.
    if (x < 0)
        return std::nullopt;
    const auto stride = static_cast<int>(column.x + LINE);
    const auto i = static_cast<std::size_t>(x / stride);
    if (i >= count || x % stride >= static_cast<int>(column.x))
        return std::nullopt;
    return i;
}

ColumnLayout columns_for(std::size_t count, int N, int M, int block_size, sf::Vector2u room)
{
    const auto lines = static_cast<unsigned>(count - 1) * ColumnLayout::LINE;
    // With room for 100 pixels and 3 columns, the two lines take 4 and each share is 32; too
    // little room still leaves 1.
    const unsigned share = room.x > lines ? (room.x - lines) / static_cast<unsigned>(count) : 1;
    return {count, grid::window_for_cells(N, M, block_size, {share, room.y})};
}

void TraceOrder::write_out(std::size_t i, std::ostream& console)
{
    const std::string lines = traces_[i].str();
    if (lines.empty())
        return;
    console.write(lines.data(), static_cast<std::streamsize>(lines.size()));
    traces_[i].str("");
}

void TraceOrder::release(const std::vector<bool>& ended, std::ostream& console)
{
    for (std::size_t i = 0; i < traces_.size(); ++i) {
        write_out(i, console);
        if (!ended[i])
            return;
    }
}

void TraceOrder::release_all(std::ostream& console)
{
    for (std::size_t i = 0; i < traces_.size(); ++i)
        write_out(i, console);
}

} // namespace AStar
