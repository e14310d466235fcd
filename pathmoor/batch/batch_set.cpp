// Reads a .scen file for a batch run: every line parsed and placed on its
// map, every map read once, the first fault reported with its place.

#include "batch/batch_set.hpp"

#include "files/octile_map.hpp"
#include "formats/scenario_file.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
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
    // from_chars alone would also take "-3", "inf" and "nan", so the first character must be a
    // digit or a dot. The cast matters because isdigit is undefined for a negative char.
    if (text.empty() ||
        !(std::isdigit(static_cast<unsigned char>(text.front())) != 0 || text.front() == '.'))
        return std::nullopt;
    double value = 0.0;
    // from_chars stops quietly at the first character that doesn't fit: "12x" gives 12 with `end`
    // at the x. Comparing `end` with the end of the text rejects such leftovers, and a value too
    // large for a double comes back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The maps of a batch, each read once under the path it is read from.
class MapShelf {
public:
    explicit MapShelf(BatchSet& set) : set_(set) {}

    // The map at `path`, read now if it is new; a fault is reported at
    // `scen_path`'s line that names it.
    Read<const BatchMap*> get(const std::string& path, const std::string& scen_path,
                              std::size_t line)
    {
        using Result = Read<const BatchMap*>;
        // Two spellings of one path share a key: "a/../b.map" and "b.map" both become "b.map".
        // This works on the text alone, so a link to the same file under another name is read as a
        // second map.
        const std::string key = std::filesystem::path(path).lexically_normal().string();
        // Known maps are answered before the limits are checked, so a batch that already holds the
        // most maps can still name those again.
        if (const auto known = by_path_.find(key); known != by_path_.end())
            return {known->second, {}};
        if (set_.maps.size() == MAX_BATCH_MAPS)
            return Result::failure(
                located(scen_path, line, 0,
                        "a batch names at most " + std::to_string(MAX_BATCH_MAPS) + " maps"));
        auto read = files::read_octile_map(path);
        if (!read.value)
            return Result::failure(read.error);
        // Widened before multiplying, since the product of two large sides could overflow an int.
        // The sum is taken before the limit check and isn't undone on failure; read_batch gives up
        // at the first fault, so the raised total is not used again.
        cells_ += static_cast<std::size_t>(read.value->width) *
                  static_cast<std::size_t>(read.value->height);
        if (cells_ > MAX_BATCH_CELLS)
            return Result::failure(located(scen_path, line, 0,
                                           "the maps of a batch hold at most " +
                                               std::to_string(MAX_BATCH_CELLS) + " cells"));
        auto map = std::make_unique<BatchMap>(std::move(*read.value));
        // Problems keep this raw pointer. It stays valid while set_.maps grows, and when the set
        // is moved, because the vector holds owning pointers and the map itself doesn't move.
        const BatchMap* kept = map.get();
        set_.maps.push_back(std::move(map));
        by_path_.emplace(key, kept);
        return {kept, {}};
    }

private:
    // Borrowed: the set must outlive the shelf.
    BatchSet& set_;
    std::map<std::string, const BatchMap*> by_path_;
    std::size_t cells_ = 0;
};

} // namespace

Read<std::vector<std::string>> batch_files(const std::vector<std::string>& arguments)
{
    using Result = Read<std::vector<std::string>>;
    std::vector<std::string> paths;
    for (const std::string& argument : arguments) {
        // An error here is ignored on purpose of the flow below: a path that doesn't exist is
        // simply not a folder and is kept as a file name, so its fault shows when the file is
        // read.
        std::error_code error;
        if (!std::filesystem::is_directory(argument, error)) {
            paths.push_back(argument);
        } else {
            std::vector<std::string> found;
            // Both the constructor and increment report through `error` instead of throwing. The
            // condition tests it first, so a failed step ends the loop and is reported below.
            for (std::filesystem::directory_iterator entry(argument, error), end;
                 !error && entry != end; entry.increment(error)) {
                if (entry->path().extension() == ".scen")
                    found.push_back(entry->path().string());
                // One name over the limit is enough for the check after the insert to fail, so a
                // huge folder isn't listed to its end.
                if (found.size() > MAX_BATCH_FILES)
                    break;
            }
            // Tested before the empty case, or an unreadable folder would be reported as one
            // without .scen files.
            if (error)
                return Result::failure(argument + ": cannot read the folder: " + error.message());
            if (found.empty())
                return Result::failure(argument + ": no .scen file in the folder");
            // Folder listings come in no set order. Sorting gives the problems the same indices on
            // each machine with the same files, which sharing a run by shards depends on.
            std::sort(found.begin(), found.end());
            paths.insert(paths.end(), found.begin(), found.end());
        }
        // Counts what the arguments so far add up to, so two folders of 3000 files fail at the
        // second.
        if (paths.size() > MAX_BATCH_FILES)
            return Result::failure(argument + ": a batch reads at most " +
                                   std::to_string(MAX_BATCH_FILES) + " files");
    }
    return {std::move(paths), {}};
}

namespace {

// Reads one .scen file's problems into `set`, their maps onto `shelf`.
std::optional<std::string> read_scen_file(BatchSet& set, MapShelf& shelf)
{
    // read_batch has pushed this file's path just before the call, so the last entry is the
    // current file. Nothing is pushed while this runs, which keeps the reference below valid.
    const std::size_t file = set.scen_paths.size() - 1;
    const std::string& scen_path = set.scen_paths.back();
    // One line more than the problems allowed, for the version line.
    const files::TextLimits limits{MAX_SCEN_LINE, MAX_BATCH_PROBLEMS + 1};
    const auto text = files::read_text_lines(scen_path, limits);
    if (!text.value)
        return text.error;
    if (text.value->lines.empty() || text.value->lines[0].compare(0, 8, "version ") != 0)
        return located(scen_path, 1, 1,
                       "not a scenario list (the first line must read \"version N\")");
    for (std::size_t line = 2; line <= text.value->lines.size(); ++line) {
        // Empty lines (a blank line at the end, say) hold no problem.
        if (text.value->lines[line - 1].empty())
            continue;
        const auto problem = parse_scen_line(*text.value, scen_path, line);
        if (!problem.value)
            return problem.error;
        const auto optimal = parse_length(problem.value->length);
        if (!optimal)
            return located(scen_path, line, problem.value->length_column,
                           "the length must be a number, 0 or more");
        const auto map =
            shelf.get(map_path_for(scen_path, problem.value->map_name), scen_path, line);
        if (!map.value)
            return map.error;
        // Needs the map, so it comes after the shelf has found or read it; the fault concerns the
        // whole line, hence column 0.
        const std::string fault = problem_fault(**map.value, *problem.value);
        if (!fault.empty())
            return located(scen_path, line, 0, fault);
        // Counts over the files read so far, unlike the limit on lines above, which holds for one
        // file.
        if (set.problems.size() == MAX_RUN_PROBLEMS)
            return located(scen_path, line, 0,
                           "a batch holds at most " + std::to_string(MAX_RUN_PROBLEMS) +
                               " problems");
        // The values follow BatchProblem's order of fields; a field added in the middle must be
        // added here too. `costs` is left out and stays null.
        set.problems.push_back({file, line, problem.value->bucket, *map.value, problem.value->start,
                                problem.value->target, problem.value->length, *optimal});
    }
    return std::nullopt;
}

} // namespace

Read<BatchSet> read_batch(const std::vector<std::string>& scen_paths)
{
    using Result = Read<BatchSet>;
    BatchSet set;
    // Declared after the set it refers to, and shared by the files so that a map named in several
    // of them is read once.
    MapShelf shelf(set);
    for (const std::string& scen_path : scen_paths) {
        set.scen_paths.push_back(scen_path);
        if (auto fault = read_scen_file(set, shelf))
            return Result::failure(std::move(*fault));
    }
    return {std::move(set), {}};
}

} // namespace pathmoor
