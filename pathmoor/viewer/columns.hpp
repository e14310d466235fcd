#pragma once

// Several searches in one window: the columns the window is split into,
// and the order in which their traces reach the console.

#include <SFML/System/Vector2.hpp>

#include <cstddef>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

namespace AStar {

// A window split into `count` columns of equal size, side by side, with a
// line of LINE pixels between two columns.
struct ColumnLayout {
    static constexpr unsigned LINE = 2;

    std::size_t count = 1;
    sf::Vector2u column; // the size of each column, in pixels

    sf::Vector2u window() const
    {
        return {static_cast<unsigned>(count) * column.x + static_cast<unsigned>(count - 1) * LINE,
                column.y};
    }
    // The window pixel at which column `i` begins.
    int left(std::size_t i) const { return static_cast<int>(i * (column.x + LINE)); }
    // The column under window pixel column x; none on a line or outside.
    std::optional<std::size_t> column_at(int x) const;
};

// The columns for `count` searches of an N x M area, each as large as the
// area at the cells' own size, or as the room leaves when that is smaller
// (the room shared out between the columns and their lines).
ColumnLayout columns_for(std::size_t count, int N, int M, int block_size, sf::Vector2u room);

// The traces of searches shown side by side, put on the console as a
// sequence of viewers would have printed them: the first search's lines as
// it steps; once it has reached its end, the second one's, those written
// so far first; and so on. Each search writes into its own trace().
class TraceOrder {
public:
    explicit TraceOrder(std::size_t searches) : traces_(searches) {}

    std::ostream& trace(std::size_t i) { return traces_[i]; }

    // Writes to `console` the lines that may go out: every search's, up to
    // and with the first that has not reached its end (`ended[i]`).
    void release(const std::vector<bool>& ended, std::ostream& console);
    // The window closed: every line left, search after search.
    void release_all(std::ostream& console);

private:
    void write_out(std::size_t i, std::ostream& console);

    // Never resized: the searches hold references to them.
    std::vector<std::ostringstream> traces_;
};

} // namespace AStar
