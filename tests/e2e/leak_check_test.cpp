// Leak check: a scripted session of each program under valgrind's memcheck,
// whose report must hold no lost block that the project's own code
// allocated. The graphics stack (the GL driver, the X libraries, the
// graphics library) keeps blocks of its own until exit and loses some when
// the driver is unloaded; those are counted and shown, but not ours to fix.

#include "app_fixture.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace e2e;

// Under valgrind the programs run tens of times slower; the first frame
// alone can take seconds.
constexpr Millis PATIENCE{180000};

// One frame of a valgrind stack: the object file, and the source file where
// debugging information names one.
struct Frame {
    std::string function, object, file;
};

struct LeakRecord {
    std::string kind;         // Leak_DefinitelyLost, Leak_IndirectlyLost, Leak_PossiblyLost
    std::string what;         // valgrind's description
    std::vector<Frame> stack; // innermost first
};

// Text with XML's five character references replaced.
std::string unescape(std::string text)
{
    const std::pair<const char*, const char*> references[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [reference, character] : references) {
        for (size_t at = text.find(reference); at != std::string::npos;
             at = text.find(reference, at + 1))
            text.replace(at, std::string(reference).size(), character);
    }
    return text;
}

// The content of the first <name> element at or after `from`.
std::string element(const std::string& xml, const std::string& name, size_t from = 0)
{
    const std::string open = "<" + name + ">", close = "</" + name + ">";
    const size_t begin = xml.find(open, from);
    if (begin == std::string::npos)
        return {};
    const size_t end = xml.find(close, begin);
    if (end == std::string::npos)
        return {};
    return xml.substr(begin + open.size(), end - begin - open.size());
}

// The leak records of a valgrind XML report.
std::vector<LeakRecord> leak_records(const std::string& xml)
{
    std::vector<LeakRecord> records;
    for (size_t at = xml.find("<error>"); at != std::string::npos;
         at = xml.find("<error>", at + 1)) {
        const size_t end = xml.find("</error>", at);
        const std::string error = xml.substr(at, end - at);
        LeakRecord record;
        record.kind = element(error, "kind");
        if (record.kind.rfind("Leak_", 0) != 0)
            continue;
        record.what = unescape(element(element(error, "xwhat"), "text"));
        const std::string stack = element(error, "stack");
        for (size_t f = stack.find("<frame>"); f != std::string::npos;
             f = stack.find("<frame>", f + 1)) {
            const std::string frame = element(stack, "frame", f);
            const std::string dir = unescape(element(frame, "dir"));
            const std::string file = unescape(element(frame, "file"));
            record.stack.push_back({unescape(element(frame, "fn")), unescape(element(frame, "obj")),
                                    file.empty() ? "" : dir + "/" + file});
        }
        records.push_back(record);
    }
    return records;
}

bool starts_with(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

bool in_project(const Frame& frame, const std::string& program)
{
    if (frame.file.empty()) // no source known: ours only if it is our program's code
        return frame.object == program;
    for (const char* dir : {"/pathmoor/", "/heatloom/", "/common/"}) {
        if (starts_with(frame.file, std::string(PROJECT_SOURCE_ROOT) + dir))
            return true;
    }
    return false;
}

// Libraries that hand their callers objects to free (an X property's data,
// a fontconfig pattern): a block they allocate for a call straight from
// our code is ours to give back.
bool hands_out_objects(const Frame& frame)
{
    for (const char* library : {"/libX11.so", "/libxcb.so", "/libfontconfig.so"}) {
        if (frame.object.find(library) != std::string::npos)
            return true;
    }
    return false;
}

// A block is the project's own if the innermost frame that is neither the
// allocator nor the C++ library's own code (compiled in or inlined from its
// headers) lies in one of the project's source directories, or lies in a
// library that hands out objects and was called there straight from them.
bool allocated_by_project(const LeakRecord& record, const std::string& program)
{
    const std::vector<Frame>& stack = record.stack;
    for (size_t i = 0; i < stack.size(); ++i) {
        const Frame& frame = stack[i];
        if (frame.object.find("vgpreload_memcheck") != std::string::npos ||
            frame.object.find("libstdc++") != std::string::npos ||
            starts_with(frame.file, "/usr/include/c++/"))
            continue;
        if (in_project(frame, program))
            return true;
        if (!hands_out_objects(frame))
            return false;
        size_t caller = i;
        while (caller < stack.size() && stack[caller].object == frame.object)
            ++caller;
        return caller < stack.size() && in_project(stack[caller], program);
    }
    return false;
}

std::string describe(const LeakRecord& record)
{
    std::ostringstream text;
    text << record.kind << ": " << record.what << "\n";
    for (const Frame& frame : record.stack) {
        text << "    " << (frame.function.empty() ? "???" : frame.function) << " ("
             << (frame.file.empty() ? frame.object : frame.file) << ")\n";
        if (frame.function == "main")
            break;
    }
    return text.str();
}

// Runs the fixture's program under memcheck with an XML report in the
// test's working directory, kept there for whoever wants to read it.
template <typename Base>
class UnderValgrind : public Base {
protected:
    explicit UnderValgrind(const std::string& name) : report_("valgrind-" + name + ".xml")
    {
        this->launcher_ = {VALGRIND_BIN,
                           "--leak-check=full",
                           "--show-leak-kinds=definite,indirect,possible",
                           "--errors-for-leak-kinds=definite,indirect,possible",
                           "--keep-debuginfo=yes",
                           "--num-callers=40",
                           "--xml=yes",
                           "--xml-file=" + report_};
        this->patience_ = PATIENCE;
        std::remove(report_.c_str()); // never read an earlier run's report
    }

    // After the program has ended: no lost block of the project's own.
    void expect_no_project_leak()
    {
        std::ifstream in(report_);
        ASSERT_TRUE(in) << "no valgrind report in " << report_;
        std::stringstream xml;
        xml << in.rdbuf();
        const std::string text = xml.str();
        ASSERT_NE(text.find("<state>FINISHED</state>"), std::string::npos)
            << report_ << " is not a complete report";
        long ours = 0, theirs = 0;
        std::string found;
        for (const LeakRecord& record : leak_records(text)) {
            if (allocated_by_project(record, this->binary_)) {
                ++ours;
                found += describe(record);
            } else {
                ++theirs;
            }
        }
        std::cout << "leak records: " << ours << " from the project's code, " << theirs
                  << " from the graphics stack and system libraries (" << report_ << ")"
                  << std::endl;
        EXPECT_EQ(ours, 0) << "blocks lost by the project's own code:\n" << found;
    }

    // Switches the cell inspector on (its font is looked up then), points
    // at each pixel in turn and switches it off again.
    void inspect_cells(Window window, const std::vector<std::pair<int, int>>& pixels)
    {
        this->x_->tap_key(XK_i, Millis(200));
        for (const auto& [x, y] : pixels) {
            this->x_->move_pointer(window, x, y);
            xdriver::sleep_for(Millis(700)); // a frame with the panel, under valgrind
        }
        this->x_->tap_key(XK_i, Millis(200));
    }

    std::string report_;
};

class PathmoorFixture : public AppFixture {
protected:
    PathmoorFixture() : AppFixture(PATHMOOR_BIN, "Pathmoor!", 70) {}
};

class HeatloomFixture : public AppFixture {
protected:
    HeatloomFixture() : AppFixture(HEATLOOM_BIN, "Heatloom!", 25) {}
};

class LeakCheckPathmoor : public UnderValgrind<PathmoorFixture> {
protected:
    LeakCheckPathmoor() : UnderValgrind("pathmoor") {}

    void click_cell(int col, int row, unsigned button = LEFT_BUTTON)
    {
        x_->click(main_window_, col * 70 + 35, row * 70 + 35, button);
    }

    // Whether a line starting with `prefix` has been printed by now.
    bool printed_prefix(const std::string& prefix)
    {
        app_->available_lines();
        for (const auto& line : app_->lines()) {
            if (line.rfind(prefix, 0) == 0)
                return true;
        }
        return false;
    }

    // Whether the line has been printed, by now or within the patience.
    bool printed(const std::string& wanted)
    {
        return xdriver::wait_until(
            [&] {
                app_->available_lines();
                const auto& all = app_->lines();
                return std::find(all.begin(), all.end(), wanted) != all.end();
            },
            patience_, Millis(50));
    }
};

// Start, target and a wall between them; the first search stepped to its
// end, the second inspected and closed after one step, then a blocked cell
// removed and the editor inspected.
TEST_F(LeakCheckPathmoor, ScriptedSessionLosesNoBlockOfOurs)
{
    x_->tap_key(XK_1);
    click_cell(0, 1);
    x_->tap_key(XK_2);
    click_cell(3, 1);
    x_->tap_key(XK_3);
    for (int row = 0; row < 3; ++row)
        click_cell(2, row);
    click_cell(1, 2, RIGHT_BUTTON); // nothing there
    x_->tap_key(XK_Return);

    // The wall fills the area's height: no path, every reachable cell
    // (columns 0 and 1, six cells) is expanded.
    const Window first = await_viewer({main_window_});
    ASSERT_NE(first, 0UL);
    // One press at a time until the search ends: a press waits for the
    // trace of the one before (or a while, for an expansion that prints
    // nothing), so that no two land in one batch of events.
    for (int press = 0; press < 40 && !printed_prefix("total nodes expanded"); ++press) {
        const size_t before = app_->lines().size();
        x_->tap_key(XK_space);
        xdriver::wait_until(
            [&] {
                app_->available_lines();
                return app_->lines().size() > before;
            },
            Millis(3000));
    }
    EXPECT_TRUE(printed("total nodes expanded: 6")) << [&] {
        std::string all;
        for (const auto& line : app_->lines())
            all += line + "\n";
        return all;
    }();
    x_->request_close(first);
    ASSERT_TRUE(x_->wait_not_viewable(first, patience_));

    const Window second = await_viewer({main_window_, first});
    ASSERT_NE(second, 0UL);
    x_->tap_key(XK_space);
    ASSERT_TRUE(app_->read_line(patience_).has_value()) << "the first step printed nothing";
    inspect_cells(second, {{35, 105}, {245, 35}});
    x_->request_close(second);
    ASSERT_TRUE(x_->wait_not_viewable(second, patience_));
    ASSERT_TRUE(x_->wait_viewable(main_window_, patience_));
    ASSERT_TRUE(x_->wait_focused(main_window_, patience_));

    click_cell(2, 1, RIGHT_BUTTON);
    inspect_cells(main_window_, {{35, 35}, {175, 105}});
    x_->resize(main_window_, 640, 480);
    ASSERT_TRUE(x_->wait_size(main_window_, 640, 480));
    quit_with_escape();
    expect_no_project_leak();
}

class LeakCheckHeatloom : public UnderValgrind<HeatloomFixture> {
protected:
    LeakCheckHeatloom() : UnderValgrind("heatloom") {}

    // Holds the button until the program has echoed the press (it samples
    // the buttons once a pass, and a pass is slow under valgrind).
    void press(int x, int y, unsigned button)
    {
        x_->move_pointer(main_window_, x, y);
        xdriver::sleep_for(Millis(100));
        x_->press_button(button);
        const auto echo = app_->read_line(patience_);
        x_->release_button(button);
        ASSERT_TRUE(echo.has_value()) << "no echo of a press at (" << x << ", " << y << ")";
        ASSERT_TRUE(app_->read_line(patience_).has_value()) << "no cell line";
    }
};

// Objects of all three kinds placed, one replaced, two removed, a resize,
// a few cells inspected.
TEST_F(LeakCheckHeatloom, ScriptedSessionLosesNoBlockOfOurs)
{
    press(137, 62, LEFT_BUTTON);
    x_->tap_key(XK_2);
    press(212, 137, RIGHT_BUTTON);
    press(212, 137, LEFT_BUTTON);
    x_->tap_key(XK_3);
    press(62, 212, RIGHT_BUTTON);
    press(62, 212, LEFT_BUTTON);
    press(137, 62, RIGHT_BUTTON);
    press(137, 62, LEFT_BUTTON);
    x_->resize(main_window_, 700, 500);
    ASSERT_TRUE(x_->wait_size(main_window_, 700, 500));
    press(612, 437, RIGHT_BUTTON);
    press(612, 437, LEFT_BUTTON);
    press(212, 137, RIGHT_BUTTON);
    inspect_cells(main_window_, {{137, 62}, {612, 437}, {300, 20}});
    quit_with_escape();
    expect_no_project_leak();
}

} // namespace
