// Writes the CSV of a batch run: one row per problem, its fields quoted
// only where CSV needs it.

#include "batch/batch_csv.hpp"

#include "files/number_text.hpp"

#include <charconv>

namespace pathmoor {

namespace {

// A CSV field: quoted when it holds a comma, a quote or a line end.
std::string csv_field(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// The shortest text that reads back as the same double.
std::string exact_text(double value)
{
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

} // namespace

std::string batch_cost_text(double cost)
{
    char text[400]; // the longest double in fixed form, with 8 decimals
    const auto written = std::to_chars(text, text + sizeof text, cost, std::chars_format::fixed, 8);
    return std::string(text, written.ptr);
}

// The trace's number format is %g's.
std::string weight_tag(double weight)
{
    return files::number_text(weight);
}

std::string batch_header(const std::vector<double>& weights)
{
    std::string text = "line,start_x,start_y,goal_x,goal_y,optimal";
    for (const double weight : weights)
        text += ",cost_w" + weight_tag(weight) + ",expanded_w" + weight_tag(weight);
    for (const char* column : {",ratio_w", ",us_w"}) {
        for (const double weight : weights)
            text += column + weight_tag(weight);
    }
    return text + ",bucket,problem\n";
}

std::string batch_row(const BatchSet& set, std::size_t index, const BatchRow& row)
{
    const BatchProblem& problem = set.problems[index];
    auto cost = [](const SearchFigures& outcome) {
        return outcome.cost ? batch_cost_text(*outcome.cost) : std::string();
    };
    auto ratio = [&problem](const SearchFigures& outcome) {
        return outcome.cost && problem.optimal_value > 0.0
                   ? exact_text(*outcome.cost / problem.optimal_value)
                   : std::string();
    };
    std::string text = csv_field(set.scen_paths[problem.file] + ":" + std::to_string(problem.line));
    for (const int number : {problem.start.x, problem.start.y, problem.target.x, problem.target.y})
        text += "," + std::to_string(number);
    text += "," + problem.optimal;
    for (const SearchFigures& figures : row.figures)
        text += "," + cost(figures) + "," + std::to_string(figures.expanded);
    for (const SearchFigures& figures : row.figures)
        text += "," + ratio(figures);
    for (const SearchFigures& figures : row.figures)
        text += "," + std::to_string(figures.microseconds);
    text += "," + csv_field(problem.bucket) + "," + std::to_string(index) + "\n";
    return text;
}

} // namespace pathmoor
