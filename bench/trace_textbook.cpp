/*
 * Runs one weighted A* search over a grid with an ordered set as its open list, writing a trace
 * line for each step as it goes. The node array holds each cell's costs, parent and state, while
 * the set holds only the keys of open cells, so the two must change together. When the target has
 * been expanded, the parent links are walked back to print the path; the expansion total ends the
 * trace either way.
 */
#include "trace_textbook.hpp"

#include <cmath>
#include <list>
#include <set>
#include <tuple>
#include <vector>

namespace bench {

namespace {

enum class NodeState : unsigned char { Unseen, Open, Closed };

struct Node {
    double g = 0.0;
    double h = 0.0;
    double f = 0.0;
    int parent = -1;
    NodeState state = NodeState::Unseen;
};

double distance(int dx, int dy)
{
    // Gives 1 or sqrt(2) for a step and the straight line for H. The sum of squares must fit an
    // int.
    return std::sqrt(static_cast<double>(dx * dx + dy * dy));
}

} // namespace

void textbook_trace(const pathmoor::SearchRequest& request, double weight, std::ostream& out)
{
    const int N = request.N, M = request.M;
    const auto index = [M](int x, int y) { return x * M + y; };
    std::vector<Node> nodes(static_cast<std::size_t>(N) * static_cast<std::size_t>(M));
    std::vector<bool> blocked(nodes.size(), false);
    for (const AStar::Position& cell : request.unwalkables_list)
        blocked[static_cast<std::size_t>(index(cell.x, cell.y))] = true;

    using Key = std::tuple<double, int, int>;
    // Equal F falls to the smaller column, then the smaller row, which fixes the order of the
    // trace.
    std::set<Key> open;
    const int start = index(request.start.x, request.start.y);
    const int target = index(request.target.x, request.target.y);
    nodes[static_cast<std::size_t>(start)].state = NodeState::Open;
    open.emplace(0.0, request.start.x, request.start.y);
    int expanded = 0;
    bool found = false;
    while (!open.empty() && !found) {
        // Copies the key, so cx and cy outlive the erase.
        const auto [center_f, cx, cy] = *open.begin();
        open.erase(open.begin());
        Node& center = nodes[static_cast<std::size_t>(index(cx, cy))];
        center.state = NodeState::Closed;
        ++expanded;
        for (int i = -1; i <= 1; ++i) {
            for (int j = -1; j <= 1; ++j) {
                const int x = cx + i, y = cy + j;
                if ((i == 0 && j == 0) || x < 0 || x >= N || y < 0 || y >= M)
                    continue;
                const auto at = static_cast<std::size_t>(index(x, y));
                Node& node = nodes[at];
                // Only the cell moved into is tested, so a diagonal may pass between two walls.
                if (blocked[at] || node.state == NodeState::Closed)
                    continue;
                if (node.state == NodeState::Unseen) {
                    out << "not in open list\n";
                    node.state = NodeState::Open;
                    node.parent = index(cx, cy);
                    node.g = center.g + distance(i, j);
                    node.h = distance(request.target.x - x, request.target.y - y) * weight;
                    node.f = node.g + node.h;
                    open.emplace(node.f, x, y);
                } else {
                    out << "in open list\n";
                    const double new_g = center.g + distance(i, j);
                    if (new_g < node.g) {
                        out << "changing parent\n";
                        // The key must be built from the old F, before node.f changes; otherwise
                        // the stale entry would stay in the set.
                        open.erase(Key(node.f, x, y));
                        node.parent = index(cx, cy);
                        node.g = new_g;
                        node.f = node.h + new_g;
                        open.emplace(node.f, x, y);
                    }
                }
                out << "G H F = " << node.g << ' ' << node.h << ' ' << node.f << '\n';
            }
        }
        // Tested after the neighbours, so the target's own expansion is traced and counted too.
        found = index(cx, cy) == target;
    }
    if (found) {
        std::list<int> path;
        for (int at = target; at != -1; at = nodes[static_cast<std::size_t>(at)].parent)
            path.push_front(at);
        const char* separator = "";
        for (const int at : path) {
            // Undoes index: with M = 512, cell (3, 5) is 1541, and 1541 / 512 = 3, remainder 5.
            out << separator << "(" << at / M << ", " << at % M << ")";
            separator = " -> ";
        }
        out << '\n';
    }
    out << "total nodes expanded: " << expanded << '\n';
}

} // namespace bench
