// Draws a batch run's chart as plain SVG text: two panels over the same
// buckets, a series of marks joined by lines per search, axes with their
// ticks, and a legend.

#include "batch/batch_plot.hpp"

#include "batch/batch_csv.hpp"
#include "files/number_text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>

namespace pathmoor {

namespace {

// Rows reach the chart through BucketTally, which sums them by bucket; means() turns the sums into
// ordered averages, and plot_svg draws those. The x positions are worked out once and handed to
// both panels, so a bucket stands at the same x in each. Everything is appended to one growing SVG
// text, where later elements cover earlier ones, so the order of the drawing calls matters. The
// drawing code indexes by weight without checks: each BucketMeans needs one expansion mean per
// weight and one ratio per weight after the first, in the same order.
constexpr double WIDTH = 860;
constexpr double LEFT = 90;
constexpr double RIGHT = 830;
// The panels: expansions above, cost ratio below.
constexpr double TOP_HIGH = 60;
constexpr double TOP_LOW = 320;
// SVG's y grows downwards, so each panel's HIGH edge has the smaller number: this panel runs from
// 390 at its top to 530 at its base.
constexpr double LOW_HIGH = 390;
constexpr double LOW_LOW = 530;
constexpr double HEIGHT = 600;
// Bucket labels shown at most.
constexpr std::size_t MAX_LABELS = 25;

std::optional<double> number_of(const std::string& text)
{
    // The whole text has to be a number: "12" passes, while "12a", " 12" and an empty name give
    // nothing. "inf" also passes, so a caller that needs a finite value tests for that itself.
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
    // Coordinates are rounded to one decimal to keep the text short: 182.46 becomes 1824.6, then
    // 1825, and is written 182.5.
    return files::number_text(std::round(value * 10.0) / 10.0);
}

// Collects the elements in call order. Only a label's words and a mark's bucket are escaped;
// styles, anchors, colours, series names and `extra` go in as they are, so they must already be
// valid markup. `extra` must begin with a space, since it directly follows a closing quote.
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
        // A line needs two points; a lone bucket is shown by its mark only.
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
        // The shared tail of every shape, including the closing "/>", so nothing may be appended
        // to the element after it.
        const std::string common = " fill=\"" + std::string(colour) + "\" class=\"mark " + series +
                                   "\" data-bucket=\"" + xml_text(bucket) + "\"/>\n";
        // Comparing as string_view compares the characters; two const char pointers would compare
        // addresses. Any name other than "circle" and "square" draws the diamond.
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
// A colour per search of the list, the first two those of the default
// list's weights 1.0 and 10.0.
constexpr const char* SERIES_COLOURS[] = {"#1f77b4", "#d62728", "#ff7f0e", "#9467bd",
                                          "#8c564b", "#e377c2", "#7f7f7f", "#17becf"};
constexpr const char* RATIO_COLOUR = "#2ca02c";

const char* series_colour(std::size_t search)
{
    // The colours repeat after eight searches. As eight is even, the ninth search also gets the
    // first one's circle and looks just like it.
    return SERIES_COLOURS[search % std::size(SERIES_COLOURS)];
}

// Circles and squares in turn, the first search's circles.
const char* series_shape(std::size_t search)
{
    return search % 2 == 0 ? "circle" : "square";
}

std::string tag(double weight)
{
    // Built on the same text as the CSV columns, so the mark class "expanded-w10" goes with the
    // column expanded_w10.
    return "w" + weight_tag(weight);
}

// Files the title names at most; the rest it counts.
constexpr std::size_t MAX_TITLE_FILES = 3;
// Space kept between the panels' sides and buckets placed by number, and
// between the centres of two bucket labels so placed.
constexpr double NUMBERED_MARGIN = 20;
constexpr double LABEL_GAP = 30;

std::vector<double> even_xs(std::size_t count)
{
    // Each bucket sits in the middle of an equal slot. With 4 buckets a slot is 740 / 4 = 185
    // wide, so the first is at 90 + 92.5 = 182.5 and the last at 737.5. A count of 0 never reaches
    // the division.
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
    // Fewer numbers than buckets means at least one name was not a finite number; a single such
    // name puts the whole chart on even spacing.
    if (numbers.size() < buckets.size() || buckets.empty())
        return {even_xs(buckets.size()), false};
    const auto [low, high] = std::minmax_element(numbers.begin(), numbers.end());
    const double span = *high - *low;
    // Two finite numbers can still lie too far apart for a double, such as -1e308 and 1e308;
    // dividing by an infinite span would lose their positions.
    if (!std::isfinite(span))
        return {even_xs(buckets.size()), false};
    BucketPlaces places{{}, true};
    for (const double number : numbers) {
        // Buckets 0, 5 and 20 land at 110, 110 + 700 * 5 / 20 = 285, and 810. A span of 0, from
        // one bucket or from names such as "1" and "1.0", would divide by zero, so those go to the
        // centre at 460.
        places.xs.push_back(span > 0.0
                                ? LEFT + NUMBERED_MARGIN +
                                      (RIGHT - LEFT - 2 * NUMBERED_MARGIN) * (number - *low) / span
                                : (LEFT + RIGHT) / 2);
    }
    return places;
}

void draw_expansions(Svg& svg, const std::vector<BucketMeans>& buckets,
                     const std::vector<double>& xs, const std::vector<double>& weights)
{
    // Starting `high` at 10 keeps top_decade at 1 or more, so y_of never divides by zero, even
    // with no buckets.
    double low = 1.0, high = 10.0;
    for (const BucketMeans& b : buckets)
        for (const double expanded : b.expanded)
            high = std::max(high, expanded);
    // The axis ends on a whole decade: a largest mean of 2500 has a logarithm of about 3.4, giving
    // 4 decades, and a mean of 100 is then drawn at 320 - 260 * 2 / 4 = 190.
    const int top_decade = static_cast<int>(std::ceil(std::log10(high)));
    auto y_of = [&](double value) {
        // Means below 1 are drawn on the base line, because the logarithm of 0 is minus infinity.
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
    // The 190 in the rotation is the panel's middle, (60 + 320) / 2, written out as text; it has
    // to change along with TOP_HIGH or TOP_LOW, or the label turns about the wrong point.
    svg.label(20, (TOP_HIGH + TOP_LOW) / 2, "mean nodes expanded (log scale)", "middle",
              " transform=\"rotate(-90 20 190)\"");
    std::vector<std::vector<std::pair<double, double>>> series(weights.size());
    for (std::size_t i = 0; i < buckets.size(); ++i)
        for (std::size_t w = 0; w < weights.size(); ++w)
            series[w].emplace_back(xs[i], y_of(buckets[i].expanded[w]));
    for (std::size_t w = 0; w < weights.size(); ++w)
        svg.polyline(series[w], series_colour(w));
    // Marks get a pass of their own after all the lines, so that no series' line runs over
    // another's marks.
    for (std::size_t i = 0; i < buckets.size(); ++i) {
        for (std::size_t w = 0; w < weights.size(); ++w) {
            const std::string mark = "expanded-" + tag(weights[w]);
            svg.mark(series[w][i].first, series[w][i].second, series_shape(w), series_colour(w),
                     mark.c_str(), buckets[i].bucket);
        }
    }
}

// The mean cost ratio of each later search to the first: the default
// list's one series in its own colour, more in their weights' colours.
void draw_ratios(Svg& svg, const std::vector<BucketMeans>& buckets, const std::vector<double>& xs,
                 const std::vector<double>& weights)
{
    // A floor above 1 keeps `high - 1.0` from being zero when every ratio is 1 or there are none.
    double high = 1.1;
    for (const BucketMeans& b : buckets)
        for (const double ratio : b.cost_ratios)
            high = std::max(high, ratio);
    // Rounded up to the next tenth: 1.23 becomes 1.3, with ticks at 1, 1.15 and 1.3. A ratio of
    // 1.15 is then drawn at 530 - 140 * 0.5 = 460, and one below 1 on the base line.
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
    // There must be at least one weight here, even though a single weight draws no ratio series.
    const std::string first = tag(weights.front());
    const std::string label = weights.size() == 2 ? "mean cost " + tag(weights[1]) + " / " + first
                                                  : "mean cost / " + first + " cost";
    // As in the upper panel, the 460 is the panel's middle, (390 + 530) / 2, and must follow its
    // edges.
    svg.label(20, (LOW_HIGH + LOW_LOW) / 2, label, "middle", " transform=\"rotate(-90 20 460)\"");
    // Ratio r belongs to search r + 1, as the first search has none. Writing the test as `r + 1 <`
    // avoids subtracting from an unsigned size.
    for (std::size_t r = 0; r + 1 < weights.size(); ++r) {
        const char* colour = weights.size() == 2 ? RATIO_COLOUR : series_colour(r + 1);
        const std::string mark = r == 0 ? "ratio" : "ratio-" + tag(weights[r + 1]);
        std::vector<std::pair<double, double>> points;
        for (std::size_t i = 0; i < buckets.size(); ++i) {
            // A ratio of 0 means there was nothing to compare, so the bucket gets neither point
            // nor mark, and the line joins its neighbours straight across the gap.
            if (buckets[i].cost_ratios[r] > 0.0)
                points.emplace_back(xs[i], y_of(buckets[i].cost_ratios[r]));
        }
        svg.polyline(points, colour);
        for (std::size_t i = 0; i < buckets.size(); ++i) {
            if (buckets[i].cost_ratios[r] > 0.0)
                svg.mark(xs[i], y_of(buckets[i].cost_ratios[r]), "diamond", colour, mark.c_str(),
                         buckets[i].bucket);
        }
    }
}

// Buckets evenly spread get every so many labelled; buckets placed by
// number get a label wherever it keeps clear of the one before.
void draw_bucket_labels(Svg& svg, const std::vector<BucketMeans>& buckets,
                        const BucketPlaces& places)
{
    const std::vector<double>& xs = places.xs;
    if (!places.by_number) {
        // Division rounded up: 60 buckets give 84 / 25 = 3, so every third is labelled, 20 in all;
        // up to 25 buckets are all labelled.
        const std::size_t every = (buckets.size() + MAX_LABELS - 1) / MAX_LABELS;
        for (std::size_t i = 0; i < buckets.size(); i += std::max<std::size_t>(every, 1))
            svg.label(xs[i], LOW_LOW + 18, buckets[i].bucket, "middle");
        return;
    }
    // The x of the last bucket labelled, not merely the one before: at 110, 125 and 145 the second
    // is skipped, and the third is drawn because it is 35 from the first. This relies on the
    // buckets arriving in ascending order, as means() sorts them.
    std::optional<double> last;
    for (std::size_t i = 0; i < buckets.size(); ++i) {
        if (last && xs[i] - *last < LABEL_GAP)
            continue;
        svg.label(xs[i], LOW_LOW + 18, buckets[i].bucket, "middle");
        last = xs[i];
    }
}

// The legend: each search's marks, then the ratios'; every 220 pixels
// (the first 10 in) for the default two weights, closer for more.
void draw_legend(Svg& svg, const std::vector<double>& weights)
{
    // At 356, the legend lies in the gap between the panels, which runs from 320 to 390.
    const double y = TOP_LOW + 36;
    const std::size_t entries = weights.size() + (weights.size() > 1 ? 1 : 0);
    const double step = entries <= 3 ? 220.0 : (RIGHT - LEFT) / static_cast<double>(entries);
    const bool two = weights.size() == 2;
    for (std::size_t w = 0; w < weights.size(); ++w) {
        const double x = LEFT + std::max(10.0, step * static_cast<double>(w));
        svg.mark(x, y - 4, series_shape(w), series_colour(w), "legend", "");
        // From five weights on there are more than 5 entries, and the names shrink to the bare tag
        // to fit the narrower step.
        const std::string name = entries > 5 ? tag(weights[w]) : "expanded " + tag(weights[w]);
        svg.label(x + 10, y, two ? "expanded, weight " + AStar::weight_text(weights[w]) : name,
                  "start");
    }
    if (weights.size() < 2)
        return;
    const double x = LEFT + step * static_cast<double>(weights.size());
    // With more than two weights this one diamond stands for all the ratio series, in the colour
    // of the second search, the first that has a ratio.
    svg.mark(x, y - 4, "diamond", two ? RATIO_COLOUR : series_colour(1), "legend", "");
    svg.label(x + 10, y,
              two ? "cost ratio " + tag(weights[1]) + " / " + tag(weights[0])
                  : "cost / " + tag(weights[0]),
              "start");
}

void draw_buckets_and_legend(Svg& svg, const std::vector<BucketMeans>& buckets,
                             const BucketPlaces& places, const std::string& title,
                             const std::vector<double>& weights)
{
    draw_bucket_labels(svg, buckets, places);
    svg.label((LEFT + RIGHT) / 2, LOW_LOW + 44, "bucket", "middle");
    svg.label(WIDTH / 2, 28, title, "middle", " font-size=\"16\"");
    draw_legend(svg, weights);
}

} // namespace

void BucketTally::add(const BatchProblem& problem, const BatchRow& row)
{
    const std::size_t later = searches_ > 0 ? searches_ - 1 : 0;
    // The new entry's order is read from sums_.size() before the insertion, so buckets are
    // numbered 0, 1, 2 as first seen. For a known bucket try_emplace changes nothing and returns
    // the existing sums.
    Sums& sums =
        sums_
            .try_emplace(problem.bucket,
                         Sums{sums_.size(), 0, std::vector<double>(searches_, 0.0),
                              std::vector<std::size_t>(later, 0), std::vector<double>(later, 0.0)})
            .first->second;
    // Counts every problem, solved or not, as the divisor for expansions; ratios have their own
    // counts because only problems with both costs add to them.
    ++sums.problems;
    const std::vector<SearchFigures>& figures = row.figures;
    for (std::size_t w = 0; w < searches_ && w < figures.size(); ++w)
        sums.expanded[w] += figures[w].expanded;
    // The row must hold at least one search's figures, as front() on an empty vector is undefined.
    const std::optional<double>& first = figures.front().cost;
    for (std::size_t w = 1; w < searches_ && w < figures.size(); ++w) {
        // A first cost of 0 cannot be divided by, so such a problem is left out. Ratios are
        // averaged per problem: costs 10 and 12, then 20 and 20, give (1.2 + 1.0) / 2 = 1.1,
        // whatever the lengths of the paths.
        if (first && figures[w].cost && *first > 0.0) {
            ++sums.ratios[w - 1];
            sums.cost_ratios[w - 1] += *figures[w].cost / *first;
        }
    }
}

std::vector<BucketMeans> BucketTally::means() const
{
    std::vector<std::pair<std::size_t, BucketMeans>> ordered;
    bool numbered = true;
    for (const auto& [bucket, sums] : sums_) {
        // Never 0, since a bucket's entry exists only once add() has counted a problem in it.
        const auto count = static_cast<double>(sums.problems);
        BucketMeans means{bucket, {}, {}};
        for (const double expanded : sums.expanded)
            means.expanded.push_back(expanded / count);
        for (std::size_t r = 0; r < sums.ratios.size(); ++r)
            means.cost_ratios.push_back(
                sums.ratios[r] == 0 ? 0.0
                                    : sums.cost_ratios[r] / static_cast<double>(sums.ratios[r]));
        ordered.emplace_back(sums.order, std::move(means));
        numbered = numbered && number_of(bucket).has_value();
    }
    // The map yields names in text order, "10" before "9", so both cases need a sort.
    // Dereferencing number_of is valid because `numbered` is true only if every name was parsed.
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
    // Five files give the first three names and then "(and 2 more)".
    if (files.size() > MAX_TITLE_FILES)
        title += " (and " + std::to_string(files.size() - MAX_TITLE_FILES) + " more)";
    for (const std::string& option : options)
        title += " " + option;
    return title + ": per bucket";
}

std::string plot_svg(const std::vector<BucketMeans>& buckets, const std::string& title,
                     const std::vector<double>& weights)
{
    Svg svg;
    // The white rectangle comes first so that everything drawn afterwards lies on top of it.
    svg.text() = std::string(PLOT_HEADER) + "\n" +
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(WIDTH) +
                 "\" height=\"" + num(HEIGHT) + "\" viewBox=\"0 0 " + num(WIDTH) + " " +
                 num(HEIGHT) + "\" font-family=\"sans-serif\" font-size=\"12\">\n" +
                 "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    const BucketPlaces places = place_buckets(buckets);
    draw_expansions(svg, buckets, places.xs, weights);
    draw_ratios(svg, buckets, places.xs, weights);
    draw_buckets_and_legend(svg, buckets, places, title, weights);
    svg.text() += "</svg>\n";
    return svg.text();
}

} // namespace pathmoor
