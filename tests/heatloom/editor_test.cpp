// The editor asks before it quits a session with a file only when the work
// differs from that file: an edit undone or saved is none, and a press not
// yet sampled may be one. Events are fed to the editor as its window would
// deliver them.

#include "app/editor.hpp"
#include "events.hpp"
#include "formats/objects_document.hpp"
#include "temp_folder.hpp"

#include <gtest/gtest.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using heatloom::Editor;

// Presses on the empty cell (5, 2).
const sf::Event LEFT = test_events::button_press(sf::Mouse::Left, 137, 62);
const sf::Event RIGHT = test_events::button_press(sf::Mouse::Right, 137, 62);
const sf::Event SAVE = test_events::control_press(sf::Keyboard::S);
const sf::Event ESCAPE = test_events::press(sf::Keyboard::Escape);

// An editor on a file of one ally in a window of its own, its console and
// notices kept apart.
class Session {
public:
    Session()
    {
        std::ofstream(file) << "heatloom objects 1\nally 4 6\n";
        auto opened = heatloom::open_objects(file, std::cerr);
        if (!opened)
            ADD_FAILURE() << "cannot open " << file << ": " << notices.str();
        else
            editor.emplace(window, file, std::move(*opened));
    }
    ~Session()
    {
        std::cout.rdbuf(out);
        std::cerr.rdbuf(err);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    Session(Session&&) = delete;
    Session& operator=(Session&&) = delete;

    // One pass of the window's loop that takes `events`.
    void pass(const std::vector<sf::Event>& events)
    {
        editor->start_pass();
        for (const sf::Event& event : events)
            editor->feed(event);
        editor->update();
    }

    TempFolder folder{"editor"};
    std::string file = folder / "own.heatloom";
    std::ostringstream console;
    std::ostringstream notices;
    std::streambuf* out = std::cout.rdbuf(console.rdbuf());
    std::streambuf* err = std::cerr.rdbuf(notices.rdbuf());
    sf::RenderWindow window{sf::VideoMode(400, 300), "editor test", sf::Style::None};
    std::optional<Editor> editor;
};

TEST(HeatloomEditor, EscapeQuitsAtOnceOnlyWhenTheWorkIsAsItsFileHoldsIt)
{
    struct Case {
        const char* what;
        std::vector<std::vector<sf::Event>> passes; // Escape follows, in a pass of its own
        bool quits;
    };
    const std::vector<Case> cases = {
        {"nothing done", {}, true},
        {"an ally placed", {{LEFT}}, false},
        {"an ally placed and taken away", {{LEFT}, {RIGHT}}, true},
        {"an ally placed and saved", {{LEFT}, {SAVE}}, true},
    };
    for (const Case& c : cases) {
        Session session;
        ASSERT_TRUE(session.editor) << c.what;
        for (const auto& events : c.passes)
            session.pass(events);
        session.pass({ESCAPE});
        EXPECT_EQ(!session.window.isOpen(), c.quits) << c.what << "\n" << session.notices.str();
    }
}

TEST(HeatloomEditor, APressInThePassOfEscapeIsAnEditThatStillCounts)
{
    Session session;
    ASSERT_TRUE(session.editor);
    session.pass({LEFT, ESCAPE});
    EXPECT_TRUE(session.window.isOpen());
    EXPECT_NE(session.notices.str().find("unsaved changes"), std::string::npos)
        << session.notices.str();
    EXPECT_NE(session.console.str().find("block coords -> (5, 2)"), std::string::npos)
        << session.console.str();
}

} // namespace
