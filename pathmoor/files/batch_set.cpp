// Reads a .scen file for a batch run: every line parsed and placed on its
// map, every map read once, the first fault reported with its place.

#include "files/batch_set.hpp"

#include "files/octile_map.hpp"
#include "files/scenario_file.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>

namespace pathmoor {

using files::located;
using files::Read;

namespace {

// A published length: a plain non-negative decimal number.
std::optional<double> parse_length(std::string_view text)
{
    // from_chars alone would also take "-1", "inf" and "nan"; requiring a digit or a point first
    // rules them out.
    if (text.empty() ||
        !(std::isdigit(static_cast<unsigned char>(text.front())) != 0 || text.front() == '.'))
        return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Catches trailing text such as "3.5x" and values too large for a double, such as "1e999".
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The maps of a batch, each read once under the path it is read from.
class MapShelf {
public:
    // Keeps a reference, so the set must stay in place for as long as get() is called.
    explicit MapShelf(BatchSet& set) : set_(set) {}

    // The map at `path`, read now if it is new; a fault is reported at the
    // line that names it.
    Read<const BatchMap*> get(const std::string& path, std::size_t line)
    {
        using Result = Read<const BatchMap*>;
        if (const auto known = by_path_.find(path); known != by_path_.end())
            return {known->second, {}};
        if (set_.maps.size() == MAX_BATCH_MAPS)
            return Result::failure(
                located(set_.scen_path, line, 0,
                        "a batch names at most " + std::to_string(MAX_BATCH_MAPS) + " maps"));
        auto read = files::read_octile_map(path);
        if (!read.value)
            return Result::failure(read.error);
        auto map = std::make_unique<BatchMap>(std::move(*read.value));
        const BatchMap* kept = map.get();
        set_.maps.push_back(std::move(map));
        by_path_.emplace(path, kept);
        return {kept, {}};
    }

private:
    BatchSet& set_;
    std::map<std::string, const BatchMap*> by_path_;
};

} // namespace

Read<BatchSet> read_batch(const std::string& scen_path)
{
    using Result = Read<BatchSet>;
    const files::TextLimits limits{MAX_SCEN_LINE, MAX_BATCH_PROBLEMS + 1};
    const auto text = files::read_text_lines(scen_path, limits);
    if (!text.value)
        return Result::failure(text.error);
    BatchSet set;
    set.scen_path = scen_path;
    MapShelf shelf(set);
    if (text.value->lines.empty() || text.value->lines[0].compare(0, 8, "version ") != 0)
        return Result::failure(located(
            scen_path, 1, 1, "not a scenario list (the first line must read \"version N\")"));
    for (std::size_t line = 2; line <= text.value->lines.size(); ++line) {
        // Empty lines (a blank line at the end, say) hold no problem.
        if (text.value->lines[line - 1].empty())
            continue;
        const auto problem = parse_scen_line(*text.value, scen_path, line);
        if (!problem.value)
            return Result::failure(problem.error);
        const auto optimal = parse_length(problem.value->length);
        if (!optimal)
            return Result::failure(located(scen_path, line, problem.value->length_column,
                                           "the length must be a number, 0 or more"));
        const auto map = shelf.get(map_path_for(scen_path, problem.value->map_name), line);
        if (!map.value)
            return Result::failure(map.error);
        const std::string fault = problem_fault(**map.value, *problem.value);
        if (!fault.empty())
            return Result::failure(located(scen_path, line, 0, fault));
        set.problems.push_back({line, *map.value, problem.value->start, problem.value->target,
                                problem.value->length, *optimal});
    }
    return {std::move(set), {}};
}

} // namespace pathmoor
