// Writes the CSV of a batch run: one row per problem, its fields quoted
// only where CSV needs it.

#include "files/batch_csv.hpp"

#include "files/number_text.hpp"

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

} // namespace

std::string batch_header()
{
    return "line,start_x,start_y,goal_x,goal_y,optimal,cost_w1,expanded_w1,cost_w10,expanded_w10,"
           "ratio_w1,ratio_w10,us_w1,us_w10\n";
}

std::string batch_row(const BatchSet& set, std::size_t index, const BatchRow& row)
{
    using files::number_text;
    const BatchProblem& problem = set.problems[index];
    auto cost = [](const SearchOutcome& outcome) {
        return outcome.cost ? number_text(*outcome.cost) : std::string();
    };
    auto ratio = [&problem](const SearchOutcome& outcome) {
        return outcome.cost && problem.optimal_value > 0.0
                   ? number_text(*outcome.cost / problem.optimal_value)
                   : std::string();
    };
    std::string text = csv_field(set.scen_path + ":" + std::to_string(problem.line));
    for (const int number : {problem.start.x, problem.start.y, problem.target.x, problem.target.y})
        text += "," + std::to_string(number);
    text += "," + problem.optimal;
    text += "," + cost(row.w1) + "," + std::to_string(row.w1.expanded);
    text += "," + cost(row.w10) + "," + std::to_string(row.w10.expanded);
    text += "," + ratio(row.w1) + "," + ratio(row.w10);
    text += "," + std::to_string(row.w1.microseconds) + "," + std::to_string(row.w10.microseconds) +
            "\n";
    return text;
}

} // namespace pathmoor
