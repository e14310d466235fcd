// Draws a batch run's chart as plain SVG text: two panels over the same
// buckets, marks joined by lines, axes with their ticks, and a legend.

#include "batch/batch_plot.hpp"

#include "files/number_text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace pathmoor {

namespace {

constexpr double WIDTH = 860;
constexpr double LEFT = 90;
constexpr double RIGHT = 830;
// The panels: expansions above, cost ratio below.
constexpr double TOP_HIGH = 60;
constexpr double TOP_LOW = 320;
constexpr double LOW_HIGH = 390;
constexpr double LOW_LOW = 530;
constexpr double HEIGHT = 600;
// Bucket labels shown at most.
constexpr std::size_t MAX_LABELS = 25;

std::optional<double> number_of(const std::string& text)
{
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Text safe inside an XML attribute or element: markup escaped, control
// characters and bytes outside ASCII (which need not be UTF-8) replaced.
std::string xml_text(const std::string& text)
{
    std::string safe;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '&')
            safe += "&amp;";
        else if (c == '<')
            safe += "&lt;";
        else if (c == '>')
            safe += "&gt;";
        else if (c == '"')
            safe += "&quot;";
        else if (byte < 0x20 || byte >= 0x7f)
            safe += '?';
        else
            safe += c;
    }
    return safe;
}

std::string num(double value)
{
    return files::number_text(std::round(value * 10.0) / 10.0);
}

class Svg {
public:
    void line(double x1, double y1, double x2, double y2, const char* style)
    {
        text_ += "<line x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) +
                 "\" y2=\"" + num(y2) + "\" " + style + "/>\n";
    }
    void label(double x, double y, const std::string& words, const char* anchor,
               const char* extra = "")
    {
        text_ += "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" text-anchor=\"" + anchor + "\"" +
                 extra + ">" + xml_text(words) + "</text>\n";
    }
    void polyline(const std::vector<std::pair<double, double>>& points, const char* colour)
    {
        if (points.size() < 2)
            return;
        text_ += "<polyline fill=\"none\" stroke=\"" + std::string(colour) + "\" points=\"";
        for (const auto& [x, y] : points)
            text_ += num(x) + "," + num(y) + " ";
        text_ += "\"/>\n";
    }
    // One mark: `shape` is "circle", "square" or "diamond".
    void mark(double x, double y, const char* shape, const char* colour, const char* series,
              const std::string& bucket)
    {
        const std::string common = " fill=\"" + std::string(colour) + "\" class=\"mark " + series +
                                   "\" data-bucket=\"" + xml_text(bucket) + "\"/>\n";
        if (std::string_view(shape) == "circle")
            text_ += "<circle cx=\"" + num(x) + "\" cy=\"" + num(y) + "\" r=\"4\"" + common;
        else if (std::string_view(shape) == "square")
            text_ += "<rect x=\"" + num(x - 4) + "\" y=\"" + num(y - 4) +
                     "\" width=\"8\" height=\"8\"" + common;
        else
            text_ += "<polygon points=\"" + num(x) + "," + num(y - 5) + " " + num(x + 5) + "," +
                     num(y) + " " + num(x) + "," + num(y + 5) + " " + num(x - 5) + "," + num(y) +
                     "\"" + common;
    }
    std::string& text() { return text_; }

private:
    std::string text_;
};

constexpr const char* AXIS = "stroke=\"black\"";
constexpr const char* GRID = "stroke=\"#dddddd\"";
constexpr const char* W1_COLOUR = "#1f77b4";
constexpr const char* W10_COLOUR = "#d62728";
constexpr const char* RATIO_COLOUR = "#2ca02c";

// Files the title names at most; the rest it counts.
constexpr std::size_t MAX_TITLE_FILES = 3;
// Space kept between the panels' sides and buckets placed by number, and
// between the centres of two bucket labels so placed.
constexpr double NUMBERED_MARGIN = 20;
constexpr double LABEL_GAP = 30;

std::vector<double> even_xs(std::size_t count)
{
    std::vector<double> xs;
    for (std::size_t i = 0; i < count; ++i)
        xs.push_back(LEFT +
                     (RIGHT - LEFT) * (static_cast<double>(i) + 0.5) / static_cast<double>(count));
    return xs;
}

// The x of each bucket: by its number along the axis when every bucket is
// a number (as means() then sorts them), else spread evenly in their order.
struct BucketPlaces {
    std::vector<double> xs;
    bool by_number = false;
};

BucketPlaces place_buckets(const std::vector<BucketMeans>& buckets)
{
    std::vector<double> numbers;
    for (const BucketMeans& b : buckets) {
        if (const auto number = number_of(b.bucket); number && std::isfinite(*number))
            numbers.push_back(*number);
    }
    if (numbers.size() < buckets.size() || buckets.empty())
        return {even_xs(buckets.size()), false};
    const auto [low, high] = std::minmax_element(numbers.begin(), numbers.end());
    const double span = *high - *low;
    if (!std::isfinite(span))
        return {even_xs(buckets.size()), false};
    BucketPlaces places{{}, true};
    for (const double number : numbers) {
        places.xs.push_back(span > 0.0
                                ? LEFT + NUMBERED_MARGIN +
                                      (RIGHT - LEFT - 2 * NUMBERED_MARGIN) * (number - *low) / span
                                : (LEFT + RIGHT) / 2);
    }
    return places;
}

void draw_expansions(Svg& svg, const std::vector<BucketMeans>& buckets,
                     const std::vector<double>& xs)
{
    double low = 1.0, high = 10.0;
    for (const BucketMeans& b : buckets)
        high = std::max({high, b.expanded_w1, b.expanded_w10});
    const int top_decade = static_cast<int>(std::ceil(std::log10(high)));
    auto y_of = [&](double value) {
        const double share = std::log10(std::max(value, low)) / top_decade;
        return TOP_LOW - (TOP_LOW - TOP_HIGH) * share;
    };
    for (int decade = 0; decade <= top_decade; ++decade) {
        const double y = y_of(std::pow(10.0, decade));
        svg.line(LEFT, y, RIGHT, y, GRID);
        svg.label(LEFT - 8, y + 4, "1e" + std::to_string(decade), "end");
    }
    svg.line(LEFT, TOP_HIGH, LEFT, TOP_LOW, AXIS);
    svg.line(LEFT, TOP_LOW, RIGHT, TOP_LOW, AXIS);
    svg.label(20, (TOP_HIGH + TOP_LOW) / 2, "mean nodes expanded (log scale)", "middle",
              " transform=\"rotate(-90 20 190)\"");
    std::vector<std::pair<double, double>> w1, w10;
    for (std::size_t i = 0; i < buckets.size(); ++i) {
        w1.emplace_back(xs[i], y_of(buckets[i].expanded_w1));
        w10.emplace_back(xs[i], y_of(buckets[i].expanded_w10));
    }
    svg.polyline(w1, W1_COLOUR);
    svg.polyline(w10, W10_COLOUR);
    for (std::size_t i = 0; i < buckets.size(); ++i) {
        svg.mark(w1[i].first, w1[i].second, "circle", W1_COLOUR, "expanded-w1", buckets[i].bucket);
        svg.mark(w10[i].first, w10[i].second, "square", W10_COLOUR, "expanded-w10",
                 buckets[i].bucket);
    }
}

void draw_ratios(Svg& svg, const std::vector<BucketMeans>& buckets, const std::vector<double>& xs)
{
    double high = 1.1;
    for (const BucketMeans& b : buckets)
        high = std::max(high, b.cost_ratio);
    high = std::ceil(high * 10.0) / 10.0;
    auto y_of = [&](double ratio) {
        return LOW_LOW - (LOW_LOW - LOW_HIGH) * (std::max(ratio, 1.0) - 1.0) / (high - 1.0);
    };
    for (const double tick : {1.0, (1.0 + high) / 2, high}) {
        svg.line(LEFT, y_of(tick), RIGHT, y_of(tick), GRID);
        svg.label(LEFT - 8, y_of(tick) + 4, files::number_text(tick), "end");
    }
    svg.line(LEFT, LOW_HIGH, LEFT, LOW_LOW, AXIS);
    svg.line(LEFT, LOW_LOW, RIGHT, LOW_LOW, AXIS);
    svg.label(20, (LOW_HIGH + LOW_LOW) / 2, "mean cost w10 / w1", "middle",
              " transform=\"rotate(-90 20 460)\"");
    std::vector<std::pair<double, double>> points;
    for (std::size_t i = 0; i < buckets.size(); ++i) {
        if (buckets[i].cost_ratio > 0.0)
            points.emplace_back(xs[i], y_of(buckets[i].cost_ratio));
    }
    svg.polyline(points, RATIO_COLOUR);
    for (std::size_t i = 0; i < buckets.size(); ++i) {
        if (buckets[i].cost_ratio > 0.0)
            svg.mark(xs[i], y_of(buckets[i].cost_ratio), "diamond", RATIO_COLOUR, "ratio",
                     buckets[i].bucket);
    }
}

// Buckets evenly spread get every so many labelled; buckets placed by
// number get a label wherever it keeps clear of the one before.
void draw_bucket_labels(Svg& svg, const std::vector<BucketMeans>& buckets,
                        const BucketPlaces& places)
{
    const std::vector<double>& xs = places.xs;
    if (!places.by_number) {
        const std::size_t every = (buckets.size() + MAX_LABELS - 1) / MAX_LABELS;
        for (std::size_t i = 0; i < buckets.size(); i += std::max<std::size_t>(every, 1))
            svg.label(xs[i], LOW_LOW + 18, buckets[i].bucket, "middle");
        return;
    }
    std::optional<double> last;
    for (std::size_t i = 0; i < buckets.size(); ++i) {
        if (last && xs[i] - *last < LABEL_GAP)
            continue;
        svg.label(xs[i], LOW_LOW + 18, buckets[i].bucket, "middle");
        last = xs[i];
    }
}

void draw_buckets_and_legend(Svg& svg, const std::vector<BucketMeans>& buckets,
                             const BucketPlaces& places, const std::string& title)
{
    draw_bucket_labels(svg, buckets, places);
    svg.label((LEFT + RIGHT) / 2, LOW_LOW + 44, "bucket", "middle");
    svg.label(WIDTH / 2, 28, title, "middle", " font-size=\"16\"");
    const double y = TOP_LOW + 36;
    svg.mark(LEFT + 10, y - 4, "circle", W1_COLOUR, "legend", "");
    svg.label(LEFT + 20, y, "expanded, weight 1.0", "start");
    svg.mark(LEFT + 220, y - 4, "square", W10_COLOUR, "legend", "");
    svg.label(LEFT + 230, y, "expanded, weight 10.0", "start");
    svg.mark(LEFT + 440, y - 4, "diamond", RATIO_COLOUR, "legend", "");
    svg.label(LEFT + 450, y, "cost ratio w10 / w1", "start");
}

} // namespace

void BucketTally::add(const BatchProblem& problem, const BatchRow& row)
{
    Sums& sums = sums_.try_emplace(problem.bucket, Sums{sums_.size()}).first->second;
    ++sums.problems;
    // The chart sets the second search beside the first (a list of one
    // beside itself).
    const SearchFigures& first = row.figures.front();
    const SearchFigures& second = row.figures.size() > 1 ? row.figures[1] : first;
    sums.expanded_w1 += first.expanded;
    sums.expanded_w10 += second.expanded;
    if (first.cost && second.cost && *first.cost > 0.0) {
        ++sums.ratios;
        sums.cost_ratio += *second.cost / *first.cost;
    }
}

std::vector<BucketMeans> BucketTally::means() const
{
    std::vector<std::pair<std::size_t, BucketMeans>> ordered;
    bool numbered = true;
    for (const auto& [bucket, sums] : sums_) {
        const auto count = static_cast<double>(sums.problems);
        ordered.push_back(
            {sums.order,
             {bucket, sums.expanded_w1 / count, sums.expanded_w10 / count,
              sums.ratios == 0 ? 0.0 : sums.cost_ratio / static_cast<double>(sums.ratios)}});
        numbered = numbered && number_of(bucket).has_value();
    }
    std::sort(ordered.begin(), ordered.end(), [numbered](const auto& a, const auto& b) {
        return numbered ? *number_of(a.second.bucket) < *number_of(b.second.bucket)
                        : a.first < b.first;
    });
    std::vector<BucketMeans> means;
    means.reserve(ordered.size());
    for (auto& entry : ordered)
        means.push_back(std::move(entry.second));
    return means;
}

std::string plot_title(const std::vector<std::string>& files,
                       const std::vector<std::string>& options)
{
    std::string title = "pathmoor --batch";
    for (std::size_t i = 0; i < files.size() && i < MAX_TITLE_FILES; ++i)
        title += " " + files[i];
    if (files.size() > MAX_TITLE_FILES)
        title += " (and " + std::to_string(files.size() - MAX_TITLE_FILES) + " more)";
    for (const std::string& option : options)
        title += " " + option;
    return title + ": per bucket";
}

std::string plot_svg(const std::vector<BucketMeans>& buckets, const std::string& title)
{
    Svg svg;
    svg.text() = std::string(PLOT_HEADER) + "\n" +
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(WIDTH) +
                 "\" height=\"" + num(HEIGHT) + "\" viewBox=\"0 0 " + num(WIDTH) + " " +
                 num(HEIGHT) + "\" font-family=\"sans-serif\" font-size=\"12\">\n" +
                 "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    const BucketPlaces places = place_buckets(buckets);
    draw_expansions(svg, buckets, places.xs);
    draw_ratios(svg, buckets, places.xs);
    draw_buckets_and_legend(svg, buckets, places, title);
    svg.text() += "</svg>\n";
    return svg.text();
}

} // namespace pathmoor
