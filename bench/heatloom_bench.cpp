// heatloom: the field update beside a flat-array floor and beside the net
// field alone, whole frames drawn batched, shape by shape, as one prebuilt
// vertex array and empty, and the frames that follow a change of the view,
// of the front line or of the field; the update of a map with walls beside
// the same map without; a step of spreading influence beside one pass over
// the field.

#include "offscreen.hpp"
#include "shape_frames.hpp"

#include "editor/inspector_view.hpp"
#include "editor/map_view.hpp"
#include "field/influence_map.hpp"
#include "field/spread.hpp"
#include "field/views.hpp"
#include "panel/panel_font.hpp"
#include "shapes/shape_batch.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <random>
#include <set>
#include <vector>

using namespace heatloom;

namespace {

const sf::Vector2f DRAWING_AREA(INIT_WINDOW_WIDTH, INIT_WINDOW_HEIGHT);
// A tenth of the drawing area each way, so that rasterising costs next to
// nothing: the "small target" frame benchmarks measure only what it takes to
// compute and submit a frame (the window size sets what is drawn). The other
// frame benchmarks draw into a target of the window's own size, as a user's
// screen does.
const sf::Vector2u SMALL_TARGET(40, 30);

// `count` objects of all three kinds on distinct cells spread over the field
// and, when the field has too few cells, over a margin around it (objects a
// user placed before shrinking the window).
void scatter_objects(InfluenceMap& map, Presets& presets, int count)
{
    ObjectType* kinds[] = {&presets.ot_ally, &presets.ot_enemy, &presets.ot_building};
    int margin = 0;
    while ((map.width + 2 * margin) * (map.height + 2 * margin) < 2 * count)
        ++margin;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> column(-margin, map.width + margin - 1);
    std::uniform_int_distribution<int> row(-margin, map.height + margin - 1);
    while (static_cast<int>(map.objects.size()) < count) {
        const int x = column(random), y = row(random);
        map.objects.emplace(std::make_pair(x, y), Object(x, y, kinds[map.objects.size() % 3]));
    }
    map.Update();
}

// The floor for the update: the same amounts added into one flat array.
struct FlatField {
    int width, height;
    std::vector<double> cells;
};

void flat_update(FlatField& field, const std::vector<Object>& objects)
{
    std::fill(field.cells.begin(), field.cells.end(), 0.0);
    for (const Object& object : objects) {
        const ObjectType& kind = *object.object_type;
        const int h = kind.influence_size / 2;
        const int table_size = static_cast<int>(kind.influence_value.size());
        const int i_first = std::max(-h, -object.x),
                  i_last = std::min(h, field.width - 1 - object.x);
        const int j_first = std::max(-h, -object.y),
                  j_last = std::min(h, field.height - 1 - object.y);
        for (int i = i_first; i <= i_last; ++i) {
            double* column = &field.cells[static_cast<std::size_t>(object.x + i) * field.height];
            for (int j = j_first; j <= j_last; ++j) {
                const int ai = std::abs(i), aj = std::abs(j);
                const int index = ai + aj - (kind.influence_prop_type != 0 && ai == aj && ai != 0);
                if (index < table_size)
                    column[object.y + j] += kind.influence_value[index];
            }
        }
    }
}

// The net field alone, as the update computed it before it kept the side
// fields: the same deque field, cleared in place, and the same walk down
// each column. The baseline the update of all views is set against.
void net_field_update(std::deque<std::deque<double>>& imap, int width, int height,
                      const std::vector<Object>& objects)
{
    for (auto& column : imap)
        std::fill(column.begin(), column.end(), 0.0);
    for (const Object& object : objects) {
        const ObjectType& kind = *object.object_type;
        const long long h = kind.influence_size / 2;
        const long long table_size = static_cast<long long>(kind.influence_value.size());
        const long long i_first = std::max<long long>(-h, -object.x);
        const long long i_last = std::min<long long>(h, width - 1LL - object.x);
        const long long j_first = std::max<long long>(-h, -object.y);
        const long long j_last = std::min<long long>(h, height - 1LL - object.y);
        if (i_first > i_last || j_first > j_last)
            continue;
        for (long long i = i_first; i <= i_last; ++i) {
            const long long abs_i = std::llabs(i);
            auto cell = imap[object.x + i].begin() + (object.y + j_first);
            for (long long j = j_first; j <= j_last; ++j, ++cell) {
                const long long abs_j = std::llabs(j);
                long long index = abs_i + abs_j;
                if (kind.influence_prop_type != 0 && abs_i == abs_j && abs_i != 0)
                    index -= 1;
                if (index < table_size)
                    *cell += kind.influence_value[index];
            }
        }
    }
}

void update_net_field_alone(benchmark::State& state, sf::Vector2u size, int count)
{
    Presets presets;
    InfluenceMap map;
    size_to_window(map, size.x, size.y);
    scatter_objects(map, presets, count);
    std::vector<Object> objects;
    for (const auto& entry : map.objects)
        objects.push_back(entry.second);
    for (auto _ : state) {
        net_field_update(map.imap, map.width, map.height, objects);
        benchmark::DoNotOptimize(map.imap);
    }
}

void update_influence_map(benchmark::State& state, sf::Vector2u size, int count)
{
    Presets presets;
    InfluenceMap map;
    size_to_window(map, size.x, size.y);
    scatter_objects(map, presets, count);
    for (auto _ : state) {
        map.Update();
        benchmark::DoNotOptimize(map.imap);
    }
}

void update_flat_floor(benchmark::State& state, sf::Vector2u size, int count)
{
    Presets presets;
    InfluenceMap map;
    size_to_window(map, size.x, size.y);
    scatter_objects(map, presets, count);
    std::vector<Object> objects;
    for (const auto& entry : map.objects)
        objects.push_back(entry.second);
    FlatField field{map.width, map.height,
                    std::vector<double>(static_cast<std::size_t>(map.width) * map.height)};
    for (auto _ : state) {
        flat_update(field, objects);
        benchmark::DoNotOptimize(field.cells.data());
        benchmark::ClobberMemory();
    }
}

// Two fields in which every cell is non-zero. Buildings every 11 cells: each
// lights the 11 x 11 cells around it, the fewest objects that light every
// cell. Allies and enemies every 7 cells: each lights 7 x 7 cells, about
// two and a half times as many discs.
enum class Scene { Buildings, AlliesAndEnemies };

void light_every_cell(InfluenceMap& map, Presets& presets, sf::Vector2u size, Scene scene)
{
    size_to_window(map, size.x, size.y);
    const int reach = scene == Scene::Buildings ? 5 : 3;
    for (int x = reach; x - reach < map.width; x += 2 * reach + 1) {
        for (int y = reach; y - reach < map.height; y += 2 * reach + 1) {
            ObjectType* kind = scene == Scene::Buildings ? &presets.ot_building
                               : (x + y) % 2             ? &presets.ot_ally
                                                         : &presets.ot_enemy;
            map.objects.emplace(std::make_pair(x, y), Object(x, y, kind));
        }
    }
    map.Update();
}

// The triangles of the batched frame, built once: the floor draws them as
// one prebuilt vertex array. Cells as two triangles, discs as fans, grid.
std::vector<sf::Vertex> frame_triangles(const InfluenceMap& map, sf::Vector2u size)
{
    const grid::ScaleFactors adj =
        grid::scale_factors(INIT_WINDOW_WIDTH, INIT_WINDOW_HEIGHT, size.x, size.y);
    const float w = static_cast<float>(BLOCK_SIZE * adj.window_width_adj);
    const float h = static_cast<float>(BLOCK_SIZE * adj.window_height_adj);
    std::vector<sf::Vertex> triangles;
    for (int i = 0; i < map.width; ++i) {
        for (int j = 0; j < map.height; ++j) {
            const float x = static_cast<float>(i) * w, y = static_cast<float>(j) * h;
            const sf::Color color(0, 0, 200);
            for (const sf::Vector2f p : {sf::Vector2f(x, y),
                                         {x + w, y},
                                         {x + w, y + h},
                                         {x, y},
                                         {x + w, y + h},
                                         {x, y + h}})
                triangles.emplace_back(p, color);
        }
    }
    sf::CircleShape disc(OBJECT_RADIUS, 40);
    disc.setScale(static_cast<float>(adj.window_width_adj),
                  static_cast<float>(adj.window_height_adj));
    const grid::ShapeFan fan(disc);
    for (const auto& entry : map.objects) {
        disc.setPosition(static_cast<float>(entry.first.first) * w,
                         static_cast<float>(entry.first.second) * h);
        fan.append(triangles, disc.getTransform(), sf::Color::Green);
    }
    grid::append_grid_lines(triangles, GRID, size);
    return triangles;
}

class HeatloomFrame {
public:
    HeatloomFrame(sf::Vector2u size, Scene scene, sf::Vector2u target_size)
        : size_(size), offscreen_(target_size, DRAWING_AREA)
    {
        light_every_cell(map_, presets_, size, scene);
    }

    void batched()
    {
        offscreen_.target().clear(sf::Color::Black);
        draw_influence_map(offscreen_.target(), map_, size_);
        grid::drawGrid(offscreen_.target(), GRID, size_);
        offscreen_.finish();
    }
    void shapes()
    {
        shape_frames::draw_heatloom_frame(offscreen_.target(), map_, size_);
        offscreen_.finish();
    }
    void one_array(std::vector<sf::Vertex>& triangles)
    {
        offscreen_.target().clear(sf::Color::Black);
        grid::draw_triangles(offscreen_.target(), triangles);
        offscreen_.finish();
    }
    void empty()
    {
        offscreen_.target().clear(sf::Color::Black);
        offscreen_.finish();
    }
    // The least any frame that covers the window costs: one opaque
    // rectangle over the whole drawing area, one colour, no texture.
    void one_rectangle()
    {
        const sf::Color blue(0, 0, 200);
        const sf::Vertex quad[] = {{{0.f, 0.f}, blue},
                                   {{DRAWING_AREA.x, 0.f}, blue},
                                   {{0.f, DRAWING_AREA.y}, blue},
                                   {DRAWING_AREA, blue}};
        offscreen_.target().clear(sf::Color::Black);
        offscreen_.target().draw(quad, 4, sf::TriangleStrip, sf::RenderStates(sf::BlendNone));
        offscreen_.finish();
    }
    const InfluenceMap& map() const { return map_; }

private:
    sf::Vector2u size_;
    Presets presets_;
    InfluenceMap map_;
    bench::Offscreen offscreen_;
};

sf::Vector2u target_size(sf::Vector2u size, bool small_target)
{
    return small_target ? SMALL_TARGET : size;
}

void frame_batched(benchmark::State& state, sf::Vector2u size, Scene scene, bool small_target)
{
    HeatloomFrame frame(size, scene, target_size(size, small_target));
    for (auto _ : state)
        frame.batched();
    state.counters["discs"] = static_cast<double>(frame.map().objects.size());
}

void frame_shapes(benchmark::State& state, sf::Vector2u size, Scene scene, bool small_target)
{
    HeatloomFrame frame(size, scene, target_size(size, small_target));
    for (auto _ : state)
        frame.shapes();
    state.counters["discs"] = static_cast<double>(frame.map().objects.size());
}

void frame_one_array(benchmark::State& state, sf::Vector2u size, bool small_target)
{
    HeatloomFrame frame(size, Scene::Buildings, target_size(size, small_target));
    std::vector<sf::Vertex> triangles = frame_triangles(frame.map(), size);
    for (auto _ : state)
        frame.one_array(triangles);
    state.counters["vertices"] = static_cast<double>(triangles.size());
}

void frame_empty(benchmark::State& state, sf::Vector2u size, bool small_target)
{
    HeatloomFrame frame(size, Scene::Buildings, target_size(size, small_target));
    for (auto _ : state)
        frame.empty();
}

void frame_one_rectangle(benchmark::State& state, sf::Vector2u size)
{
    HeatloomFrame frame(size, Scene::Buildings, size);
    for (auto _ : state)
        frame.one_rectangle();
}

// Editor frames at the window's own size after something changed, each as
// main draws it: cells, front line and discs, grid, the view's label.
// `count` objects scattered as in the update benchmarks; `changed` is the
// same scene with one ally more, so that alternating the two changes the
// net field (and its texture) at every frame.
class LookFrames {
public:
    LookFrames(sf::Vector2u size, int count)
        : size_(size),
          map_(scattered(size, count, presets_)),
          changed_(with_one_ally_more(map_, presets_)),
          offscreen_(size, DRAWING_AREA)
    {
    }

    void frame(const InfluenceMap& map, MapLook look)
    {
        offscreen_.target().clear(sf::Color::Black);
        draw_influence_map(offscreen_.target(), map, size_, sf::Color::Black, look);
        grid::drawGrid(offscreen_.target(), GRID, size_);
        draw_view_label(offscreen_.target(), look.view, grid::panel_font());
        offscreen_.finish();
    }
    const InfluenceMap& map() const { return map_; }
    const InfluenceMap& changed() const { return changed_; }

private:
    static InfluenceMap scattered(sf::Vector2u size, int count, Presets& presets)
    {
        InfluenceMap map;
        size_to_window(map, size.x, size.y);
        scatter_objects(map, presets, count);
        return map;
    }
    // The first free cell of the top row gets an ally.
    static InfluenceMap with_one_ally_more(const InfluenceMap& map, Presets& presets)
    {
        InfluenceMap changed = map;
        int x = 0;
        while (changed.objects.count({x, 0}))
            ++x;
        changed.AddObject(x, 0, &presets.ot_ally);
        return changed;
    }

    sf::Vector2u size_;
    Presets presets_;
    InfluenceMap map_;
    InfluenceMap changed_;
    bench::Offscreen offscreen_;
};

// The net view, its field changing at every frame.
void look_net_changed(benchmark::State& state, sf::Vector2u size, int count)
{
    LookFrames frames(size, count);
    bool flip = false;
    for (auto _ : state) {
        frames.frame(flip ? frames.changed() : frames.map(), {});
        flip = !flip;
    }
}

// The same field, the view stepping on at every frame as V steps it.
void look_view_change(benchmark::State& state, sf::Vector2u size, int count)
{
    LookFrames frames(size, count);
    MapLook look;
    for (auto _ : state) {
        look.view = next_view(look.view);
        frames.frame(frames.map(), look);
    }
}

// The same field in the net view, the front line on and off by turns.
void look_front_line_toggle(benchmark::State& state, sf::Vector2u size, int count)
{
    LookFrames frames(size, count);
    MapLook look;
    for (auto _ : state) {
        look.front_line = !look.front_line;
        frames.frame(frames.map(), look);
    }
    state.counters["edges"] = static_cast<double>(front_line(frames.map()).size());
}

// A 256 x 256 map with `wall_share` of its cells walled at random and 200
// objects of the three kinds on free cells; the same objects whatever the
// walls, so that scenes with and without walls differ only by the walls.
// One wall in the far corner (`lone_wall`) makes every object walk over
// open ground.
enum class Ground { Open, LoneWall, Walled };

void walled_scene(InfluenceMap& map, Presets& presets, Ground ground)
{
    const int side = 256;
    map.width = side;
    map.height = side;
    std::mt19937 random(25);
    std::uniform_int_distribution<int> cell(0, side - 1);
    std::bernoulli_distribution walled(0.2);
    std::set<std::pair<int, int>> walls;
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            if (walled(random))
                walls.emplace(x, y);
    ObjectType* kinds[] = {&presets.ot_ally, &presets.ot_enemy, &presets.ot_building};
    while (map.objects.size() < 200) {
        const int x = cell(random), y = cell(random);
        if (walls.count({x, y}) == 0)
            map.objects.emplace(std::make_pair(x, y), Object(x, y, kinds[map.objects.size() % 3]));
    }
    if (ground == Ground::Walled)
        for (const auto& wall : walls)
            map.walls.insert(wall);
    if (ground == Ground::LoneWall)
        map.walls.insert({side - 1, side - 1});
    map.objects.erase({side - 1, side - 1});
    map.Update();
}

void update_walled_map(benchmark::State& state, Ground ground)
{
    Presets presets;
    InfluenceMap map;
    walled_scene(map, presets, ground);
    for (auto _ : state) {
        map.Update();
        benchmark::DoNotOptimize(map.imap);
    }
}

// One more object placed into the full scene, as a left press does: the
// whole field recomputed. The same cell each time, so the scene stays one
// object fuller and no larger.
void place_one_object(benchmark::State& state, Ground ground)
{
    Presets presets;
    InfluenceMap map;
    walled_scene(map, presets, ground);
    int x = 128, y = 128;
    while (map.walls.count({x, y}) != 0 || map.objects.count({x, y}) != 0)
        ++x;
    for (auto _ : state) {
        map.AddObject(x, y, &presets.ot_ally);
        benchmark::DoNotOptimize(map.imap);
    }
}

// A 2048 x 2048 field with a fifth of its cells walled and 200 units of
// each side: one step of spreading influence, against one pass that reads
// and writes each cell of one grid once (the floor of any step).
void spread_scene(InfluenceMap& map, Presets& presets)
{
    const int side = 2048;
    map.width = side;
    map.height = side;
    std::mt19937 random(39);
    std::uniform_int_distribution<int> cell(0, side - 1);
    std::bernoulli_distribution walled(0.2);
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            if (walled(random))
                map.walls.insert({x, y});
    while (map.objects.size() < 400) {
        const int x = cell(random), y = cell(random);
        if (map.walls.count({x, y}) == 0)
            map.objects.emplace(
                std::make_pair(x, y),
                Object(x, y, map.objects.size() % 2 == 0 ? &presets.ot_ally : &presets.ot_enemy));
    }
    map.Update();
}

void spread_step(benchmark::State& state)
{
    Presets presets;
    InfluenceMap map;
    spread_scene(map, presets);
    Spread spread;
    const SpreadSettings settings;
    spread.run(map, settings, 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(spread.step(map, settings));
}

void spread_floor(benchmark::State& state)
{
    const std::size_t cells = std::size_t(2048) * 2048;
    std::vector<double> from(cells, 1.0), to(cells);
    for (auto _ : state) {
        for (std::size_t k = 0; k < cells; ++k)
            to[k] = from[k] * 0.5;
        from.swap(to);
        benchmark::DoNotOptimize(from.data());
        benchmark::ClobberMemory();
    }
}

// The same pass over both of a step's grids: each cell of the allies' and
// the enemies' grids read and written once, the memory a step cannot do
// with less.
void spread_two_grid_floor(benchmark::State& state)
{
    const std::size_t cells = std::size_t(2048) * 2048;
    std::vector<double> allies(cells, 1.0), enemies(cells, 1.0), next_allies(cells),
        next_enemies(cells);
    for (auto _ : state) {
        for (std::size_t k = 0; k < cells; ++k) {
            next_allies[k] = allies[k] * 0.5;
            next_enemies[k] = enemies[k] * 0.5;
        }
        allies.swap(next_allies);
        enemies.swap(next_enemies);
        benchmark::DoNotOptimize(allies.data());
        benchmark::DoNotOptimize(enemies.data());
        benchmark::ClobberMemory();
    }
}

} // namespace

namespace bench {

void register_heatloom_benchmarks()
{
    for (const sf::Vector2u size : WINDOW_SIZES) {
        for (const int count : {0, 100, 1000}) {
            const std::string suffix = size_name(size) + "/" + std::to_string(count);
            add("update/InfluenceMap/" + suffix, update_influence_map, size, count);
            add("update/flat_floor/" + suffix, update_flat_floor, size, count);
            add("update/net_field_alone/" + suffix, update_net_field_alone, size, count);
        }
    }
    for (const sf::Vector2u size : WINDOW_SIZES) {
        const std::string suffix = size_name(size);
        add("heatloom_frame/batched/" + suffix, frame_batched, size, Scene::Buildings, false);
        add("heatloom_frame/shapes/" + suffix, frame_shapes, size, Scene::Buildings, false);
        add("heatloom_frame/empty/" + suffix, frame_empty, size, false);
        add("frame_floor/one_rectangle/" + suffix, frame_one_rectangle, size);
        add("heatloom_frame_small_target/batched/" + suffix, frame_batched, size, Scene::Buildings,
            true);
        add("heatloom_frame_small_target/shapes/" + suffix, frame_shapes, size, Scene::Buildings,
            true);
        add("heatloom_frame_small_target/one_array/" + suffix, frame_one_array, size, true);
        add("heatloom_frame_small_target/empty/" + suffix, frame_empty, size, true);
    }
    const sf::Vector2u largest = WINDOW_SIZES[2];
    const std::string crowd = size_name(largest) + "/1000";
    add("heatloom_look/net_changed/" + crowd, look_net_changed, largest, 1000);
    add("heatloom_look/view_change/" + crowd, look_view_change, largest, 1000);
    add("heatloom_look/front_line_toggle/" + crowd, look_front_line_toggle, largest, 1000);
    add("heatloom_frame_dense/batched/" + size_name(largest), frame_batched, largest,
        Scene::AlliesAndEnemies, false);
    add("heatloom_frame_dense/shapes/" + size_name(largest), frame_shapes, largest,
        Scene::AlliesAndEnemies, false);
    const std::pair<const char*, Ground> grounds[] = {{"open", Ground::Open},
                                                      {"lone_wall", Ground::LoneWall},
                                                      {"walls_20pc", Ground::Walled}};
    for (const auto& [name, ground] : grounds) {
        add(std::string("walls/update/") + name + "/256x256/200", update_walled_map, ground);
        add(std::string("walls/place_one/") + name + "/256x256/200", place_one_object, ground);
    }
    add("spread/step/2048x2048/400", spread_step);
    add("spread/one_pass_floor/2048x2048", spread_floor);
    add("spread/two_grid_floor/2048x2048", spread_two_grid_floor);
}

} // namespace bench
