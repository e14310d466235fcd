#include "viewer/side_by_side.hpp"

#include "files/atomic_save.hpp"
#include "files/block_output.hpp"
#include "frame/frame_picture.hpp"
#include "frame/window_grow.hpp"
#include "frame/window_setup.hpp"
#include "viewer/columns.hpp"
#include "viewer/comparison.hpp"
#include "viewer/key_help.hpp"
#include "viewer/markers.hpp"
#include "viewer/play.hpp"
#include "viewer/timeline.hpp"
#include "viewer/viewer.hpp"
#include "viewer/viewer_key_table.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <iostream>
#include <memory>
#include <optional>
#include <unistd.h>

namespace AStar {

namespace {

using pathmoor::BLOCK_SIZE;

const sf::Color COLUMN_LINE(128, 128, 128);

// The request the columns share.
struct SharedRequest {
    Position start{0, 0};
    Position target{0, 0};
    int N = 1;
    int M = 1;
    const std::list<Position>& unwalkables;
    MoveRule rule = MoveRule::CornerCutting;
    const CostGrid& costs;
};

// One search and what its column shows: a viewer of the column's size.
struct Column {
    Column(const SharedRequest& request, SearchSettings search, std::ostream& trace,
           ViewerComparison compared, sf::Vector2u size)
        : state(request.start, request.target, request.N, request.M, request.unwalkables, search,
                request.rule, request.costs),
          timeline(state, trace),
          unwalkables(request.unwalkables),
          comparison(compared),
          sprites(request.start, request.target),
          view(BLOCK_SIZE, size),
          view_input([this] {
              return grid::CellRect{0, 0, state.N(), state.M()};
          })
    {
        // An area larger than its column shows fitted into it.
        const sf::Vector2u own(static_cast<unsigned>(request.N * BLOCK_SIZE),
                               static_cast<unsigned>(request.M * BLOCK_SIZE));
        if (size != own)
            view.fit({0, 0, request.N, request.M});
        picture.create(size.x, size.y);
    }

    SearchState state;
    Timeline timeline;
    const std::list<Position>& unwalkables;
    Play play;
    ViewerComparison comparison;
    ViewerSprites sprites;
    grid::GridView view;
    grid::ViewInput view_input;
    sf::RenderTexture picture;
    std::vector<std::string> counter_lines;
    grid::PanelLayout counters_layout;
};

using Columns = std::vector<std::unique_ptr<Column>>;

// Everything the window shows: two equal scenes draw the same frame.
struct SideBySideScene {
    std::vector<ViewerFrameScene> columns;
    std::vector<std::string> key_help;

    bool operator==(const SideBySideScene& other) const
    {
        return columns == other.columns && key_help == other.key_help;
    }
};

// An event of the window as the column beginning at window pixel `left`
// sees it.
sf::Event in_column(sf::Event event, int left)
{
    switch (event.type) {
    case sf::Event::MouseWheelScrolled:
        event.mouseWheelScroll.x -= left;
        break;
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased:
        event.mouseButton.x -= left;
        break;
    case sf::Event::MouseMoved:
        event.mouseMove.x -= left;
        break;
    default:
        break;
    }
    return event;
}

// The window, its columns' layout and the keys and panels all columns share.
class SideBySideWindow {
public:
    SideBySideWindow(std::size_t count, int N, int M);

    const ColumnLayout& layout() const { return layout_; }
    // Draws the frame if the picture changed, then takes every waiting
    // event: the keys of the batch, or nothing once the window is closed.
    std::optional<BatchKeys> show(Columns& columns);

private:
    SideBySideScene scene_of(Columns& columns);
    std::optional<CountersScene> counters_scene(Column& column,
                                                std::optional<sf::Vector2i> pointer);
    void draw(sf::RenderTarget& target, Columns& columns, const SideBySideScene& scene);
    void save_picture(Columns& columns);
    void draw_column(Column& column, const ViewerFrameScene& scene);
    bool take_events(Columns& columns);
    void feed_views(const sf::Event& event, Columns& columns);
    std::optional<sf::Vector2i> pointer_in(std::size_t i) const;

    sf::RenderWindow window_;
    ColumnLayout layout_;
    grid::InspectorInput inspector_;
    ViewerKeys keys_;
    std::string title_ = "Pathmoor!";
    std::optional<grid::FrameSchedule<SideBySideScene>> frames_;
    grid::KeyToggle picture_key_{
        grid::key_for(pathmoor::viewer_key_table(), pathmoor::ViewerAction::Picture)};
    bool picture_asked_ = false;           // F12 in the batch of events just taken
    std::optional<SideBySideScene> shown_; // the frame on screen
};

// Opens at the columns' own size, or within the room the window has on the
// screen (the work area less the window's frame), which is known only once
// the window is there.
SideBySideWindow::SideBySideWindow(std::size_t count, int N, int M)
    : inspector_(grid::panel_font, grid::missing_font_notice(), std::cerr),
      keys_(grid::panel_font, grid::missing_font_notice(), std::cerr)
{
    const sf::VideoMode screen = sf::VideoMode::getDesktopMode();
    layout_ = columns_for(count, N, M, BLOCK_SIZE, {screen.width, screen.height});
    const sf::Vector2u size = layout_.window();
    grid::open_window(window_, size.x, size.y, "Pathmoor!", sf::Style::Titlebar | sf::Style::Close);
    const grid::WindowRoom room = grid::window_room(window_);
    const ColumnLayout fitted = columns_for(count, N, M, BLOCK_SIZE, {room.width, room.height});
    if (fitted.window() != size) {
        layout_ = fitted;
        grid::place_in_room(window_, layout_.window(), room);
    }
    frames_.emplace(window_);
}

std::optional<sf::Vector2i> SideBySideWindow::pointer_in(std::size_t i) const
{
    const std::optional<sf::Vector2i> pointer = inspector_.pointer();
    if (!pointer || layout_.column_at(pointer->x) != i)
        return std::nullopt;
    return sf::Vector2i(pointer->x - layout_.left(i), pointer->y);
}

std::optional<BatchKeys> SideBySideWindow::show(Columns& columns)
{
    const Play& play = columns.front()->play;
    std::string title = viewer_title(play);
    if (title != title_)
        window_.setTitle(title_ = std::move(title));
    SideBySideScene scene = scene_of(columns);
    if (frames_->needs_frame(scene)) {
        draw(window_, columns, scene);
        window_.display();
        frames_->presented(scene);
        shown_ = std::move(scene);
    }
    frames_->end_pass();
    if (!take_events(columns))
        return std::nullopt;
    // The events have changed nothing yet: the picture is the frame they
    // came to.
    if (picture_asked_)
        save_picture(columns);
    return BatchKeys{keys_.move(), keys_.play_toggled(), keys_.rate_steps()};
}

// F12: the frame on screen, drawn again off screen and written as a
// picture named after the first column's step.
void SideBySideWindow::save_picture(Columns& columns)
{
    if (!shown_)
        return;
    const std::string stem =
        "pathmoor-side-by-side-step" + std::to_string(columns.front()->state.total_expanded());
    grid::save_frame_picture(
        "pathmoor", layout_.window(),
        [&](sf::RenderTarget& target) { draw(target, columns, *shown_); },
        files::free_name(stem, ".png"), std::cerr);
}

SideBySideScene SideBySideWindow::scene_of(Columns& columns)
{
    SideBySideScene scene;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        Column& column = *columns[i];
        const std::optional<sf::Vector2i> pointer = pointer_in(i);
        ViewerFrameScene shown{column.state.total_expanded(), column.state.ended()};
        if (inspector_.on())
            shown.panel_pointer = pointer;
        shown.counters = counters_scene(column, pointer);
        shown.difference = keys_.difference() && column.comparison.other != nullptr;
        shown.view = column.view;
        scene.columns.push_back(std::move(shown));
    }
    if (keys_.key_help()) {
        const Play& play = columns.front()->play;
        scene.key_help = pathmoor::viewer_key_lines(
            {columns.size() > 1, play.playing(), play.rate(), std::string()});
        scene.key_help.insert(scene.key_help.begin() + 1,
                              "every key steps every column; zoom, pan and Z the one under the "
                              "pointer");
    }
    return scene;
}

// The counters panel of a column while it is on, laid out again only when
// its lines change, in a corner of the column clear of the pointer.
std::optional<CountersScene> SideBySideWindow::counters_scene(Column& column,
                                                              std::optional<sf::Vector2i> pointer)
{
    if (!keys_.counters())
        return std::nullopt;
    std::vector<std::string> lines =
        counter_lines(column.state, column.timeline.furthest(), column.comparison.baseline,
                      column.comparison.name_search);
    if (lines != column.counter_lines || column.counters_layout.texts.empty()) {
        column.counter_lines = std::move(lines);
        column.counters_layout =
            grid::lay_out_panel(*grid::panel_font(), column.counter_lines, layout_.column);
    }
    return CountersScene{column.timeline.furthest(),
                         grid::place_in_corner(pointer, column.counters_layout.size,
                                               layout_.column)};
}

void SideBySideWindow::draw_column(Column& column, const ViewerFrameScene& scene)
{
    std::optional<ViewerPanel> panel;
    if (scene.panel_pointer)
        panel.emplace(ViewerPanel{*inspector_.font(), column.sprites.start, *scene.panel_pointer});
    std::optional<CountersPanel> counters;
    if (scene.counters)
        counters.emplace(CountersPanel{column.counters_layout, scene.counters->corner});
    ViewerScene shown{column.state, column.unwalkables,
                      scene.difference ? &column.comparison.other->closed : nullptr};
    draw_viewer_frame(column.picture, column.sprites, shown, scene.final_frame,
                      panel ? &*panel : nullptr, counters ? &*counters : nullptr, &column.view);
    column.picture.display();
}

// Each column drawn as its own viewer frame, then set in its place, the
// lines between them, and the panel of keys over the whole window. Does
// not present.
void SideBySideWindow::draw(sf::RenderTarget& target, Columns& columns,
                            const SideBySideScene& scene)
{
    target.clear(sf::Color::Black);
    const sf::Vector2u size = layout_.window();
    target.setView(sf::View(sf::FloatRect(0.f, 0.f, float(size.x), float(size.y))));
    sf::RectangleShape line({float(ColumnLayout::LINE), float(size.y)});
    line.setFillColor(COLUMN_LINE);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        draw_column(*columns[i], scene.columns[i]);
        sf::Sprite picture(columns[i]->picture.getTexture());
        picture.setPosition(float(layout_.left(i)), 0.f);
        target.draw(picture);
        if (i > 0) {
            line.setPosition(float(layout_.left(i)) - float(ColumnLayout::LINE), 0.f);
            target.draw(line);
        }
    }
    if (!scene.key_help.empty())
        pathmoor::draw_key_panel(target, scene.key_help);
}

// Takes every waiting event; a close ends the batch at once. Returns false
// once the window is closed.
bool SideBySideWindow::take_events(Columns& columns)
{
    keys_.start_batch();
    inspector_.start_batch();
    picture_key_.start_batch();
    picture_asked_ = false;
    sf::Event event{};
    while (window_.pollEvent(event)) {
        if (picture_key_.switches(event))
            picture_asked_ = true;
        inspector_.feed(event);
        keys_.feed(event);
        feed_views(event, columns);
        if (event.type == sf::Event::Closed) {
            window_.close();
            return false;
        }
    }
    return true;
}

// The wheel and a middle press go to the column under the pointer, a drag
// to the column it began in, Z to the column under the pointer; what ends
// a drag or a key's press goes to every column. The window is not
// resizable: a resize from the window system is not a view's.
void SideBySideWindow::feed_views(const sf::Event& event, Columns& columns)
{
    const auto feed = [&](std::size_t i) {
        columns[i]->view_input.feed(in_column(event, layout_.left(i)), columns[i]->view);
    };
    std::optional<std::size_t> under;
    switch (event.type) {
    case sf::Event::MouseWheelScrolled:
        under = layout_.column_at(event.mouseWheelScroll.x);
        break;
    case sf::Event::MouseButtonPressed:
        under = layout_.column_at(event.mouseButton.x);
        break;
    case sf::Event::KeyPressed:
        if (const auto pointer = inspector_.pointer())
            under = layout_.column_at(pointer->x);
        break;
    case sf::Event::MouseMoved:
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i]->view_input.dragging())
                feed(i);
        return;
    case sf::Event::MouseButtonReleased:
    case sf::Event::KeyReleased:
    case sf::Event::LostFocus:
        for (std::size_t i = 0; i < columns.size(); ++i)
            feed(i);
        return;
    default:
        return;
    }
    if (under)
        feed(*under);
}

} // namespace

void side_by_side(Position start_pos, Position target_pos, int N, int M,
                  const std::list<Position>& unwalkables, const SearchList& searches, MoveRule rule,
                  const CostGrid& costs)
{
    const std::size_t count = searches.size();
    // Each column's other search, as its viewer in a sequence would have it,
    // run to its end first without a window, for the difference view and
    // the counters.
    std::vector<std::optional<SearchOutcome>> others(count);
    for (std::size_t i = 0; i < count; ++i)
        if (const std::optional<std::size_t> other = compared_search(i, count))
            others[i] =
                run_to_end(start_pos, target_pos, N, M, unwalkables, searches[*other], rule, costs);
    SideBySideWindow window(count, N, M);
    TraceOrder order(count);
    const SharedRequest request{start_pos, target_pos, N, M, unwalkables, rule, costs};
    Columns columns;
    columns.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        ViewerComparison compared;
        if (others[i]) {
            compared.other = &*others[i];
            // The counters set every search beside the first, never the
            // first beside another.
            if (compared_search(i, count) == std::size_t{0})
                compared.baseline = compared.other;
        }
        compared.name_search = !(searches == SearchList{});
        columns.push_back(std::make_unique<Column>(request, searches[i], order.trace(i), compared,
                                                   window.layout().column));
    }
    std::cout.flush();
    files::BlockOutput console(STDOUT_FILENO);
    for (;;) {
        const std::optional<BatchKeys> keys = window.show(columns);
        if (!keys) {
            order.release_all(console.stream());
            console.finish();
            return;
        }
        const Play::Clock::time_point now = Play::Clock::now();
        std::vector<bool> ended;
        ended.reserve(count);
        for (const auto& column : columns) {
            apply_keys(*keys, column->timeline, column->play, column->state, now);
            ended.push_back(column->timeline.end_reached());
        }
        order.release(ended, console.stream());
        console.finish();
    }
}

} // namespace AStar
